# Sourced by the desktop checks: checks the tools and the app, starts a private Xvfb display and
# cleans up (the display and the app) on exit.
#   CHECK_NAME="desktop check"; SCREEN=1024x1024x24; TOOLS="Xvfb xdotool convert"
#   source tools/xvfb_session.sh "$app"     # sets DISPLAY; set app_pid once the app runs
for tool in $TOOLS; do
  command -v "$tool" >/dev/null || { echo "$CHECK_NAME: $tool is missing (scripts/install-deps.sh --with-display)"; exit 1; }
done
[ -x "$1" ] || { echo "$CHECK_NAME: no app at $1"; exit 1; }

display=":$((90 + RANDOM % 800))"
Xvfb "$display" -screen 0 "$SCREEN" -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
export DISPLAY="$display"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"   # the GL driver keeps some memory to the end
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

# A finger (the mouse) down at X0 Y0 of the window, moved over the way in small steps and lifted at
# X1 Y1: drag X0 Y0 X1 Y1.
drag() {
  xdotool mousemove --window "$win" "$1" "$2" mousedown 1
  for i in $(seq 1 12); do
    xdotool mousemove --window "$win" $(($1 + ($3 - $1) * i / 12)) $(($2 + ($4 - $2) * i / 12))
    sleep 0.03
  done
  xdotool mouseup 1
}

# Waits up to 20 s for the app's window (LOG: the app's output, shown if none comes): sets win,
# width and height.
wait_window() {
  win=""
  for _ in $(seq 200); do
    win="$(xdotool search --name "^Pocket Duo$" 2>/dev/null | head -1 || true)"
    [ -n "$win" ] && break
    sleep 0.1
  done
  [ -n "$win" ] || { echo "$CHECK_NAME: no window appeared"; cat "$1"; exit 1; }
  read -r width height < <(xdotool getwindowgeometry "$win" | awk '/Geometry/ { split($2, g, "x"); print g[1], g[2] }')
}
