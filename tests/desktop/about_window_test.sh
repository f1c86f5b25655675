#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tavimo-Team
# SPDX-License-Identifier: MIT
# The About window as a window manager handles it, with real input:
# tests/desktop/about_window_test.sh [DESKTOP]   (tint2: openbox with tint2's task bar)
source "$(dirname "$0")/lib.sh"
manager=${1:-}
desktop_start "$manager"
[ -z "$manager" ] || manager_settled
watcher_start
program_start

open_about() {
  menu_click '?'
  ABOUT=$(window_search --name '^Info$' | head -n 1)
  wait_map_state "$ABOUT" IsViewable || true
  settle
}
skipping="state=_NET_WM_STATE_SKIP_PAGER,_NET_WM_STATE_SKIP_TASKBAR"

# Restores the minimised main window as the user does: a click on its
# task-bar button (the program's only one, the first), or the request a
# task bar sends.
restore_main() {
  case "$manager" in
    icewm) xdotool mousemove 300 1012 click 1 ;;
    tint2) xdotool mousemove 200 1008 click 1 ;;
    *) xdotool windowactivate "$TAVIMO_WINDOW" ;;
  esac
  # Under XWayland the compositor shows the window a moment later.
  wait_map_state "$TAVIMO_WINDOW" IsViewable || true
  compositor_shows_main
}

# Off the task bar and the pager from the very first map of each showing,
# and every window with the program's icon.
open_about
expect_eq "$skipping" "$(watched_maps Info)" "About window's state at its first map"
expect_eq "$ABOUT" "$(focused_window)" "About window active when shown"
for window in "$TAVIMO_WINDOW" "$ABOUT"; do
  expect_eq 1 "$(xprop -id "$window" _NET_WM_ICON | grep -c 'Icon (32 x 32)')" "icon of window $window"
done

# A click on a label or the logo leaves the focus on OK: Space presses it.
window_click "$ABOUT" 30 100   # Label4
window_click "$ABOUT" 160 135  # the logo
keys key space
wait_map_state "$ABOUT" IsUnMapped || true
expect_eq IsUnMapped "$(map_state "$ABOUT")" "Space on OK after clicks on a label and the logo"
expect_eq "$TAVIMO_WINDOW" "$(focused_window)" "main window active after OK"

open_about
expect_eq "$skipping"$'\n'"$skipping" "$(watched_maps Info)" "About window's state at its second showing"
# Centred on a small output (mutter's and kwin's XWayland: 1024 x 768) the
# About window covers the main window's fields, which the clicks and reads
# below aim at: it is moved below the main window, as a user drags it aside.
read -r about_x about_y <<<"$(window_place "$ABOUT")"
read -r _ fields_y <<<"$(client_point 0 119)"  # the line the clicks on the lower fields take
read -r _ below_y <<<"$(client_point 0 200)"
if [ "$about_y" -lt "$fields_y" ]; then
  xdotool windowmove "$ABOUT" "$about_x" "$below_y"
  await 5 test "$(window_place "$ABOUT" | cut -d' ' -f2)" -ge "$fields_y" || true
  settle
fi
about_place=$(window_place "$ABOUT")

