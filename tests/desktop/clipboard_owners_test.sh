#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tavimo-Team
# SPDX-License-Identifier: MIT
# Programs that own the clipboard and answer slowly, partly, wrongly or not
# at all: tests/desktop/clipboard_owners_test.sh [WINDOW_MANAGER]
# TAVIMO_CLIPBOARD_OWNER names the owner (tests/helpers/clipboard_owner.cpp),
# which prints a line for every request it gets. Prints a line of figures
# per owner.
source "$(dirname "$0")/lib.sh"
: "${TAVIMO_CLIPBOARD_OWNER:?TAVIMO_CLIPBOARD_OWNER names the clipboard owner helper}"
desktop_start "${1:-}"

owner_start() {  # mode arguments...
  OWNER_LOG="$DESKTOP_ARTIFACTS/owner-$1.out"
  "$TAVIMO_CLIPBOARD_OWNER" "$@" >"$OWNER_LOG" &
  desktop_pids+=($!)
  await 10 grep -q '^ready$' "$OWNER_LOG" || { echo "the owner did not start" >&2; return 1; }
  settle
}
requests() { grep -c '^request' "$OWNER_LOG" || true; }
peak_kib() { awk '/^VmHWM:/ { print $2 }' "/proc/$TAVIMO_PID/status"; }

# Each owner: the mil field holds "12" (caret at its end); Ctrl+V is held
# for 3 s, then, once the field has been read (which selects its whole
# text), pressed once more. The first wait may last up to 5 s of the
# owner's plus the time a read of the field takes; after a failure the
# clipboard counts as empty until the owner changes, and a text once read is
# not asked for again. Columns: mode, its arguments, the most the hold may
# last in all (ms), the field after the hold, after the second Ctrl+V, the
# requests the owner may get.
#   mode          arguments     hold ms  after hold          after tap  requests
rows=(
  "text         1234            4500   121234123412341     1234       2"
  "slow         1000,1234       4500   121234123412341     1234       2"
  "slow         2000,1234       6500   121234              1234       2"
  "slow         4000,1234       6500   12                  12         2"
  "targets-only -               6500   12                  12         2"
  "incr-stall   123456789       6500   12                  12         2"
  "refuse       4500            6500   12                  12         2"
  "wrong-type   112233          4500   12                  12         2"
  "wrong-format 112233          4500   12                  12         2"
  "nul          112233          4500   12                  12         2"
  "never        -               6500   12                  12         1"
  "large-incr   50              4500   120123456789012     012345678901234  2"
  "many-targets 5000,1234       4500   121234123412341     1234       2"
)

for row in "${rows[@]}"; do
  read -r mode arguments hold_limit after_hold after_tap most_requests <<<"$row"
  args=()
  [ "$arguments" = - ] || IFS=, read -r -a args <<<"$arguments"
  program_start
  keys key 1 2
  before_kib=$(peak_kib)
  owner_start "$mode" "${args[@]}"

  start=$(ms_now)
  xdotool keydown ctrl keydown v sleep 3 keyup v keyup ctrl
  await_field_text Edit4 "$after_hold" 20 || true
  hold_ms=$(($(ms_now) - start))
  expect_eq "$after_hold" "$(field_text Edit4)" "$mode $arguments: the field after Ctrl+V held 3 s"
  expect_eq yes "$([ "$hold_ms" -le "$hold_limit" ] && echo yes || echo "no: $hold_ms ms")" \
    "$mode $arguments: Ctrl+V held 3 s waits once at most"

  start=$(ms_now)
  xdotool key ctrl+v
  await_field_text Edit4 "$after_tap" 20 || true
  tap_ms=$(($(ms_now) - start))
  expect_eq "$after_tap" "$(field_text Edit4)" "$mode $arguments: the field after one more Ctrl+V"
  expect_eq yes "$([ "$tap_ms" -le 1500 ] && echo yes || echo "no: $tap_ms ms")" \
    "$mode $arguments: one more Ctrl+V does not wait"
  count=$(requests)
  expect_eq yes "$([ "$count" -le "$most_requests" ] && echo yes || echo "no: $count")" \
    "$mode $arguments: requests to the owner"
  peak_growth=$(($(peak_kib) - before_kib))
  [ "$mode" != large-incr ] || expect_eq yes "$([ "$peak_growth" -lt 8192 ] && echo yes || echo "no: $peak_growth KiB")" \
    "a large paste reads no more than it needs"
  echo "figures: $mode $arguments: hold ${hold_ms} ms, tap ${tap_ms} ms, requests $count, peak +${peak_growth} KiB"
  program_stop
done

# Copy and a context menu never wait for the owner.
program_start
keys key 1 2
owner_start never
field_text Edit4 >/dev/null  # selects the text
start=$(ms_now)
xdotool key ctrl+c
await_field_text Edit4 12 20 || true
copy_ms=$(($(ms_now) - start))
expect_eq yes "$([ "$copy_ms" -le 1500 ] && echo yes || echo "no: $copy_ms ms")" "Ctrl+C does not wait"
expect_eq 12 "$(xclip -selection clipboard -o 2>/dev/null)" "Ctrl+C copied"
echo "figures: copy with a hung owner ${copy_ms} ms"
program_stop

program_start
keys key 1 2
owner_start never
read -r x y <<<"$(client_point 60 63)"
start=$(ms_now)
xdotool mousemove "$x" "$y" click 3
menu_shown() { [ "$(window_search --onlyvisible --pid "$TAVIMO_PID" | wc -l)" -ge 2 ]; }
await 10 menu_shown || true
menu_ms=$(($(ms_now) - start))
expect_eq yes "$([ "$menu_ms" -le 1000 ] && echo yes || echo "no: $menu_ms ms")" "the context menu opens at once"
echo "figures: context menu with a hung owner ${menu_ms} ms"
xdotool key Escape
program_stop

desktop_finish
