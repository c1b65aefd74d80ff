# make run: install what is missing, build, start the dialog.
# make test: install what is missing, build, pass every test, the Windows
#            build's under Wine too.
# make test-linux, make test-windows: the same for one side.
# make windows: the 32-bit Windows program and its zip, in build-windows/.
#
# Each build is a CMake preset (CMakePresets.json) with a folder of its own.
# A folder is configured, and the packages it needs checked, only when it is
# new or what decides its configuration changed; after that, ninja re-runs
# CMake by itself when a CMakeLists.txt changes.
BUILD_DIR ?= build
SANITIZE_DIR ?= build-sanitize
FUZZ_DIR ?= build-fuzz
BENCH_DIR ?= build-bench
WINDOWS_DIR ?= build-windows
JOBS ?= $(shell nproc)

# Packages that only one command needs, beside those of scripts/install-deps.
FUZZ_PACKAGES := clang libclang-rt-14-dev
BENCH_PACKAGES := libbenchmark-dev zenity yad kdialog python3-tk tk crudini gnuplot-nox time
PACKAGE_PACKAGES := dpkg-dev lintian desktop-file-utils appstream

.PHONY: all deps configure build run test test-linux test-windows clean package sanitize fuzz bench windows

all: build

# $(call configured,preset,folder,extra packages): the rule that configures
# the folder from the preset.
define configured
$(2)/build.ninja: CMakePresets.json Makefile scripts/install-deps
	@scripts/install-deps $(3)
	@cmake --preset $(1) -B $(2) >/dev/null
	@touch $$@
endef
$(eval $(call configured,default,$(BUILD_DIR)))
$(eval $(call configured,sanitize,$(SANITIZE_DIR)))
$(eval $(call configured,fuzz,$(FUZZ_DIR),$(FUZZ_PACKAGES)))
$(eval $(call configured,bench,$(BENCH_DIR),$(BENCH_PACKAGES)))
$(eval $(call configured,windows,$(WINDOWS_DIR)))

deps:
	@scripts/install-deps

configure: $(BUILD_DIR)/build.ninja

build: $(BUILD_DIR)/build.ninja
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# Only the two programs, not the tests: the dialog shows sooner on a fresh clone.
run: $(BUILD_DIR)/build.ninja
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target win98cd win98cd-path
	$(BUILD_DIR)/win98cd

# Both sides: the Windows tests run also when a Linux test failed, and the
# command fails at the end when either side did.
test:
	@failed=""; \
	$(MAKE) --no-print-directory test-linux || failed="$$failed Linux"; \
	$(MAKE) --no-print-directory test-windows || failed="$$failed Windows"; \
	if [ -n "$$failed" ]; then echo "make test: the tests failed on:$$failed" >&2; exit 1; fi

test-linux: build
	ctest --preset default --test-dir $(BUILD_DIR) -j $(JOBS)

test-windows: windows
	ctest --preset windows --test-dir $(WINDOWS_DIR) -j $(JOBS)

# The Windows program, build-windows/win98cd.exe, and the zip that ships it.
windows: $(WINDOWS_DIR)/build.ninja
	@cmake --build $(WINDOWS_DIR) -j $(JOBS)

# Every test again, built with AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize: $(SANITIZE_DIR)/build.ninja
	@cmake --build $(SANITIZE_DIR) -j $(JOBS)
	ctest --preset sanitize --test-dir $(SANITIZE_DIR) -j $(JOBS)

# Each fuzzer for FUZZ_SECONDS from the seeds in tests/fuzz/corpus.
FUZZ_SECONDS ?= 60
fuzz: $(FUZZ_DIR)/build.ninja
	@cmake --build $(FUZZ_DIR) -j $(JOBS) --target profile_fuzzer form_fuzzer letter_table_fuzzer
	@for target in profile form letter_table; do \
	  mkdir -p $(FUZZ_DIR)/corpus/$$target && \
	  echo "fuzzing $$target for $(FUZZ_SECONDS) s" && \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitize/lsan.supp \
	  $(FUZZ_DIR)/tests/fuzz/$${target}_fuzzer -max_total_time=$(FUZZ_SECONDS) -timeout=10 \
	    -artifact_prefix=$(abspath $(FUZZ_DIR))/$$target- \
	    $(abspath $(FUZZ_DIR))/corpus/$$target $(CURDIR)/tests/fuzz/corpus/$$target \
	    2>$(FUZZ_DIR)/$$target.log || { tail -40 $(FUZZ_DIR)/$$target.log; exit 1; }; \
	  grep -m 1 "^Done" $(FUZZ_DIR)/$$target.log; \
	done

