#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tavimo-Team
# SPDX-License-Identifier: MIT
# What other clients on the display and a busy machine can do to the
# program: messages any client may send, a forged time, a resize of the
# fixed-size window, and key events queued while the program is held up:
# tests/desktop/neighbours_test.sh [WINDOW_MANAGER]
# TAVIMO_X_MESSAGE names the sender (tests/helpers/x_message.cpp).
source "$(dirname "$0")/lib.sh"
: "${TAVIMO_X_MESSAGE:?TAVIMO_X_MESSAGE names the message sender helper}"
desktop_start "${1:-}"

ends_when_closed() {
  "$TAVIMO_X_MESSAGE" "$TAVIMO_WINDOW" WM_PROTOCOLS WM_DELETE_WINDOW 0
  program_ended 10 && echo yes || echo no
}

# Qt's event reader stops at a _QT_CLOSE_CONNECTION message, which any
# client can send to the window or to the root window; only the program's
# own, at its end, may stop it.
for target in window root; do
  program_start
  destination=$TAVIMO_WINDOW
  [ "$target" = window ] || destination=root
  "$TAVIMO_X_MESSAGE" "$destination" _QT_CLOSE_CONNECTION
  settle
  keys key 7
  expect_eq 7 "$(field_text Edit4)" "keys reach the field after _QT_CLOSE_CONNECTION to the $target"
  expect_eq yes "$(ends_when_closed)" "the program ends when its window is closed after _QT_CLOSE_CONNECTION"
  program_stop
done

# A time far ahead of the server's in another client's message must not
# become the time the program takes its selections at: PRIMARY (which the
# field's reading needs), Copy and Cut work as before.
ahead=now+268435456  # about three days
messages=(
  "_XEMBED $ahead 1 0 0"
  "WM_PROTOCOLS WM_TAKE_FOCUS $ahead"
)
for message in "${messages[@]}"; do
  program_start
  read -r -a words <<<"$message"
  "$TAVIMO_X_MESSAGE" "$TAVIMO_WINDOW" "${words[@]}"
  settle
  keys key 5 6
  expect_eq 56 "$(field_text Edit4)" "${words[0]} ahead: the field's text is selected into PRIMARY"
  xdotool key ctrl+c
  settle
  expect_eq 56 "$(xclip -selection clipboard -o 2>/dev/null)" "${words[0]} ahead: Ctrl+C copied"
  keys key BackSpace 7 8
  field_text Edit4 >/dev/null  # selects the text
  xdotool key ctrl+x
  settle
  expect_eq 78 "$(xclip -selection clipboard -o 2>/dev/null)" "${words[0]} ahead: Ctrl+X copied"
  expect_eq "" "$(field_text Edit4)" "${words[0]} ahead: Ctrl+X removed the text"
  expect_eq 0 "$(grep -c 'Cannot set X11 selection owner' "$DESKTOP_ARTIFACTS/program.log")" \
    "${words[0]} ahead: no selection refused"
  program_stop
done

# Any client may resize the window where no window manager stops it: the
# size comes back at once, and the program paints no larger window.
window_size() { xwininfo -id "$TAVIMO_WINDOW" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'; }
peak_kib() { awk '/^VmHWM:/ { print $2 }' "/proc/$TAVIMO_PID/status"; }
program_start
designed=$(window_size)
before_kib=$(peak_kib)
xdotool windowsize "$TAVIMO_WINDOW" 10000 10000
settle 1
expect_eq "$designed" "$(window_size)" "the size another client set is given back"
growth=$(($(peak_kib) - before_kib))
expect_eq yes "$([ "$growth" -lt 32768 ] && echo yes || echo "no: +$growth KiB")" "a resize costs no memory"
keys key 9
expect_eq 9 "$(field_text Edit4)" "keys reach the field after the resize"
echo "figures: peak memory after a resize to 10000x10000: +$growth KiB"
program_stop

# Alt or F10 tapped twice while the program is held up: the first release
# is a release (a press of another time follows), so the menu bar's
# keyboard mode is entered and left again, and the next key is the field's.
for key in Alt_L Alt_R F10; do
  program_start
  kill -STOP "$TAVIMO_PID"
  xdotool keydown "$key"
  sleep 0.05
  xdotool keyup "$key"
  sleep 0.05
  xdotool keydown "$key"
  kill -CONT "$TAVIMO_PID"
  settle
  xdotool keyup "$key"
  settle
  keys key 7
  expect_eq 7 "$(field_text Edit4)" "$key tapped twice while the program was held up, then 7"
  program_stop
done

desktop_finish
