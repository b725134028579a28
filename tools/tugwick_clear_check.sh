#!/usr/bin/env bash
# Plays a Tugwick level in a real window under Xvfb up to its clear screen (the automatic player,
# told to leave the clear screen alone), then works the clear screen with xdotool like a player:
# checks that the needle sweeps, presses the take button while it moves, checks that the coins
# are paid into the counter and the next-level button shows, presses it and checks the next level
# is there; then goes home through the pause panel and checks that the menu's coin counter shows
# the coins (against the counter of a menu opened with none).
#   tools/tugwick_clear_check.sh [path/to/pocketduo] [output folder]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
app="${1:-$root/build-test/bin/pocketduo}"
out="${2:-$(mktemp -d)}"
mkdir -p "$out"
CHECK_NAME="tugwick clear check"; SCREEN=540x960x24; TOOLS="Xvfb xdotool convert compare import"
source "$root/tools/xvfb_session.sh" "$app"

# The menu with no coins, for its counter.
"$app" --scene MainScene --data-dir "$out/fresh" --screenshot "$out/menu-none.png" --after 3 >"$out/fresh.log" 2>&1 ||
  { echo "$CHECK_NAME: the menu did not open"; cat "$out/fresh.log"; exit 1; }
rm -rf "$out/data"
"$app" --autoplay tugwick --levels 1 --stop-at-clear --data-dir "$out/data" >"$out/app.log" 2>&1 &
app_pid=$!
wait_window "$out/app.log"

shot() { import -window root "$1"; }
# Points and regions of the 540 x 960 layout, scaled to the window.
px() { echo $(( $1 * width / 540 )); }
py() { echo $(( $1 * height / 960 )); }
region() { echo "$(px "$3")x$(py "$4")+$(px "$1")+$(py "$2")"; }
# near FILE X Y R G B: the pixel is within 24 of the colour in every channel.
near() {
  local x y r g b
  x=$(px "$2"); y=$(py "$3")
  read -r r g b < <(convert "$1" -format "%[fx:int(255*p{$x,$y}.r)] %[fx:int(255*p{$x,$y}.g)] %[fx:int(255*p{$x,$y}.b)]\n" info:)
  [ $(( (r - $4) * (r - $4) < 576 && (g - $5) * (g - $5) < 576 && (b - $6) * (b - $6) < 576 )) = 1 ]
}
pixels() { convert "$1" -crop "$2" +repage -fuzz "$4" -fill black -opaque "$3" -fill white +opaque black -format "%[fx:int((1-mean)*w*h)]" info: 2>/dev/null || echo 0; }
changed() { compare -metric AE -fuzz 8% "$1[$3]" "$2[$3]" null: 2>&1 | sed 's/[^0-9.].*//' || echo 0; }
clear_shown() { near "$1" 80 560 255 248 231 && near "$1" 270 389 58 46 95; }  # panel face, bar's edge
fail=0
check() { if eval "$2"; then echo "ok: $1"; else echo "$CHECK_NAME FAILED: $1"; fail=1; fi; }

# The player plays the level; wait for its clear screen (the panel face and the bonus bar).
shown=0
for _ in $(seq 240); do
  shot "$out/clear.png"
  if clear_shown "$out/clear.png"; then shown=1; break; fi
  sleep 0.25
done
[ $shown = 1 ] || { echo "$CHECK_NAME: the clear screen never showed"; cat "$out/app.log"; exit 1; }
sleep 2.2  # the panel has grown, its buttons have faded in and the confetti has settled
needle="$(region 60 350 420 110)"  # the bar with the needle above it
# Pairs of shots 0.35 s apart until one shows the needle moving (it slows at each end of its sweep,
# and a loaded machine draws fewer frames): 4 s at most.
for _ in $(seq 8); do
  shot "$out/needle-a.png"; sleep 0.35; shot "$out/needle-b.png"
  moved="$(changed "$out/needle-a.png" "$out/needle-b.png" "$needle")"
  [ "${moved%%.*}" -gt 150 ] && break
done
check "the needle sweeps over the bar ($moved pixels changed)" "[ \${moved%%.*} -gt 150 ]"

counter="$(region 366 206 128 48)"
# Press the take button (the orange "领取" under the green video button) while the needle moves.
xdotool mousemove --window "$win" "$(px 270)" "$(py 695)" click 1
# Before the coins set off (0.7 s after the press) and fly across the bar.
sleep 0.1; shot "$out/taken.png"; sleep 0.3; shot "$out/taken-b.png"
still="$(changed "$out/taken.png" "$out/taken-b.png" "$needle")"
check "the press stops the needle ($still pixels changed)" "[ \${still%%.*} -lt 60 ]"
sleep 2.5
shot "$out/paid.png"
paid="$(changed "$out/needle-a.png" "$out/paid.png" "$counter")"
check "the coins landed in the counter ($paid pixels changed)" "[ \${paid%%.*} -gt 80 ]"
gold="$(pixels "$out/paid.png" "$(region 150 460 240 70)" '#E8A317' 12%)"
check "the amount paid is shown ($gold gold pixels)" "[ $gold -gt 300 ]"
check "the next-level button shows" "near '$out/paid.png' 200 690 91 192 235"
check "the take buttons are gone" "! near '$out/paid.png' 200 610 61 190 107"

# The next level.
xdotool mousemove --window "$win" "$(px 200)" "$(py 690)" click 1
sleep 3
shot "$out/next.png"
check "the clear screen closed and the next level is up (its bar and restart button)" \
  "! clear_shown '$out/next.png' && near '$out/next.png' 20 20 34 46 79 && near '$out/next.png' 75 880 91 192 235"

# Home: the pause button, then the pause panel's "返回主页"; the menu's counter shows the coins.
xdotool mousemove --window "$win" "$(px 50)" "$(py 140)" click 1
sleep 1
xdotool mousemove --window "$win" "$(px 270)" "$(py 627)" click 1
sleep 3
shot "$out/menu.png"
menu_counter="$(region 425 26 95 44)"  # the amount's digits, right of the coin picture
none="$(pixels "$out/menu-none.png" "$menu_counter" '#FFE066' 15%)"
ink="$(pixels "$out/menu.png" "$menu_counter" '#FFE066' 15%)"
check "the menu's counter shows the coins taken (digits' pixels: $none with none, $ink now)" \
  "[ $none -gt 20 ] && [ $ink -gt \$(( none * 3 / 2 )) ]"
echo "screenshots: $out"
exit $fail
