#!/usr/bin/env bash
# The web build played in headless Chromium (part of .ci/run): builds it (`make web`: the
# libraries' sysroot is built once per machine and reused), installs the driver's npm packages
# (puppeteer-core only; the browser is the machine's own), then runs tools/web/check.mjs in the
# phone and the desktop viewport. Fails on any failed check, console error or failed request.
#   tools/web_check.sh [output folder]     # screenshots and, on a failure, the console's lines
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$(mktemp -d)}"
cd "$root"
t=$SECONDS
make web
echo "web check: make web took $((SECONDS - t)) s"
if ! command -v npm >/dev/null; then
  sudo=""; [[ $(id -u) -ne 0 ]] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends nodejs npm
fi
(cd tools/web && npm ci --no-audit --no-fund --loglevel=error)
node tools/web/check.mjs --dist build-web/dist --out "$out"
