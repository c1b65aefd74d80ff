# make run: install what is missing, build, start the dialog.
# make test: install what is missing, build, pass every test.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps configure build run test clean package

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/win98cd

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD_DIR)

# The Debian package, checked with lintian and desktop-file-validate.
package: build
	@scripts/install-deps dpkg-dev lintian desktop-file-utils
	desktop-file-validate res/win98cd.desktop
	cd $(BUILD_DIR) && cpack
	lintian --fail-on error,warning $(BUILD_DIR)/win98cd_*.deb
