#!/usr/bin/env bash
# How long the app takes from the start of its process to the first drawn frame of "Start", in a
# real window under Xvfb, with the config service down (both downloads go to a closed port, the
# start must not wait on them). Runs the app RUNS times and prints each figure and the medians,
# read from the app's own timing log line: the time since the process started and the processor
# time it used until then (much less than the first on a busy machine). With PRIORITY=-10 (root)
# the app and the X server run at that nice level, ahead of the machine's other work.
# A measurement, not a check: it never fails on a figure. Given bench_bare_window (the bare SDL2 +
# GL program of the benchmarks, which logs its first frame the same way), it times that instead:
# the floor of any start in a window on this machine.
#   [PRIORITY=N] tools/startup_time.sh [path/to/pocketduo|path/to/bench_bare_window] [runs]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
app="${1:-$root/build/bin/pocketduo}"
runs="${2:-7}"
CHECK_NAME="startup time"; SCREEN=1024x1024x24; TOOLS="Xvfb xdotool"
source "$root/tools/xvfb_session.sh" "$app"
out="$(mktemp -d)"
trap 'rm -rf "$out"; cleanup' EXIT
[ -n "${PRIORITY:-}" ] && renice -n "$PRIORITY" -p "$xvfb" >/dev/null

wall=()
cpu=()
for run in $(seq "$runs"); do
  log="$out/run-$run.log"
  # Port 1 on loopback is closed: the downloads fail at once, as with the service down.
  args=(--data-dir "$out/data-$run" --switches-host https://127.0.0.1:1 --region-host https://127.0.0.1:1 --host "${HOST:-none}")
  [ "$(basename "$app")" = bench_bare_window ] && args=(clear 1000000)
  ${PRIORITY:+nice -n "$PRIORITY"} "$app" "${args[@]}" >"$log" 2>&1 &
  app_pid=$!
  for _ in $(seq 100); do grep -q "first frame of the scene" "$log" && break; sleep 0.05; done
  kill "$app_pid" 2>/dev/null || true
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
  line="$(grep -m1 "first frame of the scene" "$log" || true)"
  ms="$(sed -n 's/.*(\([0-9-]*\) ms after the process started.*/\1/p' <<<"$line")"
  cpu_ms="$(sed -n 's/.*, \([0-9-]*\) ms of processor time.*/\1/p' <<<"$line")"
  [ -n "$ms" ] && [ -n "$cpu_ms" ] || { echo "startup time: run $run logged no first frame"; cat "$log"; exit 1; }
  wall+=("$ms")
  cpu+=("$cpu_ms")
  echo "run $run: $ms ms after the process started, $cpu_ms ms of processor time"
done
median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
echo "first frame of \"Start\" (service down, $runs runs): median $(median "${wall[@]}") ms after the process started," \
  "$(median "${cpu[@]}") ms of processor time"
