#!/usr/bin/env bash
# Counts the solutions of pocketduo-sudoku's classical puzzles with an outside solver, Debian's
# qqwing: at every difficulty each puzzle must have exactly one solution, the one printed after it.
# qqwing knows only the classical rules; the variants are checked by test_kit's own counter.
# Usage: qqwing_check.sh PATH/TO/pocketduo-sudoku   (exit 77: skipped, qqwing is not installed)
set -euo pipefail
cli=$1
count=25
if ! command -v qqwing > /dev/null; then
  echo "qqwing is not installed (apt-get install qqwing): skipped"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
for difficulty in primary skilled expert master; do
  "$cli" --mode classical --difficulty "$difficulty" --count "$count" --seed 7 > "$work/out"
  if [[ $(grep -cE '^[0-9]{81}$' "$work/out") -ne $((2 * count)) ]]; then
    echo "$difficulty: expected $((2 * count)) lines of 81 digits"; failed=1; continue
  fi
  awk 'NR % 2 == 1' "$work/out" > "$work/puzzles"
  awk 'NR % 2 == 0' "$work/out" > "$work/solutions"
  qqwing --solve --count-solutions --one-line < "$work/puzzles" > "$work/answer"
  unique=$(grep -c 'The solution to the puzzle is unique.' "$work/answer" || true)
  if [[ $unique -ne $count ]]; then
    echo "$difficulty: qqwing finds a unique solution for $unique of $count puzzles"; failed=1
  fi
  if ! diff <(grep -E '^[1-9]{81}$' "$work/answer") "$work/solutions" > /dev/null; then
    echo "$difficulty: qqwing's solutions differ from the printed ones"; failed=1
  fi
  echo "$difficulty: $unique of $count puzzles unique by qqwing"
done
exit $failed
