#!/usr/bin/env bash
# Screenshots of the Goods Sort level in a real 540 x 960 window, reached from the start panel as a
# player would: the tutorial hand mid-gesture, and the stars flying to the counter after the first
# tutorial drag (made with the mouse).
#   tools/goodssort_shots.sh [path/to/pocketduo] [output folder, default docs/]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
app="${1:-$root/build-test/bin/pocketduo}"
out="${2:-$root/docs}"
work="$(mktemp -d)"
CHECK_NAME="goodssort shots"; SCREEN=540x960x24; TOOLS="Xvfb xdotool import convert"
source "$root/tools/xvfb_session.sh" "$app"

# Starts the app in a fresh data folder; sets win.
start() {
  rm -rf "$work/data"
  "$app" --data-dir "$work/data" --screenshot "$work/end.png" --after 60 >"$work/app.log" 2>&1 &
  app_pid=$!
  win=""
  for _ in $(seq 100); do
    win="$(xdotool search --name "^Pocket Duo$" 2>/dev/null | head -1 || true)"
    [ -n "$win" ] && break
    sleep 0.1
  done
  [ -n "$win" ] || { echo "goodssort shots: no window appeared"; cat "$work/app.log"; exit 1; }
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
# Start panel -> "货架整理" -> "开始游戏" (once the loading screen is gone) -> level 1 shown.
enter_level() {
  sleep 3; click 270 500; sleep 7; click 270 508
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

# The tutorial's slots in the window (the camera frames the three shelves).
bottom3="349 724"; bottom2="270 724"; top2="270 301"; middle1="191 512"

start
enter_level
sleep 2.3  # a second's wait, then the hand is on its way
shot "$out/goodssort-tutorial-hand.png"
drag $bottom3 $top2
sleep 0.3
shot "$out/goodssort-stars.png"
finish
echo "goodssort shots: written to $out"
