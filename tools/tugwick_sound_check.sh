#!/usr/bin/env bash
# Records what the Tugwick menu ("MainScene") plays, through SDL's disk audio driver under Xvfb,
# and fails when the recording is silent.
#   tools/tugwick_sound_check.sh [path/to/pocketduo] [output folder]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
app="${1:-$root/build-test/bin/pocketduo}"
out="${2:-$(mktemp -d)}"
mkdir -p "$out"
CHECK_NAME="sound check"; SCREEN=540x960x24; TOOLS="Xvfb python3"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$out/menu.raw"
source "$root/tools/xvfb_session.sh" "$app"

rm -f "$out/menu.raw"
"$app" --scene MainScene --data-dir "$out/data" --screenshot "$out/menu.png" --after 4 >"$out/app.log" 2>&1 ||
  { echo "sound check: the app failed"; cat "$out/app.log"; exit 1; }
# The device's samples: 32-bit floats, two channels interleaved.
python3 - "$out/menu.raw" <<'EOF'
import math, os, struct, sys
data = open(sys.argv[1], "rb").read() if os.path.exists(sys.argv[1]) else b""
n = len(data) // 4
samples = struct.unpack(f"<{n}f", data[: n * 4]) if n else ()
rms = math.sqrt(sum(v * v for v in samples) / n) if n else 0.0
peak = max((abs(v) for v in samples), default=0.0)
seconds = n / 2 / 48000
print(f"sound check: {seconds:.1f} s recorded, rms {rms:.4f}, peak {peak:.3f}")
if seconds < 1 or rms < 0.01:
    print("sound check FAILED: the menu is silent")
    sys.exit(1)
print("ok: the menu's music is heard")
EOF
