#!/usr/bin/env bash
# Every button of one screen per game clicks, and the back key closes what it opened: in a real
# window under Xvfb with SDL's disk audio, each button of the Goods Sort menu and of the Tugwick
# menu is clicked with the mouse (Escape closes the dialog it opens, and the window shows the
# menu again), and each recording must hold the game's click clip at least once per button.
#   tools/click_check.sh [path/to/pocketduo] [output folder]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
app="${1:-$root/build-test/bin/pocketduo}"
out="${2:-$(mktemp -d)}"
match="$(dirname "$app")/sound_match"
points="$(dirname "$app")/goodssort-dialog-shots"
sounds="$(dirname "$app")/../generated/Sounds"
mkdir -p "$out"
CHECK_NAME="click check"; SCREEN=540x960x24; TOOLS="Xvfb xdotool import compare convert"
source "$root/tools/xvfb_session.sh" "$app"
[ -x "$match" ] || { echo "click check: no sound_match beside the app"; exit 1; }
[ -x "$points" ] || { echo "click check: no goodssort-dialog-shots beside the app"; exit 1; }
export SDL_AUDIODRIVER=disk
rate=48000
fail=0
check() { if ! eval "$2"; then echo "click check FAILED: $1"; fail=1; else echo "ok: $1"; fi; }
shot() { import -window root -crop "${width}x${height}+0+0" +repage "$out/$1.png"; }
# Pixels that differ between two shots (8% fuzz).
differs() { compare -metric AE -fuzz 8% "$out/$1.png" "$out/$2.png" null: 2>&1 | cut -d' ' -f1 || true; }
click() { xdotool mousemove --window "$win" $(($1 * width / 540)) $(($2 * height / 960)) click 1; sleep "${3:-0.9}"; }
back() { xdotool key --window "$win" Escape; sleep 0.9; }

run() { # run NAME SCENE: starts the app on SCENE recording into NAME.raw
  rm -rf "$out/data"
  SDL_DISKAUDIOFILE="$out/$1.raw" "$app" --scene "$2" --data-dir "$out/data" >"$out/$1.log" 2>&1 &
  app_pid=$!
  wait_window "$out/$1.log"
}
stop() { kill "$app_pid" 2>/dev/null || true; wait "$app_pid" 2>/dev/null || true; app_pid=""; }

# ---- Goods Sort's menu: each button that keeps the menu on screen ----
mapfile -t buttons < <("$points" --points | awk '$1 ~ /^menu:/ { print $2, $3, substr($1, 6) }')
run goodssort Main
# The loading screen covers the menu until the tables are in; then the menu's tab bar shows (seen
# twice, a second apart: the scene's first frame shows the menu before the loading screen).
menu_shown() {
  for _ in $(seq 120); do
    shot probe
    [ "$(convert "$out/probe.png" -format '%[fx:p{400,950}.r<0.35&&p{400,950}.b>0.2?1:0]' info:)" = 1 ] && return 0
    sleep 0.25
  done
  return 1
}
menu_shown && sleep 1 && menu_shown || { echo "click check FAILED: the Goods Sort menu never showed"; exit 1; }
sleep 0.5
shot gs-menu
for b in "${buttons[@]}"; do
  read -r x y name <<<"$b"
  click "$x" "$y"
  shot "gs-$name"
  case "$name" in *Tab) continue ;; esac  # a page, not a dialog: Escape would go home
  back
  shot "gs-$name-back"
done
stop
for b in "${buttons[@]}"; do
  read -r _ _ name <<<"$b"
  case "$name" in
    RankTab) check "Goods Sort: $name turns the page" "[ \$(differs gs-menu gs-$name) -gt 5000 ]" ;;
    HomeTab) check "Goods Sort: $name turns the page back" "[ \$(differs gs-menu gs-$name) -lt 3000 ]" ;;
    *) check "Goods Sort: $name opens its dialog and Escape closes it" \
         "[ \$(differs gs-menu gs-$name) -gt 5000 ] && [ \$(differs gs-menu gs-$name-back) -lt 3000 ]" ;;
  esac
done
"$match" --min 0.4 --times "${#buttons[@]}" "$out/goodssort.raw" "$rate" "$sounds/ClickButton.wav" || fail=1

# ---- Tugwick's menu: the shop, the record and the settings (points of its 1080 x 1920 layout) ----
run tugwick MainScene
sleep 8  # its loading bar, then the menu
shot tw-menu
for b in "230 1560 shop" "540 1560 record" "850 1560 settings"; do
  read -r x y name <<<"$b"
  click $((x / 2)) $((y / 2))
  shot "tw-$name"
  back
  shot "tw-$name-back"
  check "Tugwick: $name opens and Escape closes it" \
    "[ \$(differs tw-menu tw-$name) -gt 5000 ] && [ \$(differs tw-menu tw-$name-back) -lt 3000 ]"
done
stop
"$match" --min 0.4 --times 3 "$out/tugwick.raw" "$rate" "$sounds/CliCk.wav" || fail=1

if [ "$fail" = 0 ]; then echo "click check: ok"; else echo "click check FAILED"; fi
exit "$fail"
