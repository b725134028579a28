#!/usr/bin/env bash
# Opens the Tugwick menu in a real window under Xvfb, opens the skin shop with the mouse, earns
# coins with the video button (the stub ad player grants at once), unlocks a random skin and
# checks the screenshots: the check mark leaves the default skin's slot for another one, the
# menu behind the shop takes the new skin's sky, and the store holds the skin and no coins.
#   tools/tugwick_shop_check.sh [path/to/pocketduo] [output folder]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
app="${1:-$root/build-test/bin/pocketduo}"
out="${2:-$(mktemp -d)}"
mkdir -p "$out"
CHECK_NAME="shop check"; SCREEN=540x960x24; TOOLS="Xvfb xdotool import convert python3"
source "$root/tools/xvfb_session.sh" "$app"

data="$out/data"
rm -rf "$data"
"$app" --scene MainScene --data-dir "$data" >"$out/app.log" 2>&1 &
app_pid=$!
wait_window "$out/app.log"
# Points of the menu's 1080 x 1920 layout, in window pixels.
click() { xdotool mousemove --window "$win" $(( $1 * width / 1080 )) $(( $2 * height / 1920 )) click 1; sleep "${3:-0.6}"; }
shot() { import -window root "$out/$1.png"; }
sleep 2.5
shot menu
click 230 1560 1.0                                # the shop button
shot shop
for _ in 1 2 3 4 5; do click 760 1620; done       # five videos: 5 x 100 coins
click 320 1620 1.2                                # random unlock for 500
shot unlocked
click 940 270 1.0                                 # close the shop
shot closed
kill "$app_pid" 2>/dev/null || true
wait "$app_pid" 2>/dev/null || true
app_pid=""

fail=0
check() { if eval "$2"; then echo "ok: $1"; else echo "shop check FAILED: $1"; fail=1; fi; }
# Pixels near a colour inside a region of the 1080 x 1920 layout (x y w h).
pixels() {
  local g="$(( $3 * width / 1080 ))x$(( $4 * height / 1920 ))+$(( $1 * width / 1080 ))+$(( $2 * height / 1920 ))"
  convert "$out/$5.png" -crop "$g" +repage -fuzz 14% -fill black -opaque "$6" -fill white +opaque black \
    -format "%[fx:int((1-mean)*w*h)]" info:
}
# The slot (0..8) whose green frame of the skin in use shows most.
in_use() {
  local best=-1 most=0
  for i in 0 1 2 3 4 5 6 7 8; do
    local x=$(( 105 + (i % 3) * 300 )) y=$(( 470 + (i / 3) * 294 ))
    local n; n=$(pixels $x $y 270 270 "$1" "#34C759")
    if [ "$n" -gt "$most" ]; then most=$n; best=$i; fi
  done
  echo "$best"
}
rgb() {
  local x=$(( $2 * width / 1080 )) y=$(( $3 * height / 1920 ))
  convert "$out/$1.png" -format "%[fx:int(255*p{$x,$y}.r)] %[fx:int(255*p{$x,$y}.g)] %[fx:int(255*p{$x,$y}.b)]\n" info:
}
before_slot=$(in_use shop)
after_slot=$(in_use unlocked)
check "the shop opened with the default skin's slot in use" "[ '$before_slot' = 0 ]"
check "the unlocked skin's slot is in use now (slot $after_slot)" "[ '$after_slot' -gt 0 ]"
check "the other slots show question marks" "[ \$(pixels 405 470 270 270 shop '#B5A382') -gt 300 ]"
read -r r1 g1 b1 < <(rgb menu 540 40)
read -r r2 g2 b2 < <(rgb closed 540 40)
check "the menu's sky changed with the skin ($r1 $g1 $b1 -> $r2 $g2 $b2)" \
  "[ \$(( (r1 - r2) * (r1 - r2) + (g1 - g2) * (g1 - g2) + (b1 - b2) * (b1 - b2) )) -gt 300 ]"
stored="$(python3 - "$data/prefs.sqlite" <<'EOF'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
values = dict(db.execute("select key, value from prefs"))
print(values.get("TUGWICK_USING_SKIN"), values.get("TUGWICK_COIN"))
EOF
)"
check "the store holds the new skin and no coins ($stored)" "[[ '$stored' != sky* && '$stored' == *' 0' ]]"
echo "screenshots: $out/menu.png $out/shop.png $out/unlocked.png $out/closed.png"
exit $fail
