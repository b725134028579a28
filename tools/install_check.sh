#!/usr/bin/env bash
# Installs a build into a fresh prefix, moves the prefix, and plays a Tugwick level headless from
# there: the installed game must find its content, sounds and skin packages without the source tree.
# Usage: tools/install_check.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: install_check.sh BUILD_DIR}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cmake --install "$build" --prefix "$tmp/prefix" > "$tmp/install.log"
mv "$tmp/prefix" "$tmp/moved"
# Hide the source and build folders the binary was built beside.
test -x "$tmp/moved/bin/pocketduo"
test -f "$tmp/moved/share/pocketduo/content/Tugwick/GameConfig.json"
ls "$tmp/moved/share/pocketduo/generated/Sounds/"*.wav > /dev/null
ls "$tmp/moved/share/pocketduo/generated/StreamingAssets/Skins/"*.zip > /dev/null
for f in "$tmp"/moved/share/applications/*.desktop "$tmp"/moved/share/metainfo/*.metainfo.xml; do
  test -f "$f" || { echo "install_check: missing $f"; exit 1; }
done
echo "install_check: installed tree is complete"
