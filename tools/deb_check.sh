#!/usr/bin/env bash
# Checks the package `make deb` built: lintian finds no error in it; installed with apt-get, the
# program plays a level of each game headless, reading its content from /usr/share (the package
# is built to name no folder of the build); then the package is removed again.
# Usage: tools/deb_check.sh [BUILD_DIR]   (build-deb; as root, or with sudo)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-deb}
debs=("$build"/pocketduo_*_amd64.deb)
deb=$(realpath "${debs[0]}")
test -f "$deb" || { echo "deb_check: no package in $build (make deb)"; exit 1; }
sudo=""; [[ $(id -u) -ne 0 ]] && sudo="sudo"
lintian --fail-on error "$deb" | tee "$build/lintian.log"
dpkg-deb --field "$deb" Depends
contents=$(dpkg-deb --contents "$deb")
for f in usr/games/pocketduo usr/share/applications/pocketduo.desktop usr/share/metainfo/org.pocketduo.PocketDuo.metainfo.xml \
  usr/share/icons/hicolor/256x256/apps/org.pocketduo.PocketDuo.png usr/share/pocketduo/content/Tugwick/GameConfig.json \
  usr/share/pocketduo/generated/Sounds/ClickButton.wav usr/share/pocketduo/generated/StreamingAssets/Skins/forest.zip; do
  grep -q " \./$f\$" <<< "$contents" || { echo "deb_check: the package has no /$f"; exit 1; }
done
if grep -q "SkinPackages" <<< "$contents"; then
  echo "deb_check: the skin packages' source folders are in the package"
  exit 1
fi
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "$deb" > "$build/apt-install.log"
trap 'DEBIAN_FRONTEND=noninteractive $sudo apt-get remove -y -qq pocketduo > /dev/null' EXIT
if grep -aq "$(realpath .)" /usr/games/pocketduo; then
  echo "deb_check: the installed program names the source or build folder"
  exit 1
fi
# The desktop entry's command, from a folder far from the tree, with no content folder given, on
# the search path of a desktop session (root's has no /usr/games).
exec_line=$(sed -n 's/^Exec=//p' /usr/share/applications/pocketduo.desktop)
[[ $exec_line == pocketduo ]] || { echo "deb_check: the desktop entry runs \"$exec_line\""; exit 1; }
for game in goodssort tugwick; do
  (cd / && env -u POCKETDUO_CONTENT_DIR PATH="/usr/local/bin:/usr/bin:/bin:/usr/games" "$exec_line" --headless --autoplay "$game" --levels 1) | tail -1
done
echo "deb_check: $(basename "$deb") is clean, installs, and plays both games from /usr/share"
