# Pocket Duo: `make play` to play, `make test` to run every test.
JOBS ?= $(shell nproc)
CMAKE_ARGS ?=

.PHONY: deps build play test bench clean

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

clean:
	rm -rf build build-test build-bench
