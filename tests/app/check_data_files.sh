#!/usr/bin/env bash
# Checks the files `cmake --install` puts beside the executable for desktops and software centres.
#   check_data_files.sh appstream DATA_DIR   the AppStream metainfo (appstreamcli validate)
#   check_data_files.sh desktop DATA_DIR     the desktop entry (desktop-file-validate) and its icon
# Exits 77 (a skip for CTest) when the validator is not installed.
set -euo pipefail
mode=$1
data=$2
metainfo=$data/org.pocketduo.PocketDuo.metainfo.xml
entry=$data/pocketduo.desktop

need() {
  if ! command -v "$1" >/dev/null; then
    echo "skipped: $1 is not installed (Debian package $2)"
    exit 77
  fi
}
fail() {
  echo "$*" >&2
  exit 1
}

case $mode in
  appstream)
    need appstreamcli appstream
    appstreamcli validate --no-net "$metainfo"
    grep -q "<launchable type=\"desktop-id\">$(basename "$entry")</launchable>" "$metainfo" ||
      fail "$metainfo: the launchable is not $(basename "$entry")"
    ;;
  desktop)
    need desktop-file-validate desktop-file-utils
    desktop-file-validate "$entry"
    grep -qx "Exec=pocketduo" "$entry" || fail "$entry: Exec is not the executable pocketduo"
    # Without a main category the validator only hints; menus would file the game under "Other".
    grep -qE "^Categories=(.*;)?Game;" "$entry" || fail "$entry: Categories lacks Game"
    icon=$data/$(sed -n 's/^Icon=//p' "$entry").png
    [[ -f $icon ]] || fail "$entry: no icon file $icon"
    # PNG signature, then the IHDR chunk's width and height (big-endian) at bytes 16-23.
    size=$(od -An -tx1 -j16 -N8 "$icon" | tr -d ' \n')
    [[ $(head -c8 "$icon" | od -An -tx1 | tr -d ' \n') == 89504e470d0a1a0a ]] || fail "$icon is not a PNG"
    [[ $size == 0000010000000100 ]] || fail "$icon is not 256x256 (IHDR $size)"
    ;;
  *) fail "usage: $0 appstream|desktop DATA_DIR" ;;
esac
echo "$mode: ok"
