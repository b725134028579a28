# Pocket Duo: `make play` to play, `make test` to run every test.
JOBS ?= $(shell nproc)
CMAKE_ARGS ?=

.PHONY: deps build play web test test-release bench deb startup-time difficulty fuzz-build fuzz fuzz-ci soak web-serve clean

deps:
	@bash scripts/install-deps.sh

build: deps
	cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_ARGS)
	cmake --build build -j $(JOBS)

play: build
	./build/bin/pocketduo

# The web page in build-web/dist/ (see the README's "In the browser"): the native generators in
# build-web/host, the libraries of scripts/web-sysroot.sh (built once per machine, cached), then
# the app with emcmake.
WEB_JOBS ?= $(JOBS)
web:
	@bash scripts/install-deps.sh --with-web
	cmake -S . -B build-web/host -G Ninja -DCMAKE_BUILD_TYPE=Release -DPOCKETDUO_TESTS=OFF -DPOCKETDUO_TOOLS=OFF -DPOCKETDUO_DESKTOP=OFF
	cmake --build build-web/host -j $(WEB_JOBS) --target pocketduo-sound-synth pocketduo-pack
	bash scripts/web-build.sh build-web build-web/host/bin $(WEB_JOBS)

test:
	@bash scripts/install-deps.sh --with-display
	cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPOCKETDUO_SANITIZE=ON $(CMAKE_ARGS)
	cmake --build build-test -j $(JOBS)
	ctest --test-dir build-test --output-on-failure -j $(JOBS)

# The whole suite in the Release build (build-rel): a test that passes only under the sanitizers'
# allocator or without optimisation fails here.
test-release:
	@bash scripts/install-deps.sh --with-display
	cmake -S . -B build-rel -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_ARGS)
	cmake --build build-rel -j $(JOBS)
	ctest --test-dir build-rel --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DPOCKETDUO_BENCH=ON $(CMAKE_ARGS)
	cmake --build build-bench -j $(JOBS)
	@for b in build-bench/bin/bench_*; do $$b --benchmark_repetitions=5 --benchmark_report_aggregates_only=true; done

# The Debian package build-deb/pocketduo_<version>_amd64.deb: the Release build installed under /usr
# (the programs in /usr/games, as Debian keeps games), reading its content from there alone
# (tools/deb_check.sh installs it and plays both games).
deb:
	@bash scripts/install-deps.sh --with-deb
	cmake -S . -B build-deb -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games \
	  -DPOCKETDUO_TESTS=OFF \
	  -DPOCKETDUO_TOOLS=OFF -DPOCKETDUO_RUN_FROM_BUILD=OFF $(CMAKE_ARGS)
	cmake --build build-deb -j $(JOBS)
	cd build-deb && cpack -G DEB

# From the process's start to the first frame of "Start" with the config service down, in a real
# window of the Release build (Xvfb): each run's figure and the median, each run beside one of the
# bare SDL2 + GL window (the floor), and the ratio of the medians.
startup-time: build
	@bash scripts/install-deps.sh --with-display
	bash tools/startup_time.sh build/bin/pocketduo 11 build/bin/bench_bare_window

# Both automatic players over every shipped level, headless: the difficulty curves drawn into
# docs/difficulty-*.svg and the levels harder than their neighbours listed in the README.
difficulty: build
	@bash scripts/install-deps.sh --with-plots
	/usr/bin/python3 tools/difficulty.py build/bin/pocketduo

# The fuzz targets of tests/fuzz, built with clang + libFuzzer in build-fuzz (only the libraries
# they link; -O1 and line tables keep the build cheap), each run for FUZZ_SECONDS on its seed corpus,
# FUZZ_PARALLEL at once. A crash input is left in build-fuzz/crashes/<target>/ and fails the run.
# The app itself is built there too, so the sources keep building with clang as well as g++.
# fuzz-ci is the short run for a 2-core machine: 30 s each, two at once.
FUZZ_SECONDS ?= 60
FUZZ_PARALLEL ?= 1
FUZZ_TARGETS = tables scene game_config pref_forms scene_run
fuzz-build:
	@bash scripts/install-deps.sh --with-fuzz
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE= -DCMAKE_CXX_FLAGS="-O1 -gline-tables-only" \
	  -DPOCKETDUO_FUZZ=ON -DPOCKETDUO_DESKTOP=OFF $(CMAKE_ARGS)
	cmake --build build-fuzz -j $(JOBS) $(addprefix --target fuzz_,$(FUZZ_TARGETS)) --target pocketduo

fuzz: fuzz-build
	bash tools/fuzz_run.sh build-fuzz $(FUZZ_SECONDS) $(FUZZ_PARALLEL) $(FUZZ_TARGETS)

fuzz-ci: fuzz-build
	bash tools/fuzz_run.sh build-fuzz 30 2 $(FUZZ_TARGETS)

# The soak in the Release build: 10,000 Goods Sort levels and every Tugwick level five times in one
# process; fails when memory grows by more than 5 MB from 10 % of a run to its end. Not in CI.
soak: deps
	cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_ARGS)
	cmake --build build -j $(JOBS) --target pocketduo-soak
	./build/bin/pocketduo-soak

# The web build's folder on loopback (the right MIME types, the precompressed copies, CORS); prints
# the address. WEB_PORT (8080; 0 picks a free one).
WEB_PORT ?= 8080
web-serve:
	python3 tools/web/serve.py build-web/dist --port $(WEB_PORT)

clean:
	rm -rf build build-test build-rel build-bench build-deb build-fuzz build-web
