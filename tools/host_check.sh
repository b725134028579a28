#!/usr/bin/env bash
# The app as on a phone (--host simulated) in a real window under Xvfb, against the config service
# on loopback, driven with xdotool: on "Start" the login dialog first, then the native card (its
# close button after the switches' delay), the agreement view; Goods Sort with its banner strip
# (asked for once; the menu's tab bar stands above it, from the height the host reports, and takes
# presses), then Goods Sort's gold offer paid with a rewarded video: watched to the end it is
# granted (the offer's gold read-out goes up), closed early nothing changes. Then home to "Start"
# with Goods Sort's back button and on into Tugwick (whose skins arrive as asset packages), in the
# same run. Screenshots of each overlay go to the output folder (docs/ holds copies).
#   tools/host_check.sh [path/to/pocketduo] [output folder]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
app="${1:-$root/build-test/bin/pocketduo}"
out="${2:-$(mktemp -d)}"
service="$(dirname "$app")/pocketduo-config-service"
mkdir -p "$out"
CHECK_NAME="host check"; SCREEN=1024x1024x24; TOOLS="Xvfb xdotool convert compare import sqlite3"
source "$root/tools/xvfb_session.sh" "$app"
[ -x "$service" ] || { echo "host check: no config service at $service"; exit 1; }

port=$((20000 + RANDOM % 20000))
"$service" --http-port 0 --https-port "$port" --cert "$out/cert.pem" >"$out/service.log" 2>&1 &
service_pid=$!
trap 'kill $service_pid 2>/dev/null || true; cleanup' EXIT
for _ in $(seq 50); do [ -s "$out/cert.pem" ] && break; sleep 0.1; done

data="$out/data"
rm -rf "$data"
fail=0
check() { if ! eval "$2"; then echo "host check FAILED: $1"; fail=1; else echo "ok: $1"; fi; }
# Pixels of a region within `fuzz` of a colour.
pixels() { convert "$1" -crop "$2" +repage -fuzz "$4" -fill black -opaque "$3" -fill white +opaque black -format "%[fx:int((1-mean)*w*h)]" info: 2>/dev/null || echo 0; }
differs() { compare -metric AE -fuzz 8% "$1[$3]" "$2[$3]" null: 2>&1 | cut -d' ' -f1 || true; }

run=0
start_app() {
  run=$((run + 1))
  log="$out/app-$run.log"
  "$app" --host simulated --data-dir "$data" --switches-host "https://127.0.0.1:$port" \
    --region-host "https://127.0.0.1:$port" --ca-file "$out/cert.pem" >"$log" 2>&1 &
  app_pid=$!
  wait_window "$log"
  read -r wx wy < <(xdotool getwindowgeometry "$win" | awk '/Position/ { split($2, p, ","); print p[1], p[2] }')
}
stop_app() { kill "$app_pid" 2>/dev/null || true; wait "$app_pid" 2>/dev/null || true; app_pid=""; }
# Window points from the 540 x 960 layout.
sx() { echo $(( $1 * width / 540 )); }
sy() { echo $(( $1 * height / 960 )); }
click() { xdotool mousemove --window "$win" "$(sx "$1")" "$(sy "$2")" click 1; sleep "${3:-0.6}"; }
shot() { import -window root -crop "${width}x${height}+${wx}+${wy}" +repage "$out/$1.png"; }
wait_log() { for _ in $(seq "${2:-100}"); do grep -q "$1" "$log" && return 0; sleep 0.1; done; return 1; }
count_log() { grep -c "$1" "$log" || true; }
# Waits until the log holds at least $2 lines matching $1.
wait_count() { for _ in $(seq "${3:-100}"); do [ "$(count_log "$1")" -ge "$2" ] && return 0; sleep 0.1; done; return 1; }
region() { echo "$(sx "$3")x$(sy "$4")+$(sx "$1")+$(sy "$2")"; }

# ---- Start: the login dialog once the region answer and the switches are in; the native card the
# start loading screen asks for when it hides waits beneath the login, then shows ----
start_app
check "the host is asked to log in" "wait_log 'simulated host: doLogin' 100"
check "the start loading screen asks for a native card" "wait_log 'simulated host: ShowTemplateInter' 80"
sleep 0.3
shot login
check "the login comes first: its title and guest button over the native card" \
  "[ \$(pixels '$out/login.png' '$(region 80 220 380 300)' '#3D8BE0' 10%) -lt 20000 ] && [ \$(pixels '$out/login.png' '$(region 60 490 420 60)' '#3D8BE0' 10%) -gt 10000 ]"
