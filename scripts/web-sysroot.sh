#!/usr/bin/env bash
# Builds the C and C++ libraries the web build links — SDL2, SDL2_ttf with FreeType (and libpng, for
# the colour emoji), Bullet, SQLite, libzip with zlib, Dear ImGui — for WebAssembly from Debian's source packages, once, into a sysroot
# outside the checkout, and prints its path. fmt, spdlog, nlohmann-json, CLI11 and stb are used
# header-only from Debian's headers, copied in beside them.
#
# The sysroot is ${POCKETDUO_WEB_CACHE:-~/.cache/pocketduo-web}/sysroot-<key>, the key made from the
# source packages' versions, the header packages' versions, the compiler's and this script's own
# text: another version or another flag builds another sysroot. A lock serialises two runs; a run
# that stopped half way is built again. JOBS (default: the cores this process may use) is each
# package's parallelism; independent packages build at the same time.
set -euo pipefail

cache=${POCKETDUO_WEB_CACHE:-$HOME/.cache/pocketduo-web}
jobs=${JOBS:-$(nproc)}
sources=(libsdl2 libsdl2-ttf freetype libpng1.6 bullet sqlite3 zlib libzip imgui)
headers=(libfmt-dev libspdlog-dev nlohmann-json3-dev libcli11-dev libstb-dev)
# Every package's compile flags (SDL2's and the others'): -O2, no debug info.
cflags="-O2"
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs} # emcc's JavaScript passes need Debian's acorn
sudo=""
[[ $(id -u) -ne 0 ]] && sudo="sudo"

log() { echo "web-sysroot: $*" >&2; }

