#!/usr/bin/env bash
# Draws the app icon (256x256 PNG): a hook over a shelf with three goods, on the games' evening
# blue. Usage: tools/make_icon.sh [OUT] (default app/data/org.pocketduo.PocketDuo.png).
# Drawn at 1024x1024 and scaled down, so every edge is smooth; no date chunks, so the same
# drawing gives the same file.
set -euo pipefail
out=${1:-"$(dirname "$0")/../app/data/org.pocketduo.PocketDuo.png"}
convert -size 1024x1024 gradient:'#2e4576-#7fa6d3' \
  \( -size 1024x1024 xc:none -fill white -draw "roundrectangle 40,40 983,983 200,200" \) \
  -alpha set -compose DstIn -composite -compose Over \
  \( -size 1024x1024 xc:none -stroke none \
     -fill '#f26b5e' -draw "roundrectangle 420,110 540,520 56,56" -draw "roundrectangle 420,400 760,520 56,56" \
     -fill '#ff9184' -draw "roundrectangle 442,132 492,470 25,25" \
     -fill '#fff3df' -stroke '#3a2a22' -strokewidth 10 -draw "circle 480,230 480,270" \
     -distort SRT '590,330 1 -18' \) \
  -composite \
  -stroke none -fill '#00000033' \
  -draw "ellipse 270,800 92,18 0,360" -draw "ellipse 512,800 92,18 0,360" -draw "ellipse 754,800 92,18 0,360" \
  -fill '#e6463f' -draw "circle 270,712 270,796" \
  -fill '#ffc93c' -draw "circle 512,712 512,796" \
  -fill '#43b86a' -draw "circle 754,712 754,796" \
  -fill '#ffffff55' -draw "circle 240,680 240,700" -draw "circle 482,680 482,700" -draw "circle 724,680 724,700" \
  -fill '#8a5a3a' -draw "roundrectangle 130,796 894,856 20,20" \
  -fill '#5f3b25' -draw "rectangle 150,856 874,888" \
  -resize 256x256 -depth 8 -strip -define png:exclude-chunks=date,time "$out"
