#!/bin/sh
# The command line's exit codes for automatic play: 0 when every level was won, 2 for a bad command
# line. Run as: cli_exit_codes.sh path/to/pocketduo
bin="$1"
failed=0
expect() {
  code="$1"
  shift
  "$bin" "$@" >/dev/null 2>&1
  got=$?
  if [ "$got" -ne "$code" ]; then
    echo "pocketduo $*: exit code $got, expected $code"
    failed=1
  fi
}
expect 0 --headless --autoplay tugwick --from 1 --levels 1
expect 2 --headless --autoplay chess
expect 2 --headless --autoplay goodssort --levels many
expect 2 --headless --autoplay tugwick --from 0
expect 2 --headless --autoplay tugwick --from 120 --levels 2
expect 2 --headless --levels 3
exit $failed
