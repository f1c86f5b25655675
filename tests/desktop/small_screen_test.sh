#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tavimo-Team
# SPDX-License-Identifier: MIT
# On a screen where the main window does not fit at its place, it is moved
# into the work area: QT_SCALE_FACTOR=2 (or the factor given) on 1024 x 768
# (or the screen given).
# tests/desktop/small_screen_test.sh [WINDOW_MANAGER] [SCALE_FACTOR] [WIDTHxHEIGHT]
# (tint2: openbox with tint2's panel along the bottom edge)
source "$(dirname "$0")/lib.sh"
screen=${3:-1024x768}
if [ "${1:-}" = tint2 ]; then
  DESKTOP_SCREEN=${screen}x24 desktop_start openbox
  tint2 >/dev/null 2>&1 &
  desktop_pids+=($!)
  timeout 20 xdotool search --sync --class tint2 >/dev/null
  await 10 sh -c 'xprop -root _NET_WORKAREA | grep -qv ", 0, 0, '"${screen%x*}, ${screen#*x}"'\$"'
else
  DESKTOP_SCREEN=${screen}x24 desktop_start "${1:-}"
fi
[ -z "${1:-}" ] || manager_settled
scale=${2:-2}
QT_SCALE_FACTOR=$scale program_start

# The whole frame, with the window manager's decorations, lies in the work
# area (the screen less a panel).
IFS=', ' read -r area_left area_top area_width area_height <<<"$(xprop -root _NET_WORKAREA 2>/dev/null |
  grep -o '[0-9].*' || echo "0, 0, ${screen%x*}, ${screen#*x}")"
read -r left top <<<"$(window_place "$TAVIMO_WINDOW")"
eval "$(xwininfo -id "$TAVIMO_WINDOW" | awk '/Width:/ { print "width=" $2 } /Height:/ { print "height=" $2 }')"
frame=$(xprop -id "$TAVIMO_WINDOW" _NET_FRAME_EXTENTS | grep -o '[0-9].*' || echo "0, 0, 0, 0")
IFS=', ' read -r frame_left frame_right frame_top frame_bottom <<<"$frame"
expect_eq 1 "$((left - frame_left >= area_left && top - frame_top >= area_top))" "frame's top-left corner in the work area"
expect_eq 1 "$((left + width + frame_right <= area_left + area_width))" \
  "frame's right edge in the work area ($left + $width + $frame_right)"
expect_eq 1 "$((top + height + frame_bottom <= area_top + area_height))" \
  "frame's bottom edge in the work area ($top + $height + $frame_bottom)"
[ "$scale" != 2 ] || expect_eq 834 "$width" "the window at twice its size"

program_stop
desktop_finish
