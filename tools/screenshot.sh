#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tavimo-Team
# SPDX-License-Identifier: MIT
# The picture of the main window that the README and the metainfo show:
# the built program on an X server of its own (so no desktop's theme, font
# settings or scaling reach it), "1" typed into the inch field, the window
# taken as xwd sees it. Of a few pictures the one with the blinking caret
# shown is kept, so that the same window gives the same bytes.
#   bash tools/screenshot.sh [BUILD_DIR]          writes docs/screenshots/main-window.png
#   bash tools/screenshot.sh --check BUILD_DIR    fails when that file is not the window's picture
# Exits with 77 when a tool it needs is missing.
# Run it after a change to the window, and commit the picture.
set -euo pipefail
cd "$(dirname "$0")/.."
check=no
if [ "${1:-}" = --check ]; then check=yes; shift; fi
build=${1:-build}
picture=docs/screenshots/main-window.png

if [ $check = no ]; then
  bash tools/setup.sh run
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" -j "$(nproc)" --target tavimo
fi
for tool in Xvfb xdotool xwd python3; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: bash tools/setup.sh test installs it" >&2; exit 77; }
done

work=$(mktemp -d)
program="" xserver=""
cleanup() {
  [ -z "$program" ] || kill "$program" 2>/dev/null || true
  [ -z "$xserver" ] || kill "$xserver" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
xserver=$!
read -r display <"$work/display"
export DISPLAY=":$display"

env -u QT_QPA_PLATFORMTHEME -u QT_STYLE_OVERRIDE -u QT_SCALE_FACTOR -u QT_FONT_DPI -u WAYLAND_DISPLAY \
    QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work" "$build/app/tavimo" 2>"$work/program.log" &
program=$!
window=""
for _ in $(seq 80); do
  window=$(xdotool search --onlyvisible --name '^Tavimo$' 2>/dev/null | head -n 1) || true
  [ -n "$window" ] && break
  kill -0 "$program" 2>/dev/null || { cat "$work/program.log" >&2; exit 1; }
  sleep 0.25
done
[ -n "$window" ] || { echo "the window \"Tavimo\" did not show" >&2; exit 1; }

# The focus starts in the mil field; two Tabs reach the inch field.
xdotool windowfocus --sync "$window"
xdotool mousemove 0 0 key --delay 100 Tab Tab type --delay 100 1
if [ $check = yes ]; then
  # Any picture of the next ten seconds will do: a busy machine may draw late.
  for n in $(seq 50); do
    xwd -silent -id "$window" >"$work/$n.xwd"
    python3 tools/window_picture.py png "$work/window.png" <"$work/$n.xwd"
    if cmp -s "$work/window.png" "$picture"; then echo "$picture shows the window as it is"; exit 0; fi
    sleep 0.2
  done
  cp "$work/window.png" "$build/main-window.png"
  echo "$picture is not the window's picture ($build/main-window.png is): bash tools/screenshot.sh" >&2
  exit 1
fi
sleep 1
for n in $(seq 8); do
  xwd -silent -id "$window" >"$work/$n.xwd"
  sleep 0.2
done
mkdir -p "$(dirname "$picture")"
python3 tools/window_picture.py png "$picture" "$work"/*.xwd
echo "$picture"
