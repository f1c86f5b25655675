#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tavimo-Team
# SPDX-License-Identifier: MIT
# The main window keeps its size: its Motif hints offer the window manager
# moving, minimising and closing only (the About window's closing only), and
# a full-screen or maximised state that a manager imposes all the same is
# given back, the layout unchanged.
# tests/desktop/fixed_size_test.sh [WINDOW_MANAGER]
source "$(dirname "$0")/lib.sh"
desktop_start "${1:-}"
[ -z "${1:-}" ] || manager_settled
program_start

# flags (functions, decorations), functions, decorations, input mode, status
expect_eq "_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = 0x3, 0x2c, 0x3a, 0x0, 0x0" "$(window_property _MOTIF_WM_HINTS)" \
  "main window: move, minimise, close; border, title, menu, minimise box"
menu_click '?'
window_shown '^Info$' || true
about=$(window_search --onlyvisible --name '^Info$' | head -n 1) || true
expect_eq shown "$([ -n "$about" ] && echo shown)" "the About window after a click on ?"
expect_eq "_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = 0x3, 0x28, 0x0, 0x0, 0x0" "$(xprop -id "$about" _MOTIF_WM_HINTS)" \
  "About window: minimise and close only, no frame"
xdotool key --window "$about" Return
settle

# Full screen and maximised as a window manager is asked for them (EWMH).
size() { xwininfo -id "$TAVIMO_WINDOW" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'; }
designed=$(size)
for state in _NET_WM_STATE_FULLSCREEN _NET_WM_STATE_MAXIMIZED_VERT; do
  ask_state "$state"
  settle 1
  expect_eq "$designed" "$(size)" "the window's size after $state was asked for"
done
if [ "${1:-}" = icewm ]; then
  # icewm's own key for full screen.
  xdotool windowactivate --sync "$TAVIMO_WINDOW" 2>/dev/null || true
  keys key alt+F11
  settle 1
  expect_eq "$designed" "$(size)" "the window's size after Alt+F11"
fi
expect_eq 1 "$(program_running && echo 1)" "the program runs on"
screenshot fixed-size >/dev/null 2>&1 || true

program_stop
desktop_finish
