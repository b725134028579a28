#!/usr/bin/env bash
# Sound heard: records the app's sound output with SDL's disk audio driver, first the Goods Sort
# main menu with its play button clicked, then levels played by the automatic player in a real
# window, and fails on silence, on a sample at full scale or when the level's recording lacks the
# drop and clear clips.
#   tools/sound_check.sh [path/to/pocketduo] [output folder]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
app="${1:-$root/build-test/bin/pocketduo}"
out="${2:-$(mktemp -d)}"
match="$(dirname "$app")/sound_match"
points="$(dirname "$app")/goodssort-dialog-shots"  # where the menu's level button is drawn
sounds="$(dirname "$app")/../generated/Sounds"  # synthesised at build time
mkdir -p "$out"
CHECK_NAME="sound check"; SCREEN=540x960x24; TOOLS="Xvfb xdotool import convert"
source "$root/tools/xvfb_session.sh" "$app"
[ -x "$match" ] || { echo "sound check: no sound_match beside the app"; exit 1; }
[ -x "$points" ] || { echo "sound check: no goodssort-dialog-shots beside the app"; exit 1; }
export SDL_AUDIODRIVER=disk
rate=48000  # the rate the app asks the device for

# The main menu: its play button clicked once the loading screen has gone (the click, then the
# level's music).
rm -rf "$out/data"
SDL_DISKAUDIOFILE="$out/menu.raw" "$app" --scene Main --data-dir "$out/data" --screenshot "$out/menu.png" --after 8 \
  >"$out/menu.log" 2>&1 &
app_pid=$!
wait_window "$out/menu.log"
# The loading screen covers the menu until the tables are in; then the menu's purple tab bar shows
# (not the black of a window not yet drawn). The scene's first frame shows the menu before the
# loading screen covers it: seen twice, a second apart, it is the menu for good.
menu_shown() {
  for _ in $(seq 60); do
    import -window root "$out/probe.png" 2>/dev/null &&
      [ "$(convert "$out/probe.png" -format '%[fx:p{400,950}.r<0.35&&p{400,950}.b>0.2?1:0]' info: 2>/dev/null)" = 1 ] && return 0
    sleep 0.25
  done
  return 1
}
menu_shown && sleep 1 && menu_shown || echo "sound check: the menu did not show from behind the loading screen"
# The level button where the shipped menu draws it (in a 540 x 960 window).
read -r level_x level_y < <("$points" --points | awk '$1 == "level" { print $2, $3 }')
xdotool mousemove --window "$win" $((level_x * width / 540)) $((level_y * height / 960)) click 1
wait "$app_pid" || { echo "sound check: the app failed"; cat "$out/menu.log"; exit 1; }
app_pid=""

# A level being played: the automatic player in a real window.
SDL_DISKAUDIOFILE="$out/level.raw" "$app" --autoplay goodssort --levels 2 >"$out/level.log" 2>&1 ||
  { echo "sound check: the automatic player failed"; cat "$out/level.log"; exit 1; }

fail=0
# The level's music starts with the click, so the click stands out less.
"$match" --min 0.35 "$out/menu.raw" "$rate" "$sounds/ClickButton.wav" || fail=1
"$match" "$out/level.raw" "$rate" "$sounds/DragEnd.wav" "$sounds/Combo_1.wav" || fail=1
if [ "$fail" = 0 ]; then echo "sound check: ok"; else echo "sound check FAILED"; fi
exit "$fail"