# Benchmarks and the side-by-side comparisons, the Windows program's under
# Wine too; rewrites docs/performance.md and prints each goal beside its figure.
BENCH_DATA ?= /tmp/win98cd-bench
bench: $(BENCH_DIR)/build.ninja windows
	@cmake --build $(BENCH_DIR) -j $(JOBS)
	BENCH_DATA=$(BENCH_DATA) XDG_STATE_HOME=$(BENCH_DATA)/state $(BENCH_DIR)/bench/benchmarks --benchmark_repetitions=5 \
	  --benchmark_enable_random_interleaving=true --benchmark_min_time=1 --benchmark_report_aggregates_only=true \
	  --benchmark_out=$(BENCH_DIR)/benchmarks.json --benchmark_out_format=json
	/usr/bin/python3 bench/compare.py $(BENCH_DIR) $(BENCH_DIR)/compare.json --ini $(BENCH_DATA)/ini-25165824
	/usr/bin/python3 bench/record_through_dialog.py $(BENCH_DIR)/win98cd $(BENCH_DATA) $(BENCH_DIR)/dialog-record.json
	/usr/bin/python3 bench/idle_wakeups.py $(BENCH_DIR)/win98cd $(BENCH_DIR)/idle.json
	/usr/bin/python3 bench/mount_churn.py $(BENCH_DIR)/win98cd $(BENCH_DIR)/churn.json
	/usr/bin/python3 bench/letters_lock.py $(BENCH_DIR)/win98cd $(BENCH_DIR)/bench/xmap_time $(BENCH_DIR)/letters-lock.json
	/usr/bin/python3 bench/mount_start.py $(BENCH_DIR)/win98cd $(BENCH_DIR)/bench/xmap_time $(BENCH_DIR)/mount-start.json
	/usr/bin/python3 bench/start_ladder.py $(BENCH_DIR) $(BENCH_DIR)/ladder.json
	/usr/bin/python3 bench/wine/wine_start.py $(BENCH_DIR)/bench/xmap_time $(WINDOWS_DIR) $(BENCH_DIR)/wine.json
	BENCH_DATA=$(BENCH_DATA) /usr/bin/python3 bench/folder_start.py $(BENCH_DIR)/win98cd $(BENCH_DIR)/bench/xmap_time \
	  $(BENCH_DIR)/bench/folder_pass $(BENCH_DIR)/folder-start.json
	/usr/bin/python3 bench/report.py $(BENCH_DIR)/benchmarks.json $(BENCH_DIR)/compare.json docs \
	  $(BENCH_DIR)/idle.json $(BENCH_DIR)/churn.json $(BENCH_DIR)/letters-lock.json $(BENCH_DIR)/dialog-record.json \
	  $(BENCH_DIR)/mount-start.json $(BENCH_DIR)/ladder.json $(BENCH_DIR)/wine.json $(BENCH_DIR)/folder-start.json

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(FUZZ_DIR) $(BENCH_DIR) $(WINDOWS_DIR)

# The Debian package, checked with lintian and desktop-file-validate, its
# description against res/linux/description as apt shows it (the text one space
# in), and the AppStream metadata as the package holds it with appstreamcli.
DESKTOP_ID := org.example.win98cd
package: build
	@scripts/install-deps $(PACKAGE_PACKAGES)
	desktop-file-validate res/linux/$(DESKTOP_ID).desktop
	cd $(BUILD_DIR) && cpack
	lintian --fail-on error,warning $(BUILD_DIR)/win98cd_*.deb
	dpkg-deb -f $(BUILD_DIR)/win98cd_*.deb Description >$(BUILD_DIR)/description
	sed '2,$$s/^/ /' res/linux/description | diff -u - $(BUILD_DIR)/description
	dpkg-deb --fsys-tarfile $(BUILD_DIR)/win98cd_*.deb | \
	  tar -xO ./usr/share/metainfo/$(DESKTOP_ID).metainfo.xml >$(BUILD_DIR)/$(DESKTOP_ID).metainfo.xml
	appstreamcli validate --no-net $(BUILD_DIR)/$(DESKTOP_ID).metainfo.xml
