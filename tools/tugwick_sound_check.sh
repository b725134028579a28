#!/usr/bin/env bash
# Sound heard in Tugwick, recorded through SDL's disk audio driver under Xvfb: the menu
# ("MainScene") must not be silent, and a level played by the automatic player through its clear
# screen, with the music switched off, must sound its own clips: the rising note of a pull, a
# hook leaving, the win, the needle's ticks, the take button and the coins landing. No sample of
# either recording may reach full scale (sound_match fails on one).
#   tools/tugwick_sound_check.sh [path/to/pocketduo] [output folder]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
app="${1:-$root/build-test/bin/pocketduo}"
out="${2:-$(mktemp -d)}"
match="$(dirname "$app")/sound_match"
sounds="$(dirname "$app")/../generated/Sounds"  # synthesised at build time
mkdir -p "$out"
CHECK_NAME="tugwick sound check"; SCREEN=540x960x24; TOOLS="Xvfb python3"
export SDL_AUDIODRIVER=disk
source "$root/tools/xvfb_session.sh" "$app"
[ -x "$match" ] || { echo "$CHECK_NAME: no sound_match beside the app"; exit 1; }
rate=48000  # the rate the app asks the device for

# The menu and its music.
rm -rf "$out/menu-data" "$out/menu.raw"
SDL_DISKAUDIOFILE="$out/menu.raw" "$app" --scene MainScene --data-dir "$out/menu-data" --screenshot "$out/menu.png" \
  --after 4 >"$out/menu.log" 2>&1 || { echo "$CHECK_NAME: the app failed"; cat "$out/menu.log"; exit 1; }

# A level, the music switched off so that only the level's own sounds are heard.
rm -rf "$out/level-data" "$out/level.raw"
mkdir -p "$out/level-data"
python3 - "$out/level-data/prefs.sqlite" <<'EOF'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID")
db.execute("INSERT OR REPLACE INTO prefs VALUES ('TUGWICK_MUSIC', 0, 0)")
db.commit()
EOF
SDL_DISKAUDIOFILE="$out/level.raw" "$app" --autoplay tugwick --levels 1 --data-dir "$out/level-data" \
  >"$out/level.log" 2>&1 || { echo "$CHECK_NAME: the automatic player failed"; cat "$out/level.log"; exit 1; }

fail=0
"$match" "$out/menu.raw" "$rate" || fail=1
# Sounds that play alone: the win, the needle's ticks, the take button.
"$match" "$out/level.raw" "$rate" "$sounds/LeveL_win.wav" "$sounds/Needle_tick.wav" "$sounds/Upgrade.wav" || fail=1
# Sounds that play over others (a press sounds its click with its note, a hook leaves while the
# next is pressed) match less closely; music alone matches them under 0.2.
"$match" --min 0.3 "$out/level.raw" "$rate" "$sounds/Gloken_01.wav" "$sounds/Jelly_pop.wav" || fail=1
# The coins land 0.01 s apart, a chime every 0.06 s at most, one over the last: 0.39 to 0.61 in
# runs so far.
"$match" --min 0.22 "$out/level.raw" "$rate" "$sounds/Coin_collect.wav" || fail=1
if [ "$fail" = 0 ]; then echo "$CHECK_NAME: ok"; else echo "$CHECK_NAME FAILED"; fi
exit "$fail"
