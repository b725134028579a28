#!/usr/bin/env bash
# Opens the widget gallery scene ("Widgets") in a real window under Xvfb, holds the mouse on one
# button and checks the screenshot: the head-up bar, the radial timer fill, the dimming mask, a
# plain, a pressed (darker) and a disabled button.
#   tools/widget_check.sh [path/to/pocketduo] [output folder]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
app="${1:-$root/build-test/bin/pocketduo}"
out="${2:-$(mktemp -d)}"
mkdir -p "$out"
CHECK_NAME="widget check"; SCREEN=540x960x24; TOOLS="Xvfb xdotool convert"
source "$root/tools/xvfb_session.sh" "$app"

shot="$out/widgets.png"
"$app" --scene Widgets --data-dir "$out/data" --screenshot "$shot" --after 6 >"$out/app.log" 2>&1 &
app_pid=$!
wait_window "$out/app.log"
sleep 2
# Hold the mouse on the red button (the fourth of the prop bar) until the screenshot is taken.
xdotool mousemove --window "$win" $((width * 400 / 540)) $((height * 840 / 960)) mousedown 1
wait "$app_pid" || { echo "widget check: the app failed"; cat "$out/app.log"; exit 1; }
app_pid=""
xdotool mouseup 1 2>/dev/null || true
[ -f "$shot" ] || { echo "widget check: no screenshot"; exit 1; }

fail=0
# "r g b" of the pixel at a point of the 540 x 960 layout.
rgb() {
  local x=$(( $1 * width / 540 )) y=$(( $2 * height / 960 ))
  convert "$shot" -format "%[fx:int(255*p{$x,$y}.r)] %[fx:int(255*p{$x,$y}.g)] %[fx:int(255*p{$x,$y}.b)]\n" info:
}
# near X Y R G B: the pixel is within 24 of the colour in every channel.
near() {
  read -r r g b < <(rgb "$1" "$2")
  [ $(( (r - $3) * (r - $3) < 576 && (g - $4) * (g - $4) < 576 && (b - $5) * (b - $5) < 576 )) = 1 ]
}
check() { if eval "$2"; then echo "ok: $1"; else echo "widget check FAILED: $1 (pixel $(rgb $3 $4))"; fail=1; fi; }
check "the head-up bar is dark blue" "near 20 20 43 58 85" 20 20
check "the timer's radial fill is orange where filled" "near 175 150 255 176 32" 175 150
check "the timer's radial fill is open where not filled" "! near 115 150 255 176 32" 115 150
check "a plain button shows its colour" "near 60 840 61 139 224" 60 840
check "the held button is darker (pressed look)" "near 400 840 181 62 71" 400 840
check "the disabled button is faded" "! near 290 840 155 107 223" 290 840
read -r mr mg mb < <(rgb 20 420)
check "the mask dims the view behind it" "[ $((mr + mg + mb)) -lt 360 ]" 20 420
echo "screenshot: $shot"
exit $fail
