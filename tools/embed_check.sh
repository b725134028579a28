#!/usr/bin/env bash
# Builds tests/embed, an outside project that add_subdirectory()s this repository and links
# tugwick, in a build folder of its own, and runs it: the embedded build must find the content.
# Same flags as `make test`, so ccache serves the objects that build made.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-embed}
cmake -S tests/embed -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPOCKETDUO_SANITIZE=ON -DPOCKETDUO_DESKTOP=OFF > "$build.log" 2>&1 ||
  { cat "$build.log"; exit 1; }
cmake --build "$build" --target embed_check -j "$(nproc)" >> "$build.log" 2>&1 || { tail -40 "$build.log"; exit 1; }
"$build/embed_check" | tail -1
