#!/usr/bin/env bash
# Builds tests/embed, an outside project that add_subdirectory()s this repository and links each
# game alone, in a build folder of its own, and runs both: the embedded build must find the content
# and the files it made. Its configure must not look for what only the programs, tools, tests and
# benchmarks use (CLI11, OpenSSL, cpp-httplib, GoogleTest, Google Benchmark): those packages are
# disabled for it, and its trace is read for any look-up of them.
# Built plain (no optimisation, debug information or sanitizers): it shows that the tree builds and
# runs as a part of another; `make test` is what shows that the code is right.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-embed}
disabled=()
for p in CLI11 OpenSSL GTest benchmark; do disabled+=("-DCMAKE_DISABLE_FIND_PACKAGE_$p=ON"); done
mkdir -p "$build"
log=$build/embed_check.log
cmake -S tests/embed -B "$build" -G Ninja -DCMAKE_BUILD_TYPE= "${disabled[@]}" \
  --trace-expand --trace-redirect="$build/configure.trace" > "$log" 2>&1 || { cat "$log"; exit 1; }
if grep -nE "find_package\((CLI11|OpenSSL|GTest|benchmark)[ )]|pkg_check_modules\(.*cpp-httplib" "$build/configure.trace"; then
  echo "embed_check: the embedded configure looks for a package only the programs or tools use"
  exit 1
fi
for game in goodssort tugwick; do
  cmake --build "$build" --target "embed_$game" -j "$(nproc)" >> "$log" 2>&1 || { tail -40 "$log"; exit 1; }
  "$build/embed_$game" 2>"$build/embed_$game.log"
done
# The batches' sources are no headers: the embedding project's log must not fill with this warning.
if grep -m3 "Wsubobject-linkage" "$log"; then
  echo "embed_check: the embedded build warns of subobject linkage"
  exit 1
fi
