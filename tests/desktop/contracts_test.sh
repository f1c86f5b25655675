#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tavimo-Team
# SPDX-License-Identifier: MIT
# The window contracts on one X11 desktop, with real input: the time to the
# window, the fixed size against every maximise and resize route the
# desktop has, the context menu, the error box, and the focus after a
# minimise and restore.
#   tests/desktop/contracts_test.sh [DESKTOP]   (see desktop_start in lib.sh)
# The checks of faults not mended yet run with TAVIMO_KNOWN_FAULTS (lib.sh).
source "$(dirname "$0")/lib.sh"
desktop_start "${1:-}"
[ -z "$DESKTOP" ] || manager_settled
program_start
echo "figures: time to window ${TIME_TO_WINDOW} ms on ${DESKTOP:-no window manager}"

size() { xwininfo -id "$TAVIMO_WINDOW" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'; }
designed=$(size)
place_before=$(window_place "$TAVIMO_WINDOW")
expect_eq 417 "${designed%x*}" "the window's designed width"

# ---- the fixed size --------------------------------------------------------

# The frame's extents: left, right, top, bottom (none without a manager).
frame_extents() {
  xprop -id "$TAVIMO_WINDOW" _NET_FRAME_EXTENTS 2>/dev/null | grep -o '[0-9].*' | tr -d ',' || echo "0 0 0 0"
}
activate_main() {
  xdotool windowactivate --sync "$TAVIMO_WINDOW" 2>/dev/null || xdotool windowfocus "$TAVIMO_WINDOW"
  settle
}
size_kept() {  # description
  settle 0.6
  expect_eq "$designed" "$(size)" "the window's size after $1"
  # The normal state given back, the window manager puts the window back
  # where it was (a size asked for in the full-screen state moved it). A
  # keyboard resize that may not resize moves the window on some (xfwm4).
  [ "$1" = alt+F8 ] || expect_eq "$place_before" "$(window_place "$TAVIMO_WINDOW")" "the window's place after $1"
  place_before=$(window_place "$TAVIMO_WINDOW")
  # A state the window gave back leaves the window where it can be used.
  activate_main
}

# The desktop's own keys for maximising, full screen and resizing.
case "$DESKTOP" in
  icewm) shortcuts=(alt+F10 alt+F11 alt+F8) ;;
  xfwm4) shortcuts=(alt+F10 alt+F11 alt+F8) ;;
  mutter) shortcuts=(super+Up alt+F10 alt+F8) ;;
  kwin) shortcuts=(super+Page_Up alt+F8) ;;
  *) shortcuts=() ;;
esac
for shortcut in "${shortcuts[@]}"; do
  activate_main
  keys key "$shortcut"
  # A keyboard resize (Alt+F8) takes the arrow keys until Return or Escape.
  [ "$shortcut" != alt+F8 ] || keys key Right Right Down Down Return
  size_kept "$shortcut"
done

