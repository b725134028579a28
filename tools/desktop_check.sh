#!/usr/bin/env bash
# Opens the showcase in a real window under Xvfb, checks a screenshot shows the scene (meshes,
# Chinese text, emoji), clicks the button with xdotool and checks its label changed.
#   tools/desktop_check.sh [path/to/pocketduo] [output folder]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
app="${1:-$root/build-test/bin/pocketduo}"
out="${2:-$(mktemp -d)}"
mkdir -p "$out"
CHECK_NAME="desktop check"; SCREEN=1024x1024x24; TOOLS="Xvfb xdotool convert compare"
source "$root/tools/xvfb_session.sh" "$app"

data="$out/data"
rm -rf "$data"
"$app" --scene Showcase --data-dir "$data" --screenshot "$out/after.png" --after 9 >"$out/app.log" 2>&1 &
app_pid=$!
wait_window "$out/app.log"
sleep 2.5
# First screenshot (F12 saves into the data folder), then a click on the button.
xdotool windowfocus --sync "$win" 2>/dev/null || true
xdotool key --window "$win" F12
for _ in $(seq 50); do ls "$data"/screenshot-*.png >/dev/null 2>&1 && break; sleep 0.1; done
before="$(ls "$data"/screenshot-*.png 2>/dev/null | head -1 || true)"
[ -n "$before" ] || { echo "desktop check: F12 saved no screenshot"; cat "$out/app.log"; exit 1; }
cp "$before" "$out/before.png"
# The screen button "播放音效" at 50% across, 92.5% down the window; it relabels itself and the key.
xdotool mousemove --window "$win" $((width / 2)) $((height * 925 / 1000)) click 1
wait "$app_pid" || { echo "desktop check: the app failed"; cat "$out/app.log"; exit 1; }
app_pid=""
[ -f "$out/after.png" ] || { echo "desktop check: no screenshot at the end"; exit 1; }

fail=0
check() { if ! eval "$2"; then echo "desktop check FAILED: $1"; fail=1; else echo "ok: $1"; fi; }
colours() { convert "$1" -crop "$2" +repage -colors 64 -unique-colors -format "%w" info:; }
pixels() { convert "$1" -crop "$2" +repage -fuzz "$4" -fill black -opaque "$3" -fill white +opaque black -format "%[fx:int((1-mean)*w*h)]" info: 2>/dev/null || echo 0; }
# Sizes of the window's regions, from the scene's layout at 540 x 960.
sx() { echo $(( $1 * width / 540 )); }
sy() { echo $(( $1 * height / 960 )); }
title="$(sx 540)x$(sy 80)+0+$(sy 140)"         # the Chinese title with its emoji cart
goods="$(sx 300)x$(sy 260)+$(sx 120)+$(sy 290)"  # the shelf with emoji goods
shapes="$(sx 540)x$(sy 110)+0+$(sy 580)"         # the row of meshes
label="$(sx 300)x$(sy 80)+$(sx 120)+$(sy 700)"   # the 3D key's label
button="$(sx 300)x$(sy 60)+$(sx 120)+$(sy 858)"  # the screen button's label
topbar="$(sx 540)x$(sy 70)+0+0"                  # the widgets' top bar
check "the window is $width x $height" "[ $width -gt 100 ] && [ $height -gt 100 ]"
check "the title shows dark lettering" "[ \$(pixels '$out/before.png' '$title' '#2B3A55' 10%) -gt 2000 ]"
check "the shelf shows coloured goods" "[ \$(colours '$out/before.png' '$goods') -gt 30 ]"
check "the red apple is there" "[ \$(pixels '$out/before.png' '$goods' '#DD1526' 12%) -gt 150 ]"
check "the meshes are there (red, blue, green, purple)" \
  "[ \$(pixels '$out/before.png' '$shapes' '#E8505B' 10%) -gt 800 ] && [ \$(pixels '$out/before.png' '$shapes' '#3D8BE0' 10%) -gt 800 ] && [ \$(pixels '$out/before.png' '$shapes' '#4CC38A' 10%) -gt 800 ] && [ \$(pixels '$out/before.png' '$shapes' '#9B6BDF' 10%) -gt 800 ]"
check "the widgets' top bar is drawn" "[ \$(pixels '$out/before.png' '$topbar' '#364A66' 12%) -gt 10000 ]"
changed="$(compare -metric AE -fuzz 10% "$out/before.png[$button]" "$out/after.png[$button]" null: 2>&1 || true)"
check "the button's label changed after the click ($changed pixels)" "[ \${changed%%.*} -gt 500 ]"
changed="$(compare -metric AE -fuzz 10% "$out/before.png[$label]" "$out/after.png[$label]" null: 2>&1 || true)"
check "the 3D key's label changed too ($changed pixels)" "[ \${changed%%.*} -gt 500 ]"
echo "screenshots: $out/before.png $out/after.png"
exit $fail
