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
# Another content folder, from the command line or the environment: a missing one is a bad command
# line; an empty one has no levels to play, so the run cannot succeed.
expect 2 --headless --content /nonexistent/content --autoplay tugwick --levels 1
(POCKETDUO_CONTENT_DIR=/nonexistent/content && export POCKETDUO_CONTENT_DIR &&
  expect 2 --headless --autoplay tugwick --levels 1 && exit $failed) || failed=1
empty=$(mktemp -d)
"$bin" --headless --content "$empty" --autoplay tugwick --levels 1 >/dev/null 2>&1 && {
  echo "pocketduo --content (empty folder): played levels that are not there"
  failed=1
}
POCKETDUO_CONTENT_DIR="$empty" "$bin" --headless --autoplay tugwick --levels 1 >/dev/null 2>&1 && {
  echo "pocketduo with POCKETDUO_CONTENT_DIR (empty folder): played levels that are not there"
  failed=1
}
rmdir "$empty"
exit $failed
