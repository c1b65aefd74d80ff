# make run: install what is missing, build, start the dialog.
# make test: install what is missing, build, pass every test.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps configure build run test clean package sanitize fuzz bench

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

# Every test again, built with AddressSanitizer and UndefinedBehaviorSanitizer.
SANITIZE_DIR ?= build-sanitize
SANITIZE_FLAGS := -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer
sanitize: deps
	@cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug \
	  -DCMAKE_CXX_FLAGS="$(SANITIZE_FLAGS)" -DCMAKE_EXE_LINKER_FLAGS="$(SANITIZE_FLAGS)" >/dev/null
	@cmake --build $(SANITIZE_DIR) -j $(JOBS)
	cd $(SANITIZE_DIR) && \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitize/lsan.supp \
	  UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

# Each fuzzer for FUZZ_SECONDS from the seeds in tests/fuzz/corpus.
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_FLAGS := -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer
fuzz:
	@scripts/install-deps clang libclang-rt-14-dev
	@cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DCMAKE_CXX_FLAGS="$(FUZZ_FLAGS)" -DBUILD_TESTING=OFF -DWIN98CD_FUZZ=ON >/dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS) --target profile_fuzzer form_fuzzer
	@for target in profile form; do \
	  mkdir -p $(FUZZ_DIR)/corpus/$$target && \
	  echo "fuzzing $$target for $(FUZZ_SECONDS) s" && \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitize/lsan.supp \
	  $(FUZZ_DIR)/tests/fuzz/$${target}_fuzzer -max_total_time=$(FUZZ_SECONDS) -timeout=10 \
	    -artifact_prefix=$(abspath $(FUZZ_DIR))/$$target- \
	    $(abspath $(FUZZ_DIR))/corpus/$$target $(CURDIR)/tests/fuzz/corpus/$$target \
	    2>$(FUZZ_DIR)/$$target.log || { tail -40 $(FUZZ_DIR)/$$target.log; exit 1; }; \
	  tail -1 $(FUZZ_DIR)/$$target.log; \
	done

# Benchmarks and the side-by-side comparison; rewrites docs/performance.md.
BENCH_DIR ?= build-bench
BENCH_DATA ?= /tmp/win98cd-bench
bench:
	@scripts/install-deps libbenchmark-dev zenity yad kdialog python3-tk crudini gnuplot-nox
	@cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DWIN98CD_BENCH=ON >/dev/null
	@cmake --build $(BENCH_DIR) -j $(JOBS)
	BENCH_DATA=$(BENCH_DATA) $(BENCH_DIR)/bench/benchmarks --benchmark_repetitions=3 \
	  --benchmark_min_time=1 --benchmark_report_aggregates_only=true \
	  --benchmark_out=$(BENCH_DIR)/benchmarks.json --benchmark_out_format=json
	/usr/bin/python3 bench/compare.py $(BENCH_DIR) $(BENCH_DIR)/compare.json --ini $(BENCH_DATA)/ini-25165824
	/usr/bin/python3 bench/idle_wakeups.py $(BENCH_DIR)/win98cd $(BENCH_DIR)/idle.json
	/usr/bin/python3 bench/report.py $(BENCH_DIR)/benchmarks.json $(BENCH_DIR)/compare.json docs $(BENCH_DIR)/idle.json

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(FUZZ_DIR) $(BENCH_DIR)

# The Debian package, checked with lintian and desktop-file-validate, and the
# AppStream metadata as the package holds it with appstreamcli. The id stays
# win98cd until the project has a domain of its own for a reverse-DNS id, so
# that one finding is information, not a warning.
package: build
	@scripts/install-deps dpkg-dev lintian desktop-file-utils appstream
	desktop-file-validate res/win98cd.desktop
	cd $(BUILD_DIR) && cpack
	lintian --fail-on error,warning $(BUILD_DIR)/win98cd_*.deb
	dpkg-deb --fsys-tarfile $(BUILD_DIR)/win98cd_*.deb | \
	  tar -xO ./usr/share/metainfo/win98cd.metainfo.xml >$(BUILD_DIR)/win98cd.metainfo.xml
	appstreamcli validate --no-net --override=cid-desktopapp-is-not-rdns=info $(BUILD_DIR)/win98cd.metainfo.xml
