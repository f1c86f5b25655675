#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tavimo-Team
# SPDX-License-Identifier: MIT
# The program on a Wayland compositor of the test's own, as the requests it
# sends show them (WAYLAND_DEBUG) and real input through the compositor
# (the fields read through AT-SPI): the time to the window, the fixed size
# (minimum = maximum: no compositor then offers resizing), typing, the
# About window (a child of the main window) and the error box.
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

# Typing: the keys reach the field with the focus, which converts.
keys key 1 2
expect_eq 12 "$(accessible_text mil:)" "mil typed"
expect_eq 0.0120000 "$(accessible_text Inch:)" "inch from 12 mil"
screenshot "wayland-$DESKTOP" >/dev/null
program_stop

# The About window from the keyboard: a child of the main window (which
# keeps it off the task bar, and minimises it with the main window where the
# compositor does so for children), fixed in size; Enter closes it and the
# keys go back to the mil field.
wayland_program_start
keys key F10 Right Return
await 5 grep -q 'set_title("Info")' "$WAYLAND_LOG" || true
main=$(toplevel_id Tavimo)
# Without a parent it is a toplevel of its own in task bars and switchers.
if checked_here about-parent weston mutter kwin sway; then
  expect_eq "${main:-no toplevel of the main window}" "$(toplevel_request Info set_parent)" "the About window a child of the main window"
  # kwin says whose child it takes the window for (Plasma's task bar leaves
  # such windows out).
  if [ "$DESKTOP" = kwin ]; then
    expect_eq "Info Tavimo" "$(kwin_script <<<'workspace.clientList().forEach(function (window) {
        if (window.transientFor) print(marker + " " + window.caption + " " + window.transientFor.caption); });')" \
      "the About window a child of the main window for kwin"
  fi
fi
expect_eq "$(toplevel_request Info set_min_size)" "$(toplevel_request Info set_max_size)" "the About window's fixed size"
keys key Return
settle 0.5
if checked_here about-first-key weston; then
  keys key 1 0
  expect_eq 10 "$(accessible_text mil:)" "typed after the About window was closed by Enter"
fi
program_stop

# "?" from the main window while the About window is shown: no second
# window, the About window active (sway only marks it urgent). The switcher
# (Alt+Tab) activates the main window; sway, which has none, is asked.
# Where the compositor minimises children with their parent (mutter, kwin;
# on Wayland the compositor alone minimises and restores), the About window
# leaves the output with the main window and comes back with it, as the
# output's pixels show: only the program's windows change there.
# sway keeps no child above its parent: the main window may cover it.
if [ "$DESKTOP" != weston ]; then
  program_active() { grep -q "^  $1 active" <<<"$(accessible_tree)"; }
  activate_main() {
    if [ "$DESKTOP" = sway ]; then
      "${AS_USER[@]}" env SWAYSOCK="$SWAYSOCK" swaymsg '[title="^Tavimo$"] focus' >/dev/null
    else
      xdotool keydown alt key Tab sleep 0.3 keyup alt
    fi
    await 5 program_active "frame 'Tavimo'" || true
  }
  output_settled "$DESKTOP_ARTIFACTS/output-empty.xwd"
  wayland_program_start
  keys key F10 Right Return
  await 5 program_active "dialog 'Info'" || true
  activate_main
  if [ "$DESKTOP" = sway ]; then
    expect_eq yes "$(sway_above Tavimo Info)" "the main window above the About window after it was focused"
  fi
  keys key F10 Right Return
  if [ "$DESKTOP" != sway ]; then
    await 5 program_active "dialog 'Info'" || true
    expect_eq yes "$(program_active "dialog 'Info'" && echo yes || echo no)" "the About window active after '?' again"
  fi
  expect_eq 1 "$(live_toplevels Info)" "About windows after '?' again"
  if [ "$DESKTOP" != sway ]; then
    output_settled "$DESKTOP_ARTIFACTS/output-shown.xwd"
    shown=$(output_difference "$DESKTOP_ARTIFACTS/output-empty.xwd")
    activate_main
    case "$DESKTOP" in mutter) keys key super+h ;; kwin) keys key super+Next ;; esac
    # The pixels changed from the empty output, until they compare with $2
    # as the test operator $1 says (up to 5 s): "yes", or the last count.
    drawn() {
      [ "$(output_difference "$DESKTOP_ARTIFACTS/output-empty.xwd" | tee "$DESKTOP_ARTIFACTS/drawn")" "$1" "$2" ]
    }
    drawn_until() { await 5 drawn "$1" "$2" && echo yes || cat "$DESKTOP_ARTIFACTS/drawn"; }
    # At most a few stray pixels of a window's shadow; the About window
    # alone is some 76,000.
    expect_eq yes "$(drawn_until -lt 1000)" "nothing of the program's windows on the output after the main window was minimised"
    # Restored by the switcher; the windows' looks as active or not (a
    # caret blinks) differ from before by a few pixels.
    xdotool keydown alt key Tab sleep 0.3 keyup alt
    expect_eq yes "$(drawn_until -ge $((shown * 95 / 100)))" "the main and the About window back on the output ($shown pixels)"
    screenshot "wayland-restored-$DESKTOP" >/dev/null
  fi
  program_stop
fi

