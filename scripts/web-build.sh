#!/usr/bin/env bash
# The web build proper (make web runs it): BUILD_DIR configured with emcmake against the sysroot of
# scripts/web-sysroot.sh, the generators of a native build in HOST_BIN, built with JOBS.
set -euo pipefail
build=${1:-build-web} host_bin=$(realpath "${2:-build-web/host/bin}") jobs=${3:-$(nproc)}
cd "$(dirname "$0")/.."
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs} # emcc's JavaScript passes need Debian's acorn
sysroot=$(bash scripts/web-sysroot.sh)
export PKG_CONFIG_LIBDIR=$sysroot/lib/pkgconfig PKG_CONFIG_PATH=
# Another sysroot (other versions or flags): configure afresh, no path of the old one kept.
if [[ "$(cat "$build/.sysroot" 2>/dev/null)" != "$sysroot" ]]; then
  rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
  mkdir -p "$build"
  echo "$sysroot" >"$build/.sysroot"
fi
emcmake cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPOCKETDUO_TESTS=OFF \
  -DCMAKE_PREFIX_PATH="$sysroot" -DCMAKE_FIND_ROOT_PATH="$sysroot" -DPOCKETDUO_HOST_TOOLS="$host_bin" \
  -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG"
cmake --build "$build" -j "$jobs" --target pocketduo pocketduo-bare
python3 tools/web/compress.py "$build/dist"
echo "web build: $build/dist"
