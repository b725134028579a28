#!/usr/bin/env bash
# The app met as a damaged install, a full or read-only data folder and two copies at once would
# meet it, headless: each case makes its small fixture (a content copy with one file damaged, a
# data folder), runs the app and checks its exit code and log. None may crash, hang or lose the
# store. Run as: run_time_faults.sh path/to/pocketduo path/to/content
set -uo pipefail
bin=$1 content=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# A copy of the content folder with FILE changed by COMMAND (run on the file's path).
damaged_content() { # damaged_content NAME FILE COMMAND...
  local dir=$work/content-$1 file=$2
  shift 2
  cp -r "$content" "$dir"
  "$@" "$dir/$file"
  echo "$dir"
}
cut_in_half() { head -c $(($(stat -c %s "$1") / 2)) "$1" >"$1.cut" && mv "$1.cut" "$1"; }
# "name": 17 in place of the names given, in the file given last.
names_to_17() {
  local file=${*: -1}
  for name in "${@:1:$#-1}"; do sed -i "0,/\"name\": \"$name\"/s//\"name\": 17/" "$file"; done
}

# check NAME EXPECTED_EXIT LOG_WANTED LOG_FORBIDDEN -- ARGS...: runs the app (under a time limit).
check() {
  local name=$1 code=$2 wanted=$3 forbidden=$4
  shift 5
  local log=$work/$name.log
  timeout 120 "$bin" --headless "$@" >"$log" 2>&1
  local got=$?
  if ((got != code)); then
    echo "$name: exit code $got, expected $code"
    tail -5 "$log"
    failed=1
  fi
  if [[ -n $wanted ]] && ! grep -qF -- "$wanted" "$log"; then
    echo "$name: no log line with: $wanted"
    failed=1
  fi
  if [[ -n $forbidden ]] && grep -qF -- "$forbidden" "$log"; then
    echo "$name: a log line with: $forbidden"
    grep -F -- "$forbidden" "$log" | head -3
    failed=1
  fi
}
count_lines() { grep -cF -- "$2" "$work/$1.log"; }

# ---- a shipped scene that does not build whole is not entered: back, with the notice ----
c=$(damaged_content good-cut GoodsSort/Goods/G001.json cut_in_half)
check good-cut 0 'scene "Level" could not be loaded; back to "Start"' "" -- --content "$c" --scene Level --seconds 3
c=$(damaged_content level-names Scenes/Level.json names_to_17 GameRoot LevelRoot)
check level-names 0 'scene "Level" could not be loaded; back to "Start"' "" -- --content "$c" --scene Level --seconds 3
c=$(damaged_content tugwick-names Scenes/LevelGame.json names_to_17 GameDataManager)
check tugwick-names 0 'scene "LevelGame" could not be loaded; back to "Start"' "" -- --content "$c" --scene LevelGame \
  --seconds 3
c=$(damaged_content menu-cut Scenes/MainScene.json cut_in_half)
check menu-cut 0 'scene "MainScene" could not be loaded; back to "Start"' "" -- --content "$c" --scene MainScene --seconds 3
c=$(damaged_content start-names Scenes/Start.json names_to_17 Canvas)
check start-names 0 'no scene to go back to' "" -- --content "$c" --scene Start --seconds 3
c=$(damaged_content tugwick-level-cut Tugwick/Levels/level001.json cut_in_half)
check tugwick-level-cut 0 "level001" "" -- --content "$c" --scene LevelGame --seconds 3

# ---- a data folder that cannot take a write: the run goes on in memory, one log line ----
# ulimit -f: no file of the app may grow past 1 KiB, as on a full disk (the signal that would end
# it is ignored, so the write fails as on a full disk).
check_full() { # check_full NAME ARGS...: like check, with the disk full
  local name=$1
  shift
  local log=$work/$name.log
  (trap '' XFSZ && ulimit -f 1 && exec timeout 120 "$bin" --headless "$@") >"$log" 2>&1
  local got=$?
  if ((got != 0)); then
    echo "$name: exit code $got on a full disk, expected 0"
    tail -5 "$log"
    failed=1
  fi
  if (($(count_lines "$name" "this run goes on in memory") != 1)); then
    echo "$name: $(count_lines "$name" "this run goes on in memory") lines about the store on a full disk, expected 1"
    failed=1
  fi
}
data=$work/full-tugwick  # a store the start panel made, without Tugwick's keys yet
"$bin" --headless --data-dir "$data" --scene Start --seconds 1 >/dev/null 2>&1
check_full full-tugwick --data-dir "$data" --scene MainScene --seconds 3
check_full full-tugwick-level --data-dir "$data" --autoplay tugwick --levels 3
data=$work/full-goodssort
"$bin" --headless --data-dir "$data" --scene Main --seconds 1 >/dev/null 2>&1
check_full full-goodssort --data-dir "$data" --autoplay goodssort --levels 5
ls "$data"/*.tmp >/dev/null 2>&1 && {
  echo "full-goodssort: temporary files left behind: $(ls "$data"/*.tmp)"
  failed=1
}

data=$work/read-only
"$bin" --headless --data-dir "$data" --scene MainScene --seconds 1 >/dev/null 2>&1
chmod a-w "$data/prefs.sqlite"
check read-only 0 "is read-only" "PrefKeyNotFound" -- --data-dir "$data" --scene MainScene --seconds 3

# ---- two copies started together on one fresh data folder: exactly one owns the store ----
for round in 1 2 3; do
  data=$work/shared-$round
  "$bin" --headless --data-dir "$data" --scene Start --seconds 300 >"$work/first.log" 2>&1 &
  "$bin" --headless --data-dir "$data" --scene Start --seconds 300 >"$work/second.log" 2>&1 &
  wait
  locked=$(cat "$work/first.log" "$work/second.log" | grep -cF "is locked by another copy of the game")
  if ((locked != 1)); then
    echo "two copies at once (round $round): $locked said the store is in use, expected 1"
    failed=1
  fi
done
exit $failed
