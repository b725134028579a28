#!/usr/bin/env bash
# Screenshots of the Goods Sort level in a real 540 x 960 window, reached from the start panel as a
# player would: the tutorial hand mid-gesture, and a combo label with stars flying to the counter
# after the two tutorial drags made with the mouse.
#   tools/goodssort_shots.sh [path/to/pocketduo] [output folder, default docs/]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
app="${1:-$root/build-test/bin/pocketduo}"
out="${2:-$root/docs}"
work="$(mktemp -d)"
CHECK_NAME="goodssort shots"; SCREEN=540x960x24; TOOLS="Xvfb xdotool"
source "$root/tools/xvfb_session.sh" "$app"

# Starts the app in a fresh data folder, saving a screenshot after $2 seconds; sets win.
start() {
  rm -rf "$work/data"
  "$app" --data-dir "$work/data" --screenshot "$1" --after "$2" >"$work/app.log" 2>&1 &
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
# Start panel -> "货架整理" -> "开始游戏" -> level 1.
enter_level() { sleep 3; click 270 500; sleep 7; click 270 508; }  # after the loading screen
finish() { wait "$app_pid" || { echo "goodssort shots: the app failed"; cat "$work/app.log"; exit 1; }; app_pid=""; }

# The tutorial's slots in the window (the camera frames the three shelves).
bottom3="349 724"; bottom2="270 724"; top2="270 301"; middle1="191 512"

start "$out/goodssort-tutorial-hand.png" 12.9
enter_level
finish

start "$out/goodssort-combo-stars.png" 13.9
enter_level
sleep 2.6
drag $bottom3 $top2
sleep 0.4
drag $bottom2 $middle1
finish
echo "goodssort shots: written to $out"
