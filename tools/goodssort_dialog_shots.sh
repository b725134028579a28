#!/usr/bin/env bash
# Takes the Goods Sort screenshots of docs/ (main menu, settings, every dialog) in a real window
# under Xvfb. Look at each one after a change of the screens.
#   tools/goodssort_dialog_shots.sh [path/to/goodssort-dialog-shots] [output folder (default docs/)]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
shots="${1:-$root/build-test/bin/goodssort-dialog-shots}"
out="${2:-$root/docs}"
CHECK_NAME="goodssort shots"; SCREEN=1024x1024x24; TOOLS="Xvfb"
source "$root/tools/xvfb_session.sh" "$shots"
"$shots" "$out"
