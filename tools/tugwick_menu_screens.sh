#!/usr/bin/env bash
# Screenshots of the Tugwick menu and its panels (the shop also with every skin owned), and of a
# level with its pause and share panels, taken in a real window under Xvfb with the mouse, from a
# data folder with coins, a record and a few skins owned or offered (the pictures in docs/). Then
# checks two of them (in .ci/run): the share panel opened from pause hides the pause panel whole,
# and with every skin owned the shop's video button, alone in its row, stands in the middle.
#   tools/tugwick_menu_screens.sh [path/to/pocketduo] [output folder]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
app="${1:-$root/build-test/bin/pocketduo}"
out="${2:-$(mktemp -d)}"
mkdir -p "$out"
CHECK_NAME="menu screens"; SCREEN=540x960x24; TOOLS="Xvfb xdotool import convert python3"
source "$root/tools/xvfb_session.sh" "$app"

data="$out/data"
# A player some way into the game: 1260 coins, level 12 next, the record 1:35, the skins sky,
# sunset and forest owned (forest in use), ocean and desert offered; vibration off.
# seed SKIN [OWNED]: OWNED, a JSON list, the skins owned (default sky, sunset and forest).
seed() {
  rm -rf "$data"
  mkdir -p "$data"
  python3 - "$data/prefs.sqlite" "$1" "${2:-[\"sky\",\"sunset\",\"forest\"]}" <<'EOF'
import json, sqlite3, sys
owned = json.loads(sys.argv[3])
offered = owned + [s for s in ["ocean", "desert"] if s not in owned]  # owned skins are offered too
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID")
rows = [("TUGWICK_COIN", 0, 1260), ("TUGWICK_LAST_LEVEL", 0, 11), ("TUGWICK_VIBRATION", 0, 0),
        ("TUGWICK_FASTEST_RECORD", 2, '"00:01:35"'), ("TUGWICK_USING_SKIN", 2, sys.argv[2]),
        ("TUGWICK_UNLOCKED_THEMES", 2, sys.argv[3]),
        ("TUGWICK_AWOKE_THEMES", 2, json.dumps(offered))]
db.executemany("INSERT OR REPLACE INTO prefs VALUES (?, ?, ?)", rows)
db.commit()
EOF
}

win=""
start() {
  "$app" --scene "$1" --data-dir "$data" >"$out/app.log" 2>&1 &
  app_pid=$!
  wait_window "$out/app.log"
  sleep "$2"
}
stop() {
  kill "$app_pid" 2>/dev/null || true
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
}
# A click at a point of the 1080 x 1920 layout.
click() { xdotool mousemove --window "$win" $(( $1 * width / 1080 )) $(( $2 * height / 1920 )) click 1; sleep "${3:-0.8}"; }
shot() { import -window root "$out/$1.png"; echo "$out/$1.png"; }

seed forest
start MainScene 2.5
shot tugwick-menu
click 230 1560; click 240 894; shot tugwick-shop           # the shop, the offered ocean skin highlighted
click 940 270; click 850 1560; shot tugwick-settings       # the settings
click 540 1280; click 540 1560; shot tugwick-record        # the fastest record
stop

# Every skin owned: the shop's video button alone in its row.
seed forest '["sky","sunset","forest","ocean","sakura","desert","night","glacier","lava"]'
start MainScene 2.5
click 230 1560; shot tugwick-shop-all-owned
stop

seed sunset
start LevelGame 4
shot tugwick-level-skin
click 100 280; shot tugwick-pause                          # the pause panel
click 540 1090; shot tugwick-share                         # asking a friend for help
stop

# The checks, at points of the 540 x 960 window.
rgb() { convert "$1" -format "%[fx:int(255*p{$2,$3}.r)] %[fx:int(255*p{$2,$3}.g)] %[fx:int(255*p{$2,$3}.b)]" info:; }
near() {  # near FILE X Y R G B: within 24 in every channel
  local r g b
  read -r r g b < <(rgb "$1" "$2" "$3")
  [ $(( (r - $4) * (r - $4) < 576 && (g - $5) * (g - $5) < 576 && (b - $6) * (b - $6) < 576 )) = 1 ]
}
fail=0
check() { if eval "$2"; then echo "ok: $1"; else echo "$CHECK_NAME FAILED: $1"; fail=1; fi; }
paper="255 248 231" video="88 86 214"
# Just inside the top of the pause panel: the share panel's own paper, not the dimmed pause panel.
check "the share panel covers the pause panel (at 270,262: $(rgb "$out/tugwick-share.png" 270 262))" \
  "near '$out/tugwick-share.png' 270 262 $paper"
check "the lone video button stands in the middle (at 180,800 and 360,800)" \
  "near '$out/tugwick-shop-all-owned.png' 180 800 $video && near '$out/tugwick-shop-all-owned.png' 360 800 $video"
exit $fail
