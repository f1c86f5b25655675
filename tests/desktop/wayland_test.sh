#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tavimo-Team
# SPDX-License-Identifier: MIT
# The program on a Wayland compositor of the test's own, as the requests it
# sends show them (WAYLAND_DEBUG): the time to the window, the fixed size
# (minimum = maximum: no compositor then offers resizing), the caption, and
# the program running on after the compositor's requests.
#   tests/desktop/wayland_test.sh weston|mutter|kwin|sway
# The checks of faults not mended yet run with TAVIMO_KNOWN_FAULTS (lib.sh).
source "$(dirname "$0")/lib.sh"
wayland_start "$1"
wayland_program_start
echo "figures: time to window ${TIME_TO_WINDOW} ms on $DESKTOP (Wayland)"
expect_eq running "$(program_running && echo running)" "the program on $DESKTOP"
min=$(toplevel_request Tavimo set_min_size)
expect_eq yes "$([[ "$min" =~ ^417,\ [0-9]+$ ]] && echo yes || echo "no: $min")" "the main window's minimum size"
# weston and mutter leave the frame to the program, whose own title bar
# then gives the surface no maximum.
if checked_here max-size weston mutter; then
  expect_eq "$min" "$(toplevel_request Tavimo set_max_size)" "the main window's maximum size is its minimum"
fi
program_stop

# A platform list moves on past a display that never answers: an X server
# stopped (kill -STOP) as DISPLAY, and the compositor next in the list.
if [ "$DESKTOP" = weston ] && checked_here platform-list-silent-display weston; then
  x_server_start Xvfb -nolisten tcp
  desktop_pids+=("$X_SERVER_PID")
  kill -STOP "$X_SERVER_PID"
  wayland_program_start DISPLAY="$X_SERVER_DISPLAY" "QT_QPA_PLATFORM=xcb;wayland" || true
  expect_eq drawn "$(wayland_window_drawn && echo drawn)" "the window on Wayland after a silent X display"
  kill -CONT "$X_SERVER_PID"
  program_stop
fi
desktop_finish
