#!/usr/bin/env bash
# The back key on every panel of both games, in a real window under Xvfb: one run of the app goes
# from the start panel through Goods Sort (its menu, a tutorial level played to its level-passed
# panel with the mouse, level 2) and Tugwick (its menu, level mode, both challenge levels), and at
# each case of the table below reaches a panel (mouse clicks, or a level ending run by name through
# the debug panel's command file), presses Escape with xdotool and waits for the screen the key
# must lead to. Every screen is told by the colours of its buttons at their places, sampled from
# screenshots of the window. The screenshots before and after each key are kept in the output
# folder.
#   tools/back_key_check.sh [path/to/pocketduo] [output folder]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
app="${1:-$root/build-test/bin/pocketduo}"
out="${2:-$(mktemp -d)}"
points_tool="$(dirname "$app")/goodssort-dialog-shots"
mkdir -p "$out"
CHECK_NAME="back key check"; SCREEN=540x960x24; TOOLS="Xvfb xdotool import convert compare sqlite3"
source "$root/tools/xvfb_session.sh" "$app"
[ -x "$points_tool" ] || { echo "$CHECK_NAME: no goodssort-dialog-shots beside the app"; exit 1; }

# Goods Sort's buttons and the tutorial's two gestures, from its shipped scenes (played headless).
points="$("$points_tool" --points)" || { echo "$CHECK_NAME: the Goods Sort points could not be had"; exit 1; }
point() { awk -v k="$1" '$1 == k { $1 = ""; print }' <<<"$points"; }

# A player with no magic wand (its button opens the purchase panel), one pass short of new goods
# (the tutorial's pass unlocks them), and some way into Tugwick: level 20 (more than ten hooks: the
# pull-out help is offered), 1260 coins, the gift bar one clear short of a new skin.
data="$out/data"
rm -rf "$data"
mkdir -p "$data"
sqlite3 "$data/prefs.sqlite" \
  "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;
   INSERT INTO prefs VALUES ('magicWandAmount', 0, 0), ('productUnlockProgress', 0, 1), ('TUGWICK_LAST_LEVEL', 0, 19), ('TUGWICK_COIN', 0, 1260),
   ('TUGWICK_REWARD_PROGRESS', 1, 0.99);"
commands="$out/commands"
: >"$commands"
"$app" --scene Start --data-dir "$data" --debug-commands "$commands" >"$out/app.log" 2>&1 &
app_pid=$!
wait_window "$out/app.log"

# ---- Screens, told by pixels of the 540 x 960 window ----
probe="$out/probe.png"
shot() { import -window root -crop "${width}x${height}+0+0" +repage "$1"; }
# near X Y R G B: the probe's pixel is within 24 of the colour in every channel.
near() {
  local r g b
  read -r r g b < <(convert "$probe" -format "%[fx:int(255*p{$1,$2}.r)] %[fx:int(255*p{$1,$2}.g)] %[fx:int(255*p{$1,$2}.b)]" info:)
  [ $(( (r - $3) * (r - $3) < 576 && (g - $4) * (g - $4) < 576 && (b - $5) * (b - $5) < 576 )) = 1 ]
}
# Pixels of REGION that differ between the probe and an earlier shot.
differs() { compare -metric AE -fuzz 8% "${probe}[$2]" "${1}[$2]" null: 2>&1 | sed 's/[^0-9.].*//' || echo 0; }
paper="255 248 231" cream="255 244 224"
start() { near 270 500 183 79 22 && near 270 620 53 102 208; }          # the two game buttons
privacy() { near 270 300 255 248 238 && near 270 500 255 248 238; }     # its text box
gs_menu() { near 400 950 61 54 73 && near 270 600 191 82 23; }          # tab bar, level button
gs_menu_dialog() { near 400 950 24 22 29; }                             # the tab bar dimmed
gs_level() { near 30 880 42 130 69; }                                   # the prop bar, not dimmed
gs_pause() { near 270 390 191 82 23 && near 270 460 53 102 208 && near 200 580 122 107 92; }
gs_settings() { near 270 460 42 130 69 && near 200 580 42 130 69; }
gs_purchase() { near 200 580 156 91 0 && near 200 664 112 72 214; }
gs_time_out() { near 270 460 42 130 69 && near 200 580 112 72 214 && near 350 680 53 102 208; }
gs_fail() { near 270 460 $cream && near 200 580 112 72 214 && near 350 680 122 107 92; }
gs_victory() { near 200 580 191 82 23 && near 200 664 53 102 208; }
gs_new_goods() { near 200 580 $cream && near 200 664 191 82 23 && near 340 700 191 82 23; }
gs_label="120x50+85+20"
gs_next_level() { gs_level && [ "$(differs "$out/gs-tutorial.png" "$gs_label")" -gt 40 ]; }  # "Lv.2"
tw_menu() { near 270 480 245 153 27 && near 270 605 232 72 85; }        # level and challenge mode
tw_menu_panel() { near 270 520 $paper && ! near 270 605 232 72 85; }
tw_level() { near 50 140 26 34 53 && near 490 140 26 34 53; }           # pause and shop, not dimmed
tw_challenge() { near 50 140 26 34 53 && near 490 140 91 192 235; }     # pause and restart
tw_challenge2() { tw_challenge && near 75 880 79 163 227; }             # and the freeze button
tw_pause() { near 270 470 87 184 226 && near 270 520 175 82 222 && near 270 600 255 159 28; }
tw_share() { near 270 420 90 200 250 && near 270 640 82 172 97; }
tw_shop() { near 270 380 230 216 191 && near 270 420 181 163 130 && near 270 520 $paper; }
tw_help() { near 270 600 61 190 107 && near 270 560 $paper && near 270 690 167 163 181; }  # use / cancel
tw_fail() { near 270 560 61 190 107 && near 270 600 $paper && near 270 690 167 163 181; }  # moves / restart
tw_challenge_fail() { near 270 600 91 192 235 && near 270 560 $paper && ! near 270 690 167 163 181; }
tw_clear() { near 270 600 61 190 107 && near 270 690 255 159 28; }      # video and take, faded in
tw_cleared() { near 200 690 91 192 235 && ! near 270 600 61 190 107; }  # the coins taken: leads on
tw_gift() { near 200 595 61 190 107 && near 200 670 167 163 181 && near 270 250 $paper; }  # get / lose
tw_label="110x50+85+25"
tw_next_level() { tw_level && [ "$(differs "$out/tw-level.png" "$tw_label")" -gt 150 ]; }  # "关卡 21"

