#!/usr/bin/env bash
# How long the app takes from the start of its process to the first drawn frame of "Start", in a
# real window under Xvfb, with the config service down (both downloads go to a closed port, the
# start must not wait on them). Runs the app RUNS times and prints each figure and the medians,
# read from the app's own timing log line: the time since the process started and the processor
# time it used until then (much less than the first on a busy machine). With PRIORITY=-10 (root)
# the app and the X server run at that nice level, ahead of the machine's other work.
# A measurement, not a check: it never fails on a figure. Given bench_bare_window (the bare SDL2 +
# GL program of the benchmarks, which logs its first frame the same way), it times that instead:
# the floor of any start in a window on this machine. Given it as FLOOR beside the app, each run
# times the app and then the floor, so both medians (and their ratio) come from the same moments
# of a machine whose load changes.
#   [PRIORITY=N] tools/startup_time.sh [path/to/pocketduo|path/to/bench_bare_window] [runs] [FLOOR]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
app="${1:-$root/build/bin/pocketduo}"
runs="${2:-7}"
floor="${3:-}"
CHECK_NAME="startup time"; SCREEN=1024x1024x24; TOOLS="Xvfb xdotool"
source "$root/tools/xvfb_session.sh" "$app"
[ -z "$floor" ] || [ -x "$floor" ] || { echo "startup time: no floor program at $floor"; exit 1; }
out="$(mktemp -d)"
trap 'rm -rf "$out"; cleanup' EXIT
[ -n "${PRIORITY:-}" ] && renice -n "$PRIORITY" -p "$xvfb" >/dev/null

# Times one start of `program` (run `run`): sets ms and cpu_ms.
time_start() {
  local program="$1" log="$out/run-$2-$(basename "$1").log"
  # Port 1 on loopback is closed: the downloads fail at once, as with the service down.
  local args=(--data-dir "$out/data-$2" --switches-host https://127.0.0.1:1 --region-host https://127.0.0.1:1 --host "${HOST:-none}")
  [ "$(basename "$program")" = bench_bare_window ] && args=(clear 1000000)
  ${PRIORITY:+nice -n "$PRIORITY"} "$program" "${args[@]}" >"$log" 2>&1 &
  app_pid=$!
  for _ in $(seq 100); do grep -q "first frame of the scene" "$log" && break; sleep 0.05; done
  kill "$app_pid" 2>/dev/null || true
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
  local line
  line="$(grep -m1 "first frame of the scene" "$log" || true)"
  ms="$(sed -n 's/.*(\([0-9-]*\) ms after the process started.*/\1/p' <<<"$line")"
  cpu_ms="$(sed -n 's/.*, \([0-9-]*\) ms of processor time.*/\1/p' <<<"$line")"
  [ -n "$ms" ] && [ -n "$cpu_ms" ] || { echo "startup time: run $2 of $1 logged no first frame"; cat "$log"; exit 1; }
}

wall=()
cpu=()
floor_wall=()
floor_cpu=()
for run in $(seq "$runs"); do
  time_start "$app" "$run"
  wall+=("$ms")
  cpu+=("$cpu_ms")
  line="run $run: $ms ms after the process started, $cpu_ms ms of processor time"
  if [ -n "$floor" ]; then
    time_start "$floor" "$run"
    floor_wall+=("$ms")
    floor_cpu+=("$cpu_ms")
    line="$line (floor: $ms ms, $cpu_ms ms)"
  fi
  echo "$line"
done
median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
echo "first frame of \"Start\" (service down, $runs runs): median $(median "${wall[@]}") ms after the process started," \
  "$(median "${cpu[@]}") ms of processor time"
if [ -n "$floor" ]; then
  echo "floor, the bare window (same runs): median $(median "${floor_wall[@]}") ms after the process started," \
    "$(median "${floor_cpu[@]}") ms of processor time; start to first pixel" \
    "$(awk -v a="$(median "${wall[@]}")" -v b="$(median "${floor_wall[@]}")" 'BEGIN { printf "%.2f", a / b }') x the floor"
fi
