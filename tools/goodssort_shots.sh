#!/usr/bin/env bash
# Screenshots of the Goods Sort level in a real 540 x 960 window, reached from the start panel as a
# player would: the tutorial hand mid-gesture, a good held over the shelf it would land on, the
# stars flying to the counter after the first tutorial drag and the combo label after the second
# (made with the mouse along the hand's gestures).
#   tools/goodssort_shots.sh [path/to/pocketduo] [output folder, default docs/] [path/to/goodssort-dialog-shots]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
app="${1:-$root/build-test/bin/pocketduo}"
out="${2:-$root/docs}"
points_tool="${3:-$root/build-test/bin/goodssort-dialog-shots}"
work="$(mktemp -d)"
CHECK_NAME="goodssort shots"; SCREEN=540x960x24; TOOLS="Xvfb xdotool import convert"
source "$root/tools/xvfb_session.sh" "$app"

# Starts the app in a fresh data folder; sets win.
start() {
  rm -rf "$work/data"
  "$app" --data-dir "$work/data" --screenshot "$work/end.png" --after 60 >"$work/app.log" 2>&1 &
  app_pid=$!
  wait_window "$work/app.log"
}
click() { xdotool mousemove --window "$win" "$1" "$2" click 1; }
drag() {
  xdotool mousemove --window "$win" "$1" "$2" mousedown 1
  for k in 1 2 3 4 5 6; do
    xdotool mousemove --window "$win" $(($1 + ($3 - $1) * k / 6)) $(($2 + ($4 - $2) * k / 6)); sleep 0.03
  done
  xdotool mouseup 1
}
# True when the window shows red (an apple) at $1,$2.
red_at() {
  import -window root "$work/probe.png"
  [ "$(convert "$work/probe.png" -format "%[fx:p{$1,$2}.r>0.7&&p{$1,$2}.g<0.4?1:0]" info:)" = 1 ]
}
# Start panel -> "货架整理" -> the level button (once the loading screen is gone) -> level 1 shown.
enter_level() {
  sleep 3; click 270 500; sleep 7; click $level_button
  for _ in $(seq 100); do red_at 190 290 && return; sleep 0.2; done
  echo "goodssort shots: level 1 did not show"; exit 1
}
# F12 saves a screenshot into the data folder; it is moved to $1.
shot() {
  rm -f "$work/data"/screenshot-*.png
  xdotool key --window "$win" F12
  for _ in $(seq 50); do ls "$work/data"/screenshot-*.png >/dev/null 2>&1 && break; sleep 0.1; done
  mv "$(ls "$work/data"/screenshot-*.png | head -1)" "$1"
}
finish() { kill "$app_pid"; wait "$app_pid" 2>/dev/null || true; app_pid=""; }

# The tutorial hand's two gestures in the window, from the shipped scenes.
points="$("$points_tool" --points)"
point() { awk -v k="$1" '$1 == k { $1 = ""; print }' <<<"$points"; }
level_button="$(point level)"
read -r d1x0 d1y0 d1x1 d1y1 <<<"$(point drag1)"
read -r d2x0 d2y0 d2x1 d2y1 <<<"$(point drag2)"

start
enter_level
sleep 2.3  # a second's wait, then the hand is on its way
shot "$out/goodssort-tutorial-hand.png"
# The first gesture, held for a look on its way over the shelf it lands on.
xdotool mousemove --window "$win" "$d1x0" "$d1y0" mousedown 1
for k in 1 2 3 4 5 6 7 8; do
  xdotool mousemove --window "$win" $((d1x0 + (d1x1 - d1x0) * k / 10)) $((d1y0 + (d1y1 - d1y0) * k / 10)); sleep 0.03
done
xdotool mousemove --window "$win" "$d1x1" $((d1y1 + 40)); sleep 0.3
shot "$out/goodssort-drag.png"
xdotool mousemove --window "$win" "$d1x1" "$d1y1"; sleep 0.05
xdotool mouseup 1
sleep 0.2
shot "$out/goodssort-stars.png"
sleep 1.2
drag "$d2x0" "$d2y0" "$d2x1" "$d2y1"
sleep 0.35
shot "$out/goodssort-combo.png"
finish
echo "goodssort shots: written to $out"