# Takes probe shots until the screen test holds, for 30 s at most (a loaded machine runs the
# sanitizer build slowly); false if it never does.
wait_for() {
  for _ in $(seq 150); do
    kill -0 "$app_pid" 2>/dev/null || { echo "$CHECK_NAME: the app ended"; tail -20 "$out/app.log"; exit 1; }
    shot "$probe"
    eval "$1" && return 0
    sleep 0.1
  done
  return 1
}
need() { wait_for "$1" || { echo "$CHECK_NAME FAILED: $1 never showed"; exit 1; }; }
# The menus' loading screens show after their scene's first frame: a menu seen twice, a second
# apart, is there for good.
menu() { need "$1"; sleep 1; need "$1"; }

# ---- Ways there ----
click() { xdotool mousemove --window "$win" "$1" "$2" click 1; }
at() { click $(point "$1"); }
# A level ending run by name (OPTIONS ACTION) through the debug panel's command file: sent again
# every half second while the app answers that its level is not running yet (still being dealt).
ending() {
  local ran
  for _ in $(seq 40); do
    ran="$(grep -c "debug command: " "$out/app.log" || true)"
    echo "$1" >>"$commands"
    for _ in $(seq 200); do
      [ "$(grep -c "debug command: " "$out/app.log" || true)" -gt "$ran" ] && break
      sleep 0.05
    done
    sleep 0.1
    tac "$out/app.log" | sed '/debug command: /q' | grep -q "level is running" || return 0
    sleep 0.5
  done
  echo "$CHECK_NAME FAILED: $1 found no level running"
  exit 1
}
keep() { shot "$out/$1.png"; }  # a reference for a later screen test

