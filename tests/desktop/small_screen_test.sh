#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tavimo-Team
# SPDX-License-Identifier: MIT
# On a screen where the main window does not fit at its place, it is moved
# onto the screen: QT_SCALE_FACTOR=2 (or the factor given) on 1024 x 768.
# tests/desktop/small_screen_test.sh [WINDOW_MANAGER] [SCALE_FACTOR]
source "$(dirname "$0")/lib.sh"
DESKTOP_SCREEN=1024x768x24 desktop_start "${1:-}"
[ -z "${1:-}" ] || manager_settled
scale=${2:-2}
QT_SCALE_FACTOR=$scale program_start

# The whole frame, with the window manager's decorations, lies on the screen.
read -r left top <<<"$(window_place "$TAVIMO_WINDOW")"
eval "$(xwininfo -id "$TAVIMO_WINDOW" | awk '/Width:/ { print "width=" $2 } /Height:/ { print "height=" $2 }')"
frame=$(xprop -id "$TAVIMO_WINDOW" _NET_FRAME_EXTENTS | grep -o '[0-9].*' || echo "0, 0, 0, 0")
IFS=', ' read -r frame_left frame_right frame_top frame_bottom <<<"$frame"
expect_eq 1 "$((left - frame_left >= 0 && top - frame_top >= 0))" "frame's top-left corner on the screen"
expect_eq 1 "$((left + width + frame_right <= 1024))" "frame's right edge on the screen ($left + $width + $frame_right)"
expect_eq 1 "$((top + height + frame_bottom <= 768))" "frame's bottom edge on the screen ($top + $height + $frame_bottom)"
[ "$scale" != 2 ] || expect_eq 834 "$width" "the window at twice its size"

program_stop
desktop_finish