# Where the error box lies on the main window: "centred over it", or its
# top-left corner's offset from the main window's. Fails while the title
# bars are not both on the screen.
box_place() {
  local main_width main_height box_width box_height main_x main_y box_x box_y dx dy
  read -r main_width main_height < <(toplevel_request Tavimo set_min_size | tr -d ,)
  read -r box_width box_height < <(toplevel_request tavimo set_min_size | tr -d ,)
  { read -r main_x main_y && read -r box_x box_y; } < <(DISPLAY=$HOST_DISPLAY xwd -root -silent |
    python3 "$(dirname "$0")/title_bars.py" "$main_width" "$box_width" 2>/dev/null) || return 1
  dx=$((box_x - main_x)) dy=$((box_y - main_y))
  # Centred across within a pixel, and below the main window's top edge
  # and above its bottom one.
  if [ $(((2 * dx + box_width - main_width) ** 2)) -le 4 ] && [ "$dy" -gt 0 ] &&
    [ $((dy + box_height)) -le "$main_height" ]; then
    echo "centred over it"
  else
    echo "at $dx,$dy from its corner"
  fi
}

# The error box: a length past the arithmetic's range pasted into the inch
# field (Tab, Tab from the mil field) shows it at the paste's release.
wayland_program_start
# Where the compositor offers no clipboard manager protocol (weston, mutter)
# wl-copy takes the keyboard for a moment with a surface of its own: the
# keys wait until the main window is active again, and wl-copy has the
# clipboard.
printf '%s' 1e4933 | "${AS_USER[@]}" env XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" WAYLAND_DISPLAY="$WAYLAND_DISPLAY" \
  wl-copy --foreground >/dev/null 2>&1 &
desktop_pids+=($!)
main_active() { grep -q "^  frame 'Tavimo' active" <<<"$(accessible_tree)"; }
sleep 0.5
await 10 main_active || true
keys key Tab Tab ctrl+v
await 5 grep -q 'set_title("tavimo")' "$WAYLAND_LOG" || true
expect_eq "$(toplevel_id Tavimo)" "$(toplevel_request tavimo set_parent)" "the error box a child of the main window"
screenshot "wayland-error-box-$DESKTOP" >/dev/null
tree=$(accessible_tree)
expect_eq 1 "$(grep -c "^  alert 'tavimo' active" <<<"$tree")" "the error box active"
# Where the compositor leaves the frame to the program, the box draws the
# title bar the main window has (its caption and close box).
if grep -q "^    filler 'Tavimo'" <<<"$tree" && checked_here box-title-bar weston mutter; then
  expect_eq 1 "$(grep -A 8 "^  alert 'tavimo'" <<<"$tree" | grep -c "^    filler 'tavimo'")" "the error box's own title bar"
fi
# Where the program draws the title bars, they show in the compositor's
# output where the box lies on the main window: mutter centres a modal
# dialog over its parent. weston places every toplevel at random in the
# output's work area, and no request of its asks for another place.
if [ "$DESKTOP" = mutter ] && checked_here box-centred mutter; then
  await 5 box_place >/dev/null || true
  expect_eq "centred over it" "$(box_place)" "the error box's place on the main window"
fi
# sway raises the main window over the box at a click on it (the box then
# covered, the main window deaf to input).
if [ "$DESKTOP" = sway ] && checked_here box-below-main sway; then
  read -r x y < <(sway_rect Tavimo)
  xdotool mousemove $((x + 50)) $((y + 150)) click 1
  settle 0.5
  screenshot sway-after-click >/dev/null
  expect_eq yes "$(sway_above tavimo Tavimo)" "the error box above the main window after a click on it"
  # The user's way out.
  "${AS_USER[@]}" env SWAYSOCK="$SWAYSOCK" swaymsg '[title="^tavimo$"] focus' >/dev/null
  settle
fi
# Enter closes it; the keys go back to the inch field.
keys key Return
settle 0.5
if checked_here box-focus-back weston; then
  keys key End shift+Home 2
  expect_eq 50.8000000 "$(accessible_text mm:)" "mm from 2 inch typed after the error box"
fi
program_stop

# mutter takes Alt+F10 (maximise) for itself: the lone Alt the program
# sees must not leave the menu bar in keyboard mode, taking the digits.
if [ "$DESKTOP" = mutter ] && checked_here alt-shortcut-menu mutter; then
  wayland_program_start
  keys key alt+F10
  keys key 1 2
  expect_eq 12 "$(accessible_text mil:)" "typed after Alt+F10, which mutter took"
  program_stop
fi

# Qt's own frame, asked for in the environment, offers maximising; weston's
# maximise (Super+Shift+M) must not end the program.
if [ "$DESKTOP" = weston ] && checked_here qt-frame-maximise weston; then
  wayland_program_start QT_WAYLAND_DISABLE_WINDOWDECORATION=0
  keys key super+shift+m
  settle 1
  expect_eq running "$(program_running && echo running)" "the program after weston's maximise with Qt's frame"
  program_stop
fi

# Without Qt's Wayland plug-in (a machine with weston only, qt6-wayland not
# installed; hidden here in a mount namespace of its own) the line names
# the package to install. The program starts as a user's would there: the
# test command's QT_QPA_PLATFORM=xcb is no part of it.
if [ "$DESKTOP" = weston ] && ! mount_namespaces; then
  echo "not checked: the line without Qt's Wayland plug-in (it needs root and a mount namespace of its own)"
elif [ "$DESKTOP" = weston ] && checked_here missing-plugin-package weston; then
  line=$(unshare -m sh -c 'for plugin in "$1"/libqwayland-*.so; do mount --bind /dev/null "$plugin"; done
    env -u DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$2" WAYLAND_DISPLAY="$3" "$4" 2>&1' - \
    "$(dirname "$(find /usr/lib -path '*qt6/plugins/platforms/libqxcb.so' | head -n 1)")" \
    "$XDG_RUNTIME_DIR" "$WAYLAND_DISPLAY" "$TAVIMO_BIN" || true)
  expect_eq 1 "$(grep -c qt6-wayland <<<"$line")" "the line without the plug-in names qt6-wayland ('$line')"
fi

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
