#!/usr/bin/env bash
# Plays into a Tugwick level in a real window under Xvfb with the mouse (start panel, then level
# mode), opens the debug panel with F1, moves the window from its centred place into the screen's
# corner, clicks the panel's NextLevel and ToLevel50 buttons, closes it with F1 and checks that
# each click ran its own action (the panel's presses follow the moved window) and that the level
# screen's level number changed;
# also that the panel showed over the dimmed level, that a click on the game behind it did
# nothing, and that the app quits cleanly. Screenshots are taken of the window.
#   tools/debug_panel_check.sh [path/to/pocketduo] [output folder]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
app="${1:-$root/build-test/bin/pocketduo}"
out="${2:-$(mktemp -d)}"
mkdir -p "$out"
CHECK_NAME="debug panel check"; SCREEN=1024x1024x24; TOOLS="Xvfb xdotool import convert compare"
source "$root/tools/xvfb_session.sh" "$app"

rm -rf "$out/data"
"$app" --data-dir "$out/data" >"$out/app.log" 2>&1 &
app_pid=$!
wait_window "$out/app.log"

shot() { import -window "$win" "$1"; }
rgb() { convert "$1" -format "%[fx:int(255*p{$2,$3}.r)] %[fx:int(255*p{$2,$3}.g)] %[fx:int(255*p{$2,$3}.b)]" info:; }
# near FILE X Y R G B: the pixel is within 24 of the colour in every channel.
near() {
  local r g b
  read -r r g b < <(rgb "$1" "$2" "$3")
  [ $(( (r - $4) * (r - $4) < 576 && (g - $5) * (g - $5) < 576 && (b - $6) * (b - $6) < 576 )) = 1 ]
}
# wait_for WHAT X Y R G B [NOT]: screenshots until the pixel has (or, with NOT, has lost) the colour.
wait_for() {
  local what="$1" x="$2" y="$3" r="$4" g="$5" b="$6" negate="${7:-}"
  for _ in $(seq 120); do
    kill -0 "$app_pid" 2>/dev/null || { echo "$CHECK_NAME: the app ended while waiting for $what"; cat "$out/app.log"; exit 1; }
    shot "$out/wait.png"
    if [ -n "$negate" ]; then ! near "$out/wait.png" "$x" "$y" "$r" "$g" "$b" && return 0
    else near "$out/wait.png" "$x" "$y" "$r" "$g" "$b" && return 0; fi
    sleep 0.25
  done
  echo "$CHECK_NAME FAILED: no $what (pixel $x,$y is $(rgb "$out/wait.png" "$x" "$y"))"
  exit 1
}
# Moves first and clicks a moment later: the panel's widgets take a click on what was under the
# pointer in the frame before.
click() { xdotool mousemove --window "$win" "$1" "$2"; sleep 0.3; xdotool click 1; }

xdotool windowfocus --sync "$win" 2>/dev/null || true
# The layout of the 540 x 960 window: the start panel's Tugwick button, the menu's level-mode
# button, the level screen's head-up bar and restart button, the panel's title bar and buttons.
wait_for "start panel" 100 620 53 102 208
click 270 620
wait_for "Tugwick menu" 130 480 255 159 28
click 270 480
wait_for "level screen" 40 890 91 192 235
sleep 1.5  # the level flies in and takes input
shot "$out/level-before.png"

xdotool key --window "$win" F1
wait_for "debug panel" 300 185 17 17 19
# The window moved while the panel is open: its presses must land where they are in the window.
# Into the corner, where SDL takes no note of a first move (it compares each window position it
# hears with the last, which starts at 0,0): the screen's pointer less the window's position as
# SDL knows it is then (242, 32) off, and ToLevel50 would run LastLevel.
xdotool windowmove "$win" 0 0
sleep 0.5
shot "$out/panel.png"
# The panel is modal: a click on the dimmed restart button below it must not reach the game
# (a restart would show the loading screen, with its progress bar, at once).
click 85 890
sleep 0.3
shot "$out/panel-click.png"
click 396 275  # NextLevel
for _ in $(seq 40); do grep -q "SROptions.NextLevel" "$out/app.log" && break; sleep 0.1; done
click 396 313  # ToLevel50
for _ in $(seq 40); do grep -q "SROptions.ToLevel: stored level 49" "$out/app.log" && break; sleep 0.1; done
xdotool key --window "$win" F1
wait_for "closed panel" 300 185 17 17 19 NOT
wait_for "next level's screen" 40 890 91 192 235
sleep 1.5
shot "$out/level-after.png"

kill -TERM "$app_pid"  # SDL turns it into a quit request
status=0
wait "$app_pid" || status=$?
app_pid=""

fail=0
check() { if eval "$2"; then echo "ok: $1"; else echo "$CHECK_NAME FAILED: $1"; fail=1; fi; }
label="110x50+85+25"  # the level screen's "关卡 N"
changed="$(compare -metric AE -fuzz 10% "$out/level-before.png[$label]" "$out/level-after.png[$label]" null: 2>&1 || true)"
check "the panel's title bar, body and NextLevel button are drawn" \
  "near '$out/panel.png' 300 122 41 74 122 && near '$out/panel.png' 300 185 17 17 19 && near '$out/panel.png' 40 275 36 71 112"
check "the level behind the open panel is dimmed" \
  "near '$out/level-before.png' 40 890 91 192 235 && ! near '$out/panel.png' 40 890 91 192 235"
below="540x320+0+630"  # the dimmed game under the panel, with the restart button
behind="$(compare -metric AE -fuzz 8% "$out/panel.png[$below]" "$out/panel-click.png[$below]" null: 2>&1 || true)"
check "a click on the game behind the open panel did nothing ($behind pixels changed)" "[ \${behind%%.*} -lt 300 ]"
check "the clicks ran SROptions.NextLevel and SROptions.ToLevel50 in the moved window" \
  "grep -q 'SROptions.NextLevel' '$out/app.log' && grep -q 'SROptions.ToLevel: stored level 49' '$out/app.log'"
check "no click ran another action" "[ \$(grep -c 'SROptions\.' '$out/app.log') = 2 ]"
check "the level number changed ($changed pixels of the label)" "[ \${changed%%.*} -gt 150 ]"
check "the rest of the head-up bar stayed" "near '$out/level-after.png' 270 10 33 44 78"
check "the app quit cleanly (status $status)" "[ $status -eq 0 ]"
echo "screenshots: $out/level-before.png $out/panel.png $out/level-after.png"
exit $fail
