#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tavimo-Team
# SPDX-License-Identifier: MIT
# On a screen where the main window does not fit at its place, it is moved
# into the work area: QT_SCALE_FACTOR=2 (or each factor of a list given) on
# 1024 x 768 (or the screen given).
# tests/desktop/small_screen_test.sh [DESKTOP] [SCALE_FACTOR[,...]] [SCREEN]
source "$(dirname "$0")/lib.sh"
DESKTOP_SCREEN=${3:-1024x768}x24 desktop_start "${1:-}"
[ -z "${1:-}" ] || manager_settled
screen=${3:-1024x768}
IFS=, read -r -a scales <<<"${2:-2}"

for scale in "${scales[@]}"; do
  QT_SCALE_FACTOR=$scale program_start
  # The work area the manager announces (the whole screen without one).
  read -r area_left area_top area_width area_height < <(
    xprop -root _NET_WORKAREA 2>/dev/null | grep -o '[0-9].*' | tr -d ',' | awk '{ print $1, $2, $3, $4 }' | grep . ||
      echo "0 0 ${screen%x*} ${screen#*x}")
  # The whole frame, with the window manager's decorations, lies in it.
  read -r left top <<<"$(window_place "$TAVIMO_WINDOW")"
  eval "$(xwininfo -id "$TAVIMO_WINDOW" | awk '/Width:/ { print "width=" $2 } /Height:/ { print "height=" $2 }')"
  frame=$(xprop -id "$TAVIMO_WINDOW" _NET_FRAME_EXTENTS | grep -o '[0-9].*' || echo "0, 0, 0, 0")
  IFS=', ' read -r frame_left frame_right frame_top frame_bottom <<<"$frame"
  expect_eq 1 "$((left - frame_left >= area_left && top - frame_top >= area_top))" \
    "at $scale: frame's top-left corner in the work area"
  expect_eq 1 "$((left + width + frame_right <= area_left + area_width))" \
    "at $scale: frame's right edge in the work area ($left + $width + $frame_right)"
  expect_eq 1 "$((top + height + frame_bottom <= area_top + area_height))" \
    "at $scale: frame's bottom edge in the work area ($top + $height + $frame_bottom)"
  [ "$scale" != 2 ] || expect_eq 834 "$width" "the window at twice its size"
  program_stop
done
desktop_finish
