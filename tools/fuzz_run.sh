#!/usr/bin/env bash
# Runs fuzz targets built in BUILD (bin/fuzz_<name>) for SECONDS each on their seed corpora, at most
# PARALLEL at once, and prints each one's closing figures (runs, coverage, corpus). A crash input is
# left in BUILD/crashes/<name>/ and fails the run; keep it under tests/fuzz/regressions/<name>/ so
# the normal tests replay it.
# Usage: fuzz_run.sh BUILD SECONDS PARALLEL NAME...
set -uo pipefail
build=$1 seconds=$2 parallel=$3
shift 3
src=$(cd "$(dirname "$0")/.." && pwd)
run_one() {
  local t=$1
  mkdir -p "$build/crashes/$t" "$build/corpus/$t"
  "$build/bin/fuzz_$t" -max_total_time="$seconds" -max_len=16384 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/crashes/$t/" "$build/corpus/$t" "$src/tests/fuzz/corpus/$t" >"$build/fuzz_$t.log" 2>&1
}
declare -A pid_of=()
for t in "$@"; do
  while (($(jobs -rp | wc -l) >= parallel)); do wait -n; done
  echo "fuzz_$t: $seconds s"
  run_one "$t" &
  pid_of[$t]=$!
done
failed=0
for t in "$@"; do
  wait "${pid_of[$t]}"
  rc=$?
  log="$build/fuzz_$t.log"
  # The last status line ("#N DONE cov: ... ft: ... corp: ...") and the final stats.
  summary=$(grep -E '^#[0-9]+' "$log" | tail -1)
  execs=$(grep -m1 '^stat::number_of_executed_units' "$log" | awk '{print $2}')
  crashes=$(find "$build/crashes/$t" -type f | wc -l)
  echo "fuzz_$t: exit $rc, ${execs:-?} runs, ${crashes} crash inputs; ${summary}"
  if ((rc != 0 || crashes > 0)); then
    failed=1
    grep -E 'ERROR|SUMMARY|Test unit written' "$log" | head -5
  fi
done
exit $failed
