#!/usr/bin/env bash
# Plays the Goods Sort tutorial in a real window under Xvfb with real mouse input: opens "Main",
# presses the level button, follows the tutorial hand's two gestures with mouse drags, sees the
# level-passed panel, presses its next button and sees level 2 built.
#   tools/goodssort_window_check.sh [path/to/pocketduo] [path/to/goodssort-dialog-shots] [output folder]
# The points to press come from the shipped scenes (goodssort-dialog-shots --points, headless), so the
# check follows the tutorial hand wherever the board is laid out.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
app="${1:-$root/build-test/bin/pocketduo}"
shots="${2:-$root/build-test/bin/goodssort-dialog-shots}"
out="${3:-$(mktemp -d)}"
mkdir -p "$out"
CHECK_NAME="goodssort window check"; SCREEN=1024x1024x24; TOOLS="Xvfb xdotool convert compare sqlite3"
source "$root/tools/xvfb_session.sh" "$app"
[ -x "$shots" ] || { echo "$CHECK_NAME: no points tool at $shots"; exit 1; }

points="$("$shots" --points)" || { echo "$CHECK_NAME: the tutorial could not be played headless"; exit 1; }
point() { awk -v k="$1" '$1 == k { $1 = ""; print }' <<<"$points"; }
read -r level_x level_y <<<"$(point level)"
read -r d1x0 d1y0 d1x1 d1y1 <<<"$(point drag1)"
read -r d2x0 d2y0 d2x1 d2y1 <<<"$(point drag2)"
read -r next_x next_y <<<"$(point next)"
read -r lx0 ly0 lx1 ly1 <<<"$(point levellabel)"

data="$out/data"
rm -rf "$data"
mkdir -p "$data"
"$app" --scene Main --data-dir "$data" >"$out/app.log" 2>&1 &
app_pid=$!
wait_window "$out/app.log"
xdotool windowfocus --sync "$win" 2>/dev/null || true
sx() { echo $(( $1 * width / 540 )); }
sy() { echo $(( $1 * height / 960 )); }

# F12 saves a screenshot into the data folder: take NAME TRIES waits up to TRIES x 0.1 s for it and
# moves it to $out/NAME.png; false when none came.
take() {
  local before after
  before="$(find "$data" -name 'screenshot-*.png' | wc -l)"
  xdotool key --window "$win" F12
  for _ in $(seq "$2"); do
    after="$(find "$data" -name 'screenshot-*.png' | wc -l)"
    if [ "$after" -gt "$before" ]; then
      sleep 0.2  # written to the end
      mv "$(ls -t "$data"/screenshot-*.png | head -1)" "$out/$1.png"
      return 0
    fi
    sleep 0.1
  done
  return 1
}
shot() { take "$1" 50 || { echo "$CHECK_NAME FAILED: F12 saved no screenshot for $1"; exit 1; }; }
press() { xdotool mousemove --window "$win" "$(sx "$1")" "$(sy "$2")" click 1; }
# A finger down on a good and lifted over the target slot (points of the 540 x 960 layout).
drag_good() { drag "$(sx "$1")" "$(sy "$2")" "$(sx "$3")" "$(sy "$4")"; }

