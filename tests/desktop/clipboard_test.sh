#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tavimo-Team
# SPDX-License-Identifier: MIT
# A program that owns the clipboard and never answers, as a hung one does:
# tests/desktop/clipboard_test.sh [WINDOW_MANAGER]
# TAVIMO_CLIPBOARD_OWNER names that program.
source "$(dirname "$0")/lib.sh"
: "${TAVIMO_CLIPBOARD_OWNER:?TAVIMO_CLIPBOARD_OWNER names the clipboard owner helper}"
desktop_start "${1:-}"
program_start

keys key 1 2 3 4
expect_eq "1234" "$(field_text Edit4)" "mil typed"

"$TAVIMO_CLIPBOARD_OWNER" >"$DESKTOP_ARTIFACTS/owner.out" &
desktop_pids+=($!)
for _ in $(seq 100); do grep -q ready "$DESKTOP_ARTIFACTS/owner.out" && break; sleep 0.05; done
settle

within() {  # milliseconds low high -> "yes" or the figure
  if [ "$1" -ge "$2" ] && [ "$1" -lt "$3" ]; then echo yes; else echo "no: $1 ms"; fi
}

# Until the window answers again, measured by reading the field (which the
# drag of the read selects, so that a paste would replace the whole text).
# The first paste waits once for the X11 time-out of 5 s, not twice, and
# changes nothing.
start=$(ms_now)
xdotool key ctrl+v
await_field_text Edit4 1234
expect_eq yes "$(within $(($(ms_now) - start)) 3000 9000)" "one wait for the first Ctrl+V"

# Remembered: neither another Ctrl+V nor Ctrl+V held for 0.8 s waits.
start=$(ms_now)
xdotool key ctrl+v
await_field_text Edit4 1234
expect_eq yes "$(within $(($(ms_now) - start)) 0 3000)" "no wait for the second Ctrl+V"
start=$(ms_now)
xdotool keydown ctrl keydown v sleep 0.8 keyup v keyup ctrl
await_field_text Edit4 1234
expect_eq yes "$(within $(($(ms_now) - start)) 0 3800)" "no wait while Ctrl+V is held"

# Another program copies: the clipboard is read again.
printf '%s' 42 | xclip -selection clipboard >/dev/null 2>&1
settle
start=$(ms_now)
xdotool key ctrl+v
await_field_text Edit4 42
expect_eq yes "$(within $(($(ms_now) - start)) 0 3000)" "Ctrl+V after the clipboard changed"
expect_eq "1.0668000" "$(field_text Edit2)" "mm from 42 mil"

program_stop
desktop_finish