# Source lists: the machine's own Debian entries again with the type deb-src, if it has none.
if ! grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  list=/etc/apt/sources.list.d/pocketduo-deb-src.sources
  log "adding source lists ($list)"
  {
    for f in /etc/apt/sources.list.d/*.sources; do
      [[ -e $f ]] || continue
      # One stanza per paragraph; keep those of type deb, retyped.
      awk 'BEGIN { RS = ""; ORS = "\n\n" } /(^|\n)Types:[^\n]*deb/ { sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f"
    done
    if [[ -e /etc/apt/sources.list ]]; then
      # One-line entries become one stanza each.
      grep -E '^deb ' /etc/apt/sources.list | while read -r _ uri suite components; do
        printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\n\n' "$uri" "$suite" "$components"
      done
    fi
  } | $sudo tee "$list" >/dev/null
  $sudo apt-get update -qq
fi

# The versions apt would fetch name the sysroot.
if ! dscs=$(apt-get source --print-uris -qq "${sources[@]}" 2>/dev/null | awk '$2 ~ /\.dsc$/ { print $2 }'); then
  $sudo apt-get update -qq
  dscs=$(apt-get source --print-uris -qq "${sources[@]}" | awk '$2 ~ /\.dsc$/ { print $2 }')
fi
missing=()
for p in "${headers[@]}" dpkg-dev tcl emscripten cmake make; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  log "installing: ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
fi
key=$({
  echo "$dscs"
  dpkg-query -W -f='${Package} ${Version}\n' "${headers[@]}" emscripten
  cat "$0"
} | sha256sum | cut -c1-16)
root=$cache/sysroot-$key
if [[ -e $root/.complete ]]; then
  echo "$root"
  exit 0
fi

mkdir -p "$cache"
exec 9>"$cache/lock"
log "waiting for the lock on $cache" && flock 9
if [[ -e $root/.complete ]]; then # built by the run that held the lock
  echo "$root"
  exit 0
fi
started=$(date +%s)
work=$cache/build-$key
rm -rf "$root" "$work"
mkdir -p "$root/include" "$root/lib/pkgconfig" "$root/lib/cmake" "$work" "$cache/src"

log "fetching sources: $(echo $dscs)"
(cd "$cache/src" && apt-get source --download-only -qq -o APT::Sandbox::User=root "${sources[@]}" >&2)
for dsc in $dscs; do
  name=${dsc%%_*}
  dpkg-source --no-check -x "$cache/src/$dsc" "$work/$name" >/dev/null
done

P=$root
cmake_common=(-G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$P" -DCMAKE_PREFIX_PATH="$P"
  -DCMAKE_FIND_ROOT_PATH="$P" -DCMAKE_C_FLAGS_RELEASE="$cflags" -DCMAKE_CXX_FLAGS_RELEASE="$cflags"
  -DBUILD_SHARED_LIBS=OFF)
cmake_build() { # folder, cmake options...
  local dir=$1
  shift
  emcmake cmake -S "$work/$dir" -B "$work/$dir/web-build" "${cmake_common[@]}" "$@"
  cmake --build "$work/$dir/web-build" -j "$jobs"
  cmake --install "$work/$dir/web-build"
}

build_sdl2() {
  cmake_build libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
}
build_libpng() {
  cmake_build libpng1.6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_LIBRARY="$P/lib/libz.a" -DZLIB_INCLUDE_DIR="$P/include"
}
build_freetype() {
  # With the sysroot's zlib (without one, FreeType builds its own copy, whose names clash with it)
  # and libpng: the colour emoji font's glyphs are PNG images.
  cmake_build freetype -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON \
    -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$P/lib/libz.a" -DZLIB_INCLUDE_DIR="$P/include" \
    -DFT_REQUIRE_PNG=ON -DPNG_LIBRARY="$P/lib/libpng16.a" -DPNG_PNG_INCLUDE_DIR="$P/include"
}
build_sdl2_ttf() {
  cmake_build libsdl2-ttf -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF
  # Its static build installs no pkg-config file.
  printf 'prefix=%s\nName: SDL2_ttf\nDescription: SDL2 TrueType fonts\nVersion: 2\nRequires: sdl2 freetype2\nCflags: -I${prefix}/include/SDL2\nLibs: -L${prefix}/lib -lSDL2_ttf -lfreetype -lpng16 -lz\n' \
    "$P" >"$P/lib/pkgconfig/SDL2_ttf.pc"
}
build_bullet() {
  cmake_build bullet -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
    -DBUILD_UNIT_TESTS=OFF -DBUILD_EXTRAS=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF \
    -DUSE_GRAPHICAL_BENCHMARK=OFF -DINSTALL_LIBS=ON
}
build_zlib() {
  cd "$work/zlib"
  emconfigure ./configure --static --prefix="$P"
  emmake make -j "$jobs" libz.a CFLAGS="$cflags"
  emmake make install
}
build_libzip() {
  local off=()
  for o in BZIP2 LZMA ZSTD COMMONCRYPTO GNUTLS MBEDTLS OPENSSL WINDOWS_CRYPTO; do off+=("-DENABLE_$o=OFF"); done
  # This emscripten's check_type_size answers 9 for every type; off_t is 64 bits.
  cmake_build libzip "${off[@]}" -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF \
    -DZLIB_LIBRARY="$P/lib/libz.a" -DZLIB_INCLUDE_DIR="$P/include" -DSIZEOF_OFF_T=8
  sed -i 's/^Libs: .*/& -lz/' "$P/lib/pkgconfig/libzip.pc" # static only: zlib always goes with it
}
build_sqlite3() {
  # The source tree has no amalgamation: the native build makes sqlite3.c (with tclsh).
  cd "$work/sqlite3"
  ./configure -q >/dev/null
  make -j "$jobs" sqlite3.c sqlite3.h >/dev/null
  emcc $cflags -c sqlite3.c -o sqlite3.o -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION
  emar rcs "$P/lib/libsqlite3.a" sqlite3.o
  cp sqlite3.h sqlite3ext.h "$P/include/"
}
build_imgui() {
  # The library with its SDL2 and OpenGL 3 (GLES 3 on the web) backends, as Debian's package has it.
  cd "$work/imgui"
  mkdir -p web-build "$P/include/imgui/backends"
  local objs=()
  for s in imgui imgui_draw imgui_tables imgui_widgets imgui_demo backends/imgui_impl_sdl backends/imgui_impl_opengl3; do
    em++ $cflags -std=c++17 -DIMGUI_IMPL_OPENGL_ES3 -I. -I"$P/include/SDL2" -c "$s.cpp" -o "web-build/${s##*/}.o"
    objs+=("web-build/${s##*/}.o")
  done
  emar rcs "$P/lib/libimgui.a" "${objs[@]}"
  cp imconfig.h imgui.h imgui_internal.h imstb_rectpack.h imstb_textedit.h imstb_truetype.h "$P/include/imgui/"
  cp backends/imgui_impl_sdl.h backends/imgui_impl_opengl3.h backends/imgui_impl_opengl3_loader.h \
    "$P/include/imgui/backends/"
  printf 'prefix=%s\nName: imgui\nDescription: Dear ImGui\nVersion: %s\nCflags: -I${prefix}/include/imgui\nLibs: -L${prefix}/lib -limgui\n' \
    "$P" "$(cd "$work/imgui" && dpkg-parsechangelog -S Version)" >"$P/lib/pkgconfig/imgui.pc"
}
copy_headers() {
  # Header-only: fmt (FMT_HEADER_ONLY), spdlog (SPDLOG_HEADER_ONLY, with the external fmt),
  # nlohmann-json, CLI11, stb. Each gets a small CMake package of the name the project asks for.
  cp -r /usr/include/fmt /usr/include/spdlog /usr/include/nlohmann /usr/include/CLI /usr/include/stb "$P/include/"
  local lib
  for lib in "fmt fmt::fmt FMT_HEADER_ONLY=1" "spdlog spdlog::spdlog SPDLOG_HEADER_ONLY=1;SPDLOG_FMT_EXTERNAL=1" \
    "nlohmann_json nlohmann_json::nlohmann_json" "CLI11 CLI11::CLI11"; do
    set -- $lib
    mkdir -p "$P/lib/cmake/$1"
    cat >"$P/lib/cmake/$1/$1Config.cmake" <<EOF
if(NOT TARGET $2)
  add_library($2 INTERFACE IMPORTED)
  set_target_properties($2 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "$P/include" INTERFACE_COMPILE_DEFINITIONS "${3:-}")
endif()
EOF
  done
}

# Independent packages at once; each waits only for what it links.
declare -A pid
run() { # name, function: its output into the log, its failure into the exit code
  log "building $1"
  ("$2") >"$work/$1.log" 2>&1 & # not in a condition: errexit holds inside
  pid[$1]=$!
}
wait_for() {
  local n
  for n in "$@"; do
    wait "${pid[$n]}" || {
      log "$n failed; its log: $work/$n.log"
      tail -30 "$work/$n.log" >&2
      exit 1
    }
    log "built $n ($(($(date +%s) - started)) s)"
  done
}
copy_headers
run sdl2 build_sdl2
run zlib build_zlib
run bullet build_bullet
run sqlite3 build_sqlite3
wait_for zlib
run libpng build_libpng
run libzip build_libzip
wait_for libpng
run freetype build_freetype
wait_for sdl2
run imgui build_imgui
wait_for freetype
run sdl2_ttf build_sdl2_ttf
wait_for bullet sqlite3 libzip imgui sdl2_ttf

touch "$root/.complete"
rm -rf "$work"
log "sysroot built in $(($(date +%s) - started)) s"
echo "$root"