# sway has no minimised state (the request leaves the windows as they are).
if [ -n "$manager" ] && [ "$manager" != sway-xwayland ]; then
  # Minimised while the main window is active, restored from the task bar:
  # the keys go to the field that had the focus; the About window is
  # back at its place, not active.
  click_field Edit2
  xdotool windowminimize "$TAVIMO_WINDOW"
  wait_map_state "$ABOUT" IsUnMapped || true
  expect_eq IsUnMapped "$(map_state "$ABOUT")" "About window hidden with the main window"
  restore_main
  wait_map_state "$ABOUT" IsViewable || true
  settle 0.5
  expect_eq IsViewable "$(map_state "$ABOUT")" "About window back"
  expect_eq "$about_place" "$(window_place "$ABOUT")" "About window at its place"
  # Mapped again, the About window is shown without taking the activation
  # (xfwm4 and mutter would give it the focus).
  if checked_here about-restore-focus xfwm4 mutter; then
    expect_eq "$TAVIMO_WINDOW" "$(focused_window)" "main window active after restore"
    keys key 5
    expect_eq "5" "$(field_text Edit2)" "typed into the mm field after restore"
    expect_eq "0.1968504" "$(field_text Edit1)" "inch from 5 mm"
  fi

  # Minimised while the About window is active: it is active again, OK
  # focused.
  window_click "$ABOUT" 30 100
  expect_eq "$ABOUT" "$(focused_window)" "About window active after a click"
  xdotool windowminimize "$TAVIMO_WINDOW"
  wait_map_state "$ABOUT" IsUnMapped || true
  restore_main
  wait_map_state "$ABOUT" IsViewable || true
  settle 0.5
  expect_eq "$ABOUT" "$(focused_window)" "About window active again after restore"
  expect_eq "$about_place" "$(window_place "$ABOUT")" "About window at its place again"
  keys key Return
  wait_map_state "$ABOUT" IsUnMapped || true
  expect_eq IsUnMapped "$(map_state "$ABOUT")" "Enter pressed OK after restore"
  expect_eq "$TAVIMO_WINDOW" "$(focused_window)" "main window active after OK"

  maps=$(watched_maps Info | sort -u)
  expect_eq "$skipping" "$maps" "About window's state at every map"
  maps_before=$(watched_maps Info | wc -l)

  # Minimised by the window manager, the About window comes back in its
  # normal state: on "?", and when the main window is restored. mutter
  # minimises no dialog on its own (it belongs to its main window).
  case "$manager" in mutter | mutter-xwayland) program_stop; desktop_finish; exit ;; esac
  open_about
  xdotool windowminimize "$ABOUT"
  await 10 test "$(wm_state "$ABOUT")" = Iconic || true
  expect_eq Iconic "$(wm_state "$ABOUT")" "About window minimised"
  menu_click '?'
  wait_map_state "$ABOUT" IsViewable || true
  settle 0.5
  expect_eq Normal "$(wm_state "$ABOUT")" "About window normal again on ?"
  expect_eq IsViewable "$(map_state "$ABOUT")" "About window shown again on ?"
  expect_eq "$ABOUT" "$(focused_window)" "About window active again on ?"
  expect_eq "$about_place" "$(window_place "$ABOUT")" "About window at its place after ?"
  xdotool windowminimize "$ABOUT"
  await 10 test "$(wm_state "$ABOUT")" = Iconic || true
  xdotool windowminimize "$TAVIMO_WINDOW"
  wait_map_state "$TAVIMO_WINDOW" IsUnMapped || true
  restore_main
  wait_map_state "$ABOUT" IsViewable || true
  settle 0.5
  expect_eq Normal "$(wm_state "$ABOUT")" "About window normal after the main window's restore"
  expect_eq IsViewable "$(map_state "$ABOUT")" "About window shown after the main window's restore"
  expect_eq "$about_place" "$(window_place "$ABOUT")" "About window at its place after the restore"
  screenshot about_after_restore >/dev/null 2>&1 || true
  # Mapped again from the minimised state, the window also carries the
  # states the window manager gave it (hidden, focused).
  watched_maps Info | tail -n +$((maps_before + 1)) >"$DESKTOP_ARTIFACTS/later_maps"
  expect_eq 0 "$(grep -c -v -e 'SKIP_PAGER.*SKIP_TASKBAR' "$DESKTOP_ARTIFACTS/later_maps" || true)" \
    "About window off the task bar at every map after a minimise"
  expect_eq yes "$([ -s "$DESKTOP_ARTIFACTS/later_maps" ] && echo yes)" "About window mapped again"
fi

program_stop
desktop_finish