if [ -n "$DESKTOP" ]; then
  read -r left top <<<"$(window_place "$TAVIMO_WINDOW")"
  read -r frame_left frame_right frame_top frame_bottom <<<"$(frame_extents)"
  # A double click on the title bar.
  if [ "$frame_top" -gt 4 ]; then
    xdotool mousemove $((left + 200)) $((top - frame_top / 2)) click --repeat 2 --delay 80 1
    size_kept "a double click on the title bar"
  fi
  # A drag at the frame's bottom right corner.
  read -r left top <<<"$(window_place "$TAVIMO_WINDOW")"
  corner_x=$((left + ${designed%x*} + frame_right - 1)) corner_y=$((top + ${designed#*x} + frame_bottom - 1))
  xdotool mousemove "$corner_x" "$corner_y" mousedown 1 sleep 0.1 mousemove $((corner_x + 40)) $((corner_y + 30)) \
    sleep 0.1 mousemove $((corner_x + 120)) $((corner_y + 90)) sleep 0.1 mouseup 1
  size_kept "a drag at the frame's corner"
fi

# The EWMH requests a pager sends (lib.sh: ask_state).
for state in _NET_WM_STATE_FULLSCREEN _NET_WM_STATE_MAXIMIZED_VERT; do
  ask_state "$state"
  size_kept "$state was asked for"
done
expect_eq running "$(program_running && echo running)" "the program after the maximise routes"

# ---- the context menu ------------------------------------------------------

# A right click opens the field's menu; K chooses Kopieren; the field keeps
# the focus.
activate_main
click_field Edit4
keys key End shift+Home 1 2 shift+Home
read -r x y <<<"$(client_point 60 63)"
xdotool mousemove "$x" "$y" click 3
menu_shown() { [ "$(window_search --onlyvisible --pid "$TAVIMO_PID" | wc -l)" -ge 2 ]; }
expect_eq shown "$(await 5 menu_shown && echo shown)" "the context menu after a right click"
keys key k
expect_eq 12 "$(xclip -selection clipboard -o 2>/dev/null)" "Kopieren from the context menu"
keys key End 3
expect_eq 123 "$(field_text Edit4)" "typed into the mil field after the menu"

# ---- the error box ---------------------------------------------------------

# A length past the arithmetic's range: the error box "Gleitkommaüberlauf."
# over the main window, titled with the program's name, modal, active.
open_error_box() {
  printf '%s' 1e4933 | xclip -selection clipboard >/dev/null 2>&1
  click_field Edit1
  keys key End shift+Home ctrl+v
  click_field Edit2
  keys key 9
  await 5 program_window tavimo >/dev/null || true
  BOX=$(program_window tavimo)
}
# The client windows bottom to top, as the manager stacks them (the
# server's order of the top-level windows without one).
stacked_above() {  # upper lower -> yes or no
  local order
  if [ -n "$DESKTOP" ]; then
    order=$(xprop -root _NET_CLIENT_LIST_STACKING | grep -o '0x[0-9a-f]*' | while read -r id; do echo $((id)); done)
  else
    order=$(xwininfo -root -children | awk '/^     0x/ { print $1 }' | tac | while read -r id; do echo $((id)); done)
  fi
  local upper lower
  upper=$(grep -nx "$1" <<<"$order" | cut -d: -f1)
  lower=$(grep -nx "$2" <<<"$order" | cut -d: -f1)
  [ -n "$upper" ] && [ -n "$lower" ] && [ "$upper" -gt "$lower" ] && echo yes || echo no
}
open_error_box
expect_eq shown "$([ -n "$BOX" ] && echo shown)" "the error box"
screenshot error-box >/dev/null
if [ -n "$BOX" ]; then
  expect_eq "$TAVIMO_WINDOW" "$(xprop -id "$BOX" WM_TRANSIENT_FOR | grep -o '0x[0-9a-f]*' | while read -r id; do echo $((id)); done)" \
    "the error box belongs to the main window"
  [ -z "$DESKTOP" ] || expect_eq 1 "$(xprop -id "$BOX" _NET_WM_STATE | grep -c _NET_WM_STATE_MODAL)" "the error box is modal"
  await 3 is_focused "$BOX" || true
  # sway's XWayland gives the box the focus and at once the main window again,
  # which it raises over the box.
  box_checked=yes
  checked_here xwayland-box-below-main sway-xwayland || box_checked=""
  ! checked_here error-box-focus kwin || [ -z "$box_checked" ] ||
    expect_eq "$BOX" "$(focused_window)" "the error box active"
  [ -z "$box_checked" ] || expect_eq yes "$(stacked_above "$BOX" "$TAVIMO_WINDOW")" "the error box above the main window"
  # A click on the main window leaves the box on top, and the keys with it.
  read -r x y <<<"$(client_point 300 20)"
  xdotool mousemove "$x" "$y" click 1
  settle 0.5
  [ -z "$box_checked" ] ||
    expect_eq yes "$(stacked_above "$BOX" "$TAVIMO_WINDOW")" "the error box above the main window after a click on it"
  keys key Return
  box_closed() { [ "$(map_state "$BOX" 2>/dev/null)" != IsViewable ]; }
  expect_eq closed "$(await 5 box_closed && echo closed)" "the error box closed by Enter after the click"
  # The keys go back to the main window, which converts again.
  await 3 is_focused "$TAVIMO_WINDOW" || true
  expect_eq "$TAVIMO_WINDOW" "$(focused_window)" "the main window active after the error box"
  click_field Edit1
  keys key End shift+Home 2
  expect_eq 50.8000000 "$(field_text Edit2)" "mm from 2 inch after the error box"
fi

# ---- minimise and restore --------------------------------------------------

# sway has no minimised state (the request leaves the window as it is).
if [ -n "$DESKTOP" ] && [ "$DESKTOP" != sway-xwayland ]; then
  click_field Edit3
  keys key End shift+Home 7
  xdotool windowminimize "$TAVIMO_WINDOW"
  await 5 has_wm_state "$TAVIMO_WINDOW" Iconic || true
  expect_eq Iconic "$(wm_state "$TAVIMO_WINDOW")" "the main window minimised"
  xdotool windowactivate "$TAVIMO_WINDOW"
  await 5 has_wm_state "$TAVIMO_WINDOW" Normal || true
  await 3 is_focused "$TAVIMO_WINDOW" || true
  compositor_shows_main
  expect_eq "$TAVIMO_WINDOW" "$(focused_window)" "the main window active after restore"
  keys key 5
  expect_eq 75 "$(field_text Edit3)" "typed into the µm field after restore"
fi

# ---- faults found on this desktop ------------------------------------------

# icewm's Alt+Tab cycles through the windows it lists: with the About window
# off the switcher the main window keeps the focus.
if [ "$DESKTOP" = icewm ] && checked_here switcher-lists-about icewm; then
  activate_main
  menu_click '?'
  window_shown '^Info$' || true
  activate_main
  xdotool keydown alt key Tab sleep 0.5
  screenshot icewm-switcher >/dev/null
  xdotool keyup alt
  settle 0.5
  expect_eq "$TAVIMO_WINDOW" "$(focused_window)" "Alt+Tab with the About window open (it is not in the switcher)"
  keys key Escape
fi

# A resize by another program is given back (last: the layout of a window
# that kept it would mislead the checks above).
if checked_here resize-kept none icewm; then
  xdotool windowsize "$TAVIMO_WINDOW" 700 500
  size_kept "xdotool windowsize 700 500"
  wmctrl -i -r "$TAVIMO_WINDOW" -e 0,-1,-1,700,500
  size_kept "wmctrl -e 0,-1,-1,700,500"
  # A busy program (stopped here) reads the server's notification of the
  # resize together with the window manager's copy of it.
  for route in "xdotool windowsize $TAVIMO_WINDOW 700 500" "wmctrl -i -r $TAVIMO_WINDOW -e 0,-1,-1,700,500"; do
    kill -STOP "$TAVIMO_PID"
    $route
    sleep 0.3
    kill -CONT "$TAVIMO_PID"
    size_kept "${route%% *} 700 500 while the program was busy"
  done
fi

screenshot "contracts-${DESKTOP:-none}" >/dev/null 2>&1 || true
program_stop
desktop_finish
