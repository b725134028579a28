#!/usr/bin/env bash
# Kill test of the preference store: the Goods Sort automatic player runs with a data folder of its
# own and is SIGKILLed at a random instant, again and again, each run going on from the level the
# store holds. After every kill Debian's sqlite3, outside the game, checks that the store is intact
# (integrity check, the table's layout, every value of the kind it is stored as) and that no value
# went backwards: the level and the stars only grow, and no key is lost.
# Usage: kill_test.sh APP [KILLS] [SEED]   (APP: a built pocketduo)
set -euo pipefail
app=$1
kills=${2:-50}
RANDOM=${3:-$$}
command -v sqlite3 >/dev/null || { echo "kill test: sqlite3 is not installed (scripts/install-deps.sh --with-fuzz)" >&2; exit 2; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
store=$dir/prefs.sqlite
growing=(level star)  # values that play never lowers

q() { sqlite3 -batch -noheader "$store" "$1"; }
value() { q "SELECT value FROM prefs WHERE key = '$1'"; }

declare -A before=()
keys_before=""
started=$SECONDS
for ((k = 1; k <= kills; k++)); do
  from=$(value level 2>/dev/null || true)
  "$app" --headless --autoplay goodssort --from "${from:-1}" --levels 100000 --data-dir "$dir" >/dev/null 2>&1 &
  pid=$!
  # A random instant from start-up through the first levels: 0 to 1.2 s.
  ms=$((RANDOM % 1200))
  sleep "$(printf '%d.%03d' $((ms / 1000)) $((ms % 1000)))"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  [[ -e $store ]] || continue  # killed before the store was made
  fail() { echo "kill $k: $*" >&2; exit 1; }
  verdict=$(q "PRAGMA integrity_check") || fail "sqlite3 cannot read the store"
  [[ $verdict == ok ]] || fail "store damaged: $verdict"
  layout=$(q "SELECT sql FROM sqlite_schema WHERE name = 'prefs'")
  if [[ -z $layout ]]; then  # killed between making the file and its table: an empty store
    [[ -z $keys_before ]] || fail "the table is gone"
    continue
  fi
  [[ $layout == *"key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value"* ]] || fail "unexpected layout: $layout"
  wrong=$(q "SELECT key FROM prefs WHERE NOT ((kind = 0 AND typeof(value) = 'integer') OR
             (kind = 1 AND typeof(value) IN ('real', 'integer')) OR (kind = 2 AND typeof(value) = 'text'))")
  [[ -z $wrong ]] || fail "values not of their kind: $wrong"
  keys=$(q "SELECT key FROM prefs ORDER BY key")
  lost=$(comm -23 <(echo "$keys_before") <(echo "$keys") | grep -v '^$' || true)
  [[ -z $lost ]] || fail "keys lost: $lost"
  keys_before=$keys
  for key in "${growing[@]}"; do
    now=$(value "$key")
    [[ -z $now ]] && continue
    if [[ -n ${before[$key]:-} ]] && ((now < before[$key])); then fail "$key went back from ${before[$key]} to $now"; fi
    before[$key]=$now
  done
done
echo "kill test: $kills kills in $((SECONDS - started)) s, store intact, nothing went back (level ${before[level]:-none}, stars ${before[star]:-none})"