# Takes probe shots until TEST (an fx expression over the shot) holds, for 30 s at most (a loaded
# machine runs the sanitizer build slowly):
# wait_for WHAT TEST.
wait_for() {
  for _ in $(seq 120); do
    take probe 20 && [ "$(convert "$out/probe.png" -format "%[fx:($2)?1:0]" info: 2>/dev/null)" = 1 ] && return 0
    sleep 0.25
  done
  echo "$CHECK_NAME FAILED: $1"
  exit 1
}
# The loading screen covers the menu until the tables are in; then the menu's tab bar shows. The
# scene's first frame shows the menu before its loading screen covers it: seen twice, a second
# apart, it is the menu for good.
menu_test="p{$(sx 400),$(sy 950)}.r<0.35&&p{$(sx 400),$(sy 950)}.b>0.2"
wait_for "the menu never showed from behind the loading screen" "$menu_test"
sleep 1
wait_for "the menu never showed from behind the loading screen" "$menu_test"
shot menu
press "$level_x" "$level_y"
# The level's prop bar (green) stands where the menu's home tab (orange) was.
wait_for "level 1 never showed" "p{$(sx 30),$(sy 880)}.g>0.42&&p{$(sx 30),$(sy 880)}.r<0.3"
sleep 1  # the tutorial's shelves are dealt
shot level1
drag_good "$d1x0" "$d1y0" "$d1x1" "$d1y1"
sleep 1.5
drag_good "$d2x0" "$d2y0" "$d2x1" "$d2y1"
sleep 2.5  # the last triple's removal, then the panel's entrance
shot victory
press "$next_x" "$next_y"
wait_for "level 2 never showed" "p{$(sx 30),$(sy 880)}.g>0.42&&p{$(sx 30),$(sy 880)}.r<0.3"
sleep 1
shot level2
kill "$app_pid" 2>/dev/null || true  # the store is locked while the app runs
wait "$app_pid" 2>/dev/null || true
app_pid=""

fail=0
check() { if ! eval "$2"; then echo "$CHECK_NAME FAILED: $1"; fail=1; else echo "ok: $1"; fi; }
pixels() { convert "$1" -crop "$2" +repage -fuzz "$4" -fill black -opaque "$3" -fill white +opaque black -format "%[fx:int((1-mean)*w*h)]" info: 2>/dev/null || echo 0; }
box="$(sx 300)x$(sy 160)+$(sx 120)+$(sy 300)"            # the middle of a dialog's box
board="$(sx 540)x$(sy 560)+0+$(sy 180)"                  # the shelves
button="$(sx 60)x$(sy 30)+$(sx $((next_x - 30)))+$(sy $((next_y - 15)))"
check "the window is $width x $height" "[ $width -gt 100 ] && [ $height -gt 100 ]"
check "level 1 opened from the menu (no dialog over it)" "[ \$(pixels '$out/level1.png' '$box' '#FFF4E0' 6%) -lt 2000 ]"
check "the level-passed panel is shown" "[ \$(pixels '$out/victory.png' '$box' '#FFF4E0' 6%) -gt 8000 ]"
check "its next button is drawn where it was pressed" "[ \$(pixels '$out/victory.png' '$button' '#BF5217' 10%) -gt 600 ]"
check "the panel is gone after next" "[ \$(pixels '$out/level2.png' '$box' '#FFF4E0' 6%) -lt 2000 ]"
changed="$(compare -metric AE -fuzz 8% "$out/level1.png[$board]" "$out/level2.png[$board]" null: 2>&1 || true)"
check "a new board stands where the tutorial's stood ($changed pixels)" "[ \${changed%%.*} -gt 5000 ]"
label="$(sx $((lx1 - lx0)))x$(sy $((ly1 - ly0)))+$(sx "$lx0")+$(sy "$ly0")"  # the level label's box
check "a level label is drawn on level 2" "[ \$(pixels '$out/level2.png' '$label' '#FFFFFF' 12%) -gt 150 ]"
relabelled="$(compare -metric AE -fuzz 8% "$out/level1.png[$label]" "$out/level2.png[$label]" null: 2>&1 || true)"
check "the level label changed from level 1's ($relabelled pixels)" "[ \${relabelled%%.*} -gt 40 ]"
check "level 2 was dealt" "grep -q 'Lv.2 货物已摆好' '$out/app.log'"
starts="$(grep -c "StartCalculateLevelTime" "$out/app.log" || true)"
check "two levels were started ($starts)" "[ $starts -eq 2 ]"
stored="$(sqlite3 "$data/prefs.sqlite" "SELECT value FROM prefs WHERE key = 'level'" 2>/dev/null || true)"
check "the tutorial's pass was stored (level $stored to play)" "[ '$stored' = 2 ]"
echo "screenshots: $out/menu.png $out/level1.png $out/victory.png $out/level2.png"
exit $fail
