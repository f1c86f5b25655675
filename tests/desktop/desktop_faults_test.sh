#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tavimo-Team
# SPDX-License-Identifier: MIT
# What went wrong once on the desktops most people run, each checked where it
# was seen, with real input:
#   tests/desktop/desktop_faults_test.sh icewm|weston|mutter|sway
# icewm runs on an Xvfb of the test's own; the Wayland compositors run nested
# in one (their output a window there, so that XTEST input reaches them),
# each with a runtime folder and session bus of its own. sway refuses root:
# it and the program then run as the user tavimo-test (tools/setup.sh test).
# On Wayland the fields are read through AT-SPI and the windows' requests
# from the program's WAYLAND_DEBUG log.
source "$(dirname "$0")/lib.sh"
desktop=$1

# ---- a Wayland compositor nested in the X server ------------------------------

# The compositor (lib.sh: wayland_start) and the program on it, its requests
# logged, a moment after its first frame.
program_on_wayland() {
  wayland_program_start
  settle 0.5
}

# The keyboard's entries into the program's surfaces so far, and whether
# its last event of the kind left them.
keyboard_enters() { grep -c 'wl_keyboard@[0-9]*\.enter' "$WAYLAND_LOG" || true; }
keyboard_left() {
  grep -o 'wl_keyboard@[0-9]*\.\(enter\|leave\)' "$WAYLAND_LOG" | tail -n 1 | grep -q leave
}
keyboard_entered_since() { [ "$(keyboard_enters)" -gt "$1" ] && ! keyboard_left; }

# The error box "Gleitkommaüberlauf.": a length past the arithmetic's range
# pasted into the inch field (Tab, Tab from the mil field).
show_error_box() {
  local enters
  enters=$(keyboard_enters)
  printf '%s' 1e4933 | "${AS_USER[@]}" env XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" WAYLAND_DISPLAY="$WAYLAND_DISPLAY" \
    wl-copy >/dev/null 2>&1 &
  # Where the compositor offers no clipboard protocol of its own, wl-copy
  # takes the keyboard for a moment with a surface of its own.
  if await 1 keyboard_left; then await 5 keyboard_entered_since "$enters" || true; fi
  keys key Tab Tab ctrl+v
  await 5 grep -q 'set_title("tavimo")' "$WAYLAND_LOG" || true
  settle 0.5
}

# ---- the checks, by desktop -----------------------------------------------------

# GNOME and weston leave the frame to the program: its fixed size must be
# the toplevel's maximum too, or the compositor offers resizing.
check_fixed_size() {
  expect_eq "$(toplevel_request Tavimo set_min_size)" "$(toplevel_request Tavimo set_max_size)" \
    "the main window's maximum size on $desktop"
}

# There the error box draws the main window's title bar too (caption, close).
check_error_box_title_bar() {
  show_error_box
  screenshot "error-box-$desktop" >/dev/null
  local tree
  tree=$(accessible_tree)
  expect_eq 1 "$(grep -c "^  alert 'tavimo' active" <<<"$tree")" "the error box active on $desktop"
  expect_eq 1 "$(grep -A 8 "^  alert 'tavimo'" <<<"$tree" | grep -c "^    filler 'tavimo'")" \
    "the error box's own title bar on $desktop"
  keys key Return
}

case "$desktop" in
  icewm)
    # IceWM's Alt+Tab lists every window without its own option, whatever
    # _NET_WM_STATE_SKIP_PAGER says: the About window must not be one.
    desktop_start icewm
    manager_settled
    program_start
    menu_click '?'
    window_shown '^Info$' || true
    xdotool windowactivate "$TAVIMO_WINDOW" 2>/dev/null || true
    settle 0.5
    expect_eq "$TAVIMO_WINDOW" "$(focused_window)" "the main window active beside the About window"
    keys keydown alt key Tab
    sleep 0.3
    keys keyup alt
    expect_eq "$TAVIMO_WINDOW" "$(focused_window)" "Alt+Tab passes over the About window"
    program_stop
    ;;
  weston)
    wayland_start "$desktop"
    program_on_wayland
    check_fixed_size
    # The About window opened and closed by the keyboard: the next keys
    # reach the mil field.
    keys key alt Right Return
    await 5 grep -q 'set_title("Info")' "$WAYLAND_LOG" || true
    settle 0.5
    keys key Return
    settle 0.5
    keys key 1 0
    expect_eq 10 "$(accessible_text mil:)" "typed after the About window was closed by Enter"
    program_stop
    program_on_wayland
    check_error_box_title_bar
    program_stop
    ;;
  mutter)
    wayland_start "$desktop"
    program_on_wayland
    check_fixed_size
    # mutter takes Alt+F10 (maximise) for itself: the program sees a lone
    # Alt, which must not put the menu bar in keyboard mode.
    keys key alt+F10
    keys key 1 2
    expect_eq 12 "$(accessible_text mil:)" "typed after Alt+F10, which mutter took"
    program_stop
    program_on_wayland
    check_error_box_title_bar
    program_stop
    ;;
  sway)
    wayland_start "$desktop"
    program_on_wayland
    show_error_box
    # A click on the main window leaves the modal box above it.
    read -r x y < <(sway_windows | awk '$1 == "Tavimo" { print $2, $3; exit }')
    xdotool mousemove $((x + 50)) $((y + 150)) click 1
    settle 0.5
    screenshot sway-after-click >/dev/null
    expect_eq "tavimo" "$(sway_windows | awk '$1 == "tavimo" || $1 == "Tavimo" { top = $1 } END { print top }')" \
      "the error box above the main window after a click on it"
    # It still has the keys: Enter closes it, and the program goes on.
    keys key Return
    settle 0.5
    expect_eq "Tavimo" "$(sway_windows | awk '{ print $1 }' | tr '\n' ' ' | sed 's/ $//')" "the error box closed by Enter"
    program_stop
    ;;
  *) echo "usage: $0 icewm|weston|mutter|sway" >&2; exit 2 ;;
esac
desktop_finish
