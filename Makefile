# Pocket Duo: `make play` to play, `make test` to run every test.
JOBS ?= $(shell nproc)
CMAKE_ARGS ?=

.PHONY: deps build play test bench startup-time fuzz clean

deps:
	@bash scripts/install-deps.sh

build: deps
	cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_ARGS)
	cmake --build build -j $(JOBS)

play: build
	./build/bin/pocketduo

test:
	@bash scripts/install-deps.sh --with-display
	cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPOCKETDUO_SANITIZE=ON $(CMAKE_ARGS)
	cmake --build build-test -j $(JOBS)
	ctest --test-dir build-test --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DPOCKETDUO_BENCH=ON $(CMAKE_ARGS)
	cmake --build build-bench -j $(JOBS)
	@for b in build-bench/bin/bench_*; do $$b --benchmark_repetitions=5 --benchmark_report_aggregates_only=true; done

# From the process's start to the first frame of "Start" with the config service down, in a real
# window of the Release build (Xvfb): each run's figure and the median.
startup-time: build
	@bash scripts/install-deps.sh --with-display
	bash tools/startup_time.sh build/bin/pocketduo

# Each fuzz target of tests/fuzz for FUZZ_SECONDS on its seed corpus (clang + libFuzzer, one build
# folder); a crash input is left in build-fuzz/crashes/<target>/ and fails the run.
FUZZ_SECONDS ?= 60
FUZZ_TARGETS = tables scene game_config pref_forms
fuzz:
	@bash scripts/install-deps.sh --with-fuzz
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPOCKETDUO_FUZZ=ON \
	  -DPOCKETDUO_DESKTOP=OFF $(CMAKE_ARGS)
	cmake --build build-fuzz -j $(JOBS) $(addprefix --target fuzz_,$(FUZZ_TARGETS))
	@for t in $(FUZZ_TARGETS); do \
	  mkdir -p build-fuzz/crashes/$$t build-fuzz/corpus/$$t; \
	  echo "fuzz_$$t: $(FUZZ_SECONDS) s"; \
	  build-fuzz/bin/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -max_len=16384 -rss_limit_mb=2048 -print_final_stats=1 \
	    -artifact_prefix=build-fuzz/crashes/$$t/ build-fuzz/corpus/$$t tests/fuzz/corpus/$$t || exit 1; \
	done

clean:
	rm -rf build build-test build-bench build-fuzz
