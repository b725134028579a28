#!/usr/bin/env bash
# Builds tests/embed, an outside project that add_subdirectory()s this repository and links
# tugwick, in a build folder of its own, and runs it: the embedded build must find the content.
# Built plain (no optimisation, debug information or sanitizers): it shows that the tree builds and
# runs as a part of another; `make test` is what shows that the code is right.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-embed}
cmake -S tests/embed -B "$build" -G Ninja -DCMAKE_BUILD_TYPE= -DPOCKETDUO_DESKTOP=OFF > "$build.log" 2>&1 ||
  { cat "$build.log"; exit 1; }
cmake --build "$build" --target embed_check -j "$(nproc)" >> "$build.log" 2>&1 || { tail -40 "$build.log"; exit 1; }
"$build/embed_check" 2>"$build.run.log"
