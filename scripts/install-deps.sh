#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the desktop build need, if any is missing.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config python3 clang-format ccache
  libbullet-dev nlohmann-json3-dev libsqlite3-dev libcurl4-openssl-dev libfmt-dev libspdlog-dev
  libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev libssl-dev qqwing libzip-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libepoxy-dev libstb-dev libimgui-dev
  fonts-wqy-microhei fonts-noto-color-emoji graphviz
)
for flag in "$@"; do
  case "$flag" in
    --with-display) packages+=(xvfb xauth xdotool imagemagick mesa-utils libgl1-mesa-dri appstream desktop-file-utils sqlite3) ;;
    --with-fuzz) packages+=(clang libfuzzer-14-dev sqlite3) ;;  # make fuzz, the kill test
    --with-plots) packages+=(python3-matplotlib) ;;  # make difficulty
    --with-deb) packages+=(dpkg-dev file lintian) ;;             # make deb, tools/deb_check.sh
    --with-web) packages+=(emscripten chromium tcl python3-fonttools dpkg-dev brotli) ;;  # make web
    *) echo "unknown flag $flag (known: --with-display, --with-fuzz, --with-plots, --with-deb, --with-web)" >&2; exit 2 ;;
  esac
done
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  sudo=""; [[ $(id -u) -ne 0 ]] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