# ---- The cases ----
# The panel | how it is reached (from the screen the case above left) | on screen before Escape |
# on screen after it. "unchanged X": the screen X stays as it was.
cases="$(cat <<'EOF'
start panel, nothing open   | menu start                                                  | start           | unchanged start
privacy                     | click 170 830                                               | privacy         | start
Goods Sort menu: settings   | click 270 500; menu gs_menu; at menu:Settings               | gs_menu_dialog  | gs_menu
Goods Sort menu: gold offer | at menu:AddMoney                                            | gs_menu_dialog  | gs_menu
Goods Sort menu: lives      | at menu:AddHealth                                           | gs_menu_dialog  | gs_menu
Goods Sort menu: more games | at menu:MoreGame                                            | gs_menu_dialog  | gs_menu
tutorial level, nothing open| at level; need gs_level; sleep 1; keep gs-tutorial          | gs_level        | gs_pause
pause (the tutorial's)      | :                                                           | gs_pause        | gs_level
new goods                   | drag $(point drag1); sleep 1.5; drag $(point drag2)         | gs_new_goods    | gs_victory
victory                     | :                                                           | gs_victory      | gs_next_level
pause                       | sleep 1; at level:PauseButton                               | gs_pause        | gs_level
level settings              | at level:SettingButton                                      | gs_settings     | gs_level
purchase                    | at level:Magic                                              | gs_purchase     | gs_level
time-out                    | ending "GoodsSort TimeRunsOut"                              | gs_time_out     | gs_menu
fail                        | menu gs_menu; at level; need gs_level; ending "GoodsSort NoMoveLeft" | gs_fail | gs_menu
Goods Sort menu, nothing open| menu gs_menu                                               | gs_menu         | start
Tugwick menu: shop          | menu start; click 270 620; menu tw_menu; click 115 780      | tw_menu_panel   | tw_menu
Tugwick menu: settings      | click 425 780                                               | tw_menu_panel   | tw_menu
Tugwick menu: record        | click 270 780                                               | tw_menu_panel   | tw_menu
level, nothing open         | click 270 480; need tw_level; sleep 1; keep tw-level        | tw_level        | tw_pause
pause (opened by the key)   | :                                                           | tw_pause        | tw_level
share, over pause           | click 50 140; need tw_pause; click 270 545                  | tw_share        | tw_pause
pause                       | :                                                           | tw_pause        | tw_level
shop                        | click 490 140                                               | tw_shop         | tw_level
pull-out help               | click 465 880                                               | tw_help         | tw_level
fail (rescue: extra moves)  | ending "Tugwick NoMoveLeft"                                 | tw_fail         | tw_level
clear screen: take          | sleep 1; ending "Tugwick PullAllOut"                        | tw_clear        | tw_gift
gift (a new skin)           | :                                                           | tw_gift         | tw_cleared
clear screen: next level    | :                                                           | tw_cleared      | tw_next_level
challenge level 2: freeze   | click 50 140; need tw_pause; click 270 600; menu tw_menu; click 270 605; need tw_challenge; sleep 1; ending "Tugwick PullAllOut"; need tw_challenge2; sleep 1; click 75 880 | tw_help | tw_challenge
challenge: pull-out help    | click 465 880                                               | tw_help         | tw_challenge
challenge: time used up     | ending "Tugwick TimeRunsOut"                                | tw_help         | tw_challenge_fail
challenge fail              | :                                                           | tw_challenge_fail | tw_menu
challenge: moves used up    | menu tw_menu; click 270 605; need tw_challenge; sleep 1; ending "Tugwick PullAllOut"; need tw_challenge2; sleep 1; ending "Tugwick NoMoveLeft" | tw_help | tw_challenge_fail
challenge fail (again)      | :                                                           | tw_challenge_fail | tw_menu
challenge clear: take       | menu tw_menu; click 270 605; need tw_challenge; sleep 1; ending "Tugwick PullAllOut"; need tw_challenge2; sleep 1; ending "Tugwick PullAllOut" | tw_clear | tw_cleared
challenge clear: menu       | :                                                           | tw_cleared      | tw_menu
Tugwick menu, nothing open  | menu tw_menu                                                | tw_menu         | start
EOF
)"

fail=0
n=0
while IFS='|' read -r name how before after; do
  n=$((n + 1))
  name="$(echo $name)"; before="$(echo $before)"; after="$(echo $after)"
  tag="$(printf '%02d' "$n")"
  since=$SECONDS
  eval "$how"
  if ! wait_for "$before"; then
    echo "$CHECK_NAME FAILED: $name: never reached ($before not on screen; $out/probe.png)"
    exit 1
  fi
  cp "$probe" "$out/$tag-before.png"
  xdotool key --window "$win" Escape
  case "$after" in
    unchanged*)
      sleep 1.5
      shot "$probe"
      changed="$(differs "$out/$tag-before.png" "${width}x${height}+0+0")"
      if eval "${after#unchanged }" && [ "${changed%%.*}" -lt 2000 ]; then ok=1; else ok=0; fi ;;
    *) if wait_for "$after"; then ok=1; else ok=0; fi ;;
  esac
  cp "$probe" "$out/$tag-after.png"
  if [ $ok = 1 ]; then
    echo "ok: $name: Escape → $after ($((SECONDS - since)) s)"
  else
    echo "$CHECK_NAME FAILED: $name: after Escape no $after ($out/$tag-after.png)"
    exit 1
  fi
done <<<"$cases"

kill -TERM "$app_pid"  # SDL turns it into a quit request
status=0
wait "$app_pid" || status=$?
app_pid=""
[ $status -eq 0 ] || { echo "$CHECK_NAME FAILED: the app quit with $status"; fail=1; }
echo "back key check: $n cases, screenshots in $out"
exit $fail
