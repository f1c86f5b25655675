#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tavimo-Team
# SPDX-License-Identifier: MIT
# Started without a display it can open, the program says so in one line
# and exits with status 1: tests/platform/no_display_test.sh PROGRAM
set -uo pipefail
program=$1
failed=0
expect_run() {  # expected-line env-arguments...
  local expected=$1 output status
  shift
  output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" "$program" 2>&1)
  status=$?
  if [ "$status" -ne 1 ] || [ "$output" != "$expected" ]; then
    echo "FAILED: env $*: expected status 1 and '$expected', got status $status and '$output'" >&2
    failed=1
  fi
}
# A display number that no server holds.
display=139
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done

expect_run "tavimo: no display to open the window on (DISPLAY or WAYLAND_DISPLAY is not set)"
expect_run "tavimo: cannot open the display :$display (DISPLAY)" DISPLAY=":$display"
runtime_dir=$(mktemp -d)
trap 'rm -rf "$runtime_dir"' EXIT
expect_run "tavimo: cannot open the display :$display (DISPLAY), nor tavimo-none (WAYLAND_DISPLAY)" XDG_RUNTIME_DIR="$runtime_dir" \
  DISPLAY=":$display" WAYLAND_DISPLAY=tavimo-none
expect_run "tavimo: no display to open the window on (DISPLAY is not set)" QT_QPA_PLATFORM=xcb
exit $failed