click 270 520 0.3  # 游客登录
shot native-card-waiting
check "then the native card shows, its close button not yet" \
  "[ \$(pixels '$out/native-card-waiting.png' '$(region 80 220 380 300)' '#3D8BE0' 10%) -gt 40000 ] && [ \$(pixels '$out/native-card-waiting.png' '$(region 435 185 40 40)' '#FFFFFF' 3%) -gt 1400 ]"
sleep 1.6  # the switches' xButtonDelay is 1.5 s, counted while the card is in view
shot native-card
check "its close button has appeared" "[ \$(pixels '$out/native-card.png' '$(region 435 185 40 40)' '#FFFFFF' 3%) -lt 1000 ]"
click 455 205  # ×
click 170 830  # 隐私政策
shot agreement
check "the agreement view shows" "[ \$(pixels '$out/agreement.png' '$(region 120 630 300 60)' '#4CC38A' 10%) -gt 8000 ]"
click 270 670  # 同意并关闭
shot start

# ---- Goods Sort: the banner strip once its loading screen hides ----
click 270 500 3  # 货架整理
check "Goods Sort asks for a banner" "wait_count 'simulated host: ShowTemplateBanner' 2 80"  # the first was Start's
banners=$(count_log 'simulated host: ShowTemplateBanner')
sleep 0.5
shot banner
check "the banner strip shows along the bottom" "[ \$(pixels '$out/banner.png' '$(region 0 880 540 80)' '#FFF4DC' 6%) -gt 15000 ]"
# The host reports the strip's height; the menu's tab bar stands on it, and its tabs take presses.
check "the tab bar stands above the banner" "[ \$(pixels '$out/banner.png' '$(region 0 790 540 80)' '#3B2F4A' 8%) -gt 8000 ]"
click 405 830 1  # 排行
shot banner-rank
check "排行 above the banner turns the page" "[ \$(differs '$out/banner.png' '$out/banner-rank.png' '$(region 0 100 540 600)') -gt 20000 ]"
click 135 830 1  # 首页

# ---- Goods Sort: the gold offer paid with a rewarded video ----
click 240 50 1  # + beside the gold
shot gold-offer
check "the gold offer shows its video button" "[ \$(pixels '$out/gold-offer.png' '$(region 120 545 300 60)' '#8E63E6' 12%) -gt 8000 ]"
gold="$(region 260 455 100 50)"  # the offer's read-out of the gold
click 270 575 1  # 看视频 +100: the video starts
shot video
check "the rewarded video plays with its countdown" \
  "[ \$(pixels '$out/video.png' '$(region 30 250 480 280)' '#7A4FD8' 10%) -gt 60000 ]"
sleep 5.5
shot video-watched
check "the video's countdown has run to its end" "[ \$(differs '$out/video.png' '$out/video-watched.png' '$(region 100 700 340 140)') -gt 300 ]"
click 430 57 1.5  # 领取奖励
shot rewarded
check "the reward is granted: the offer's gold read-out went up" \
  "grep -q '\\] 发放奖励,' '$log' && [ \$(differs '$out/gold-offer.png' '$out/rewarded.png' '$gold') -gt 150 ]"
click 270 575 1  # 看视频 again
click 430 57 1   # 关闭广告 at once
shot closed-early
check "a video closed early grants nothing: the gold read-out is as it was" \
  "[ \$(grep -c '\\] 发放奖励,' '$log') -eq 1 ] && [ \$(differs '$out/rewarded.png' '$out/closed-early.png' '$gold') -lt 50 ]"

# ---- home to "Start" and on into Tugwick, in the same run ----
click 450 325 1  # × of the gold offer
check "the banner was asked for once, however many dialogs and pages opened over the menu" \
  "[ \$(count_log 'simulated host: ShowTemplateBanner') -eq $banners ]"
inters=$(count_log 'simulated host: ShowTemplateInter')
click 57 50  # 返回: Goods Sort's way home
check "Goods Sort's back button brings back \"Start\" and its loading screen" "wait_count 'StartLoading Disabled' 2 60"
sleep 0.3
if [ "$(count_log 'simulated host: ShowTemplateInter')" -gt "$inters" ]; then
  sleep 1.6  # the start screen asked for a native card again: its close button after the delay
  click 455 205 1
fi
shot home
check "the start panel is back with both games" \
  "[ \$(differs '$out/start.png' '$out/home.png' '$(region 60 440 420 240)') -lt 3000 ]"
click 270 640 1  # 拔钩解谜
check "Tugwick's menu loads its skin packages from the read-only folder" "wait_log '加载成功:.*Skins/lava.zip' 100"
sleep 1.5  # its loading bar
shot tugwick-menu
check "Tugwick's menu opens from the start panel" "[ \$(differs '$out/home.png' '$out/tugwick-menu.png' '$(region 0 200 540 560)') -gt 20000 ]"
stop_app

echo "screenshots: $out"
exit $fail
