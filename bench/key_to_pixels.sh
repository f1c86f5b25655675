#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tavimo-Team
# SPDX-License-Identifier: MIT
# Key release to pixels: the real program and the echo window side by side on
# one X server, typed into through XTest in turns (key_to_pixels.cpp); each
# release is timed until the three other fields show new pixels.
#   bash bench/key_to_pixels.sh [BUILD_DIR] [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
rounds=${2:-60}  # two releases per program a round: 120 each

# A desktop session has a message bus, as at start-up (startup.sh).
if [ -z "${TAVIMO_KEYS_BUS:-}" ]; then
  exec env TAVIMO_KEYS_BUS=1 dbus-run-session -- bash "$0" "$@"
fi

cmake --build "$build" --target tavimo tavimo_echo_window tavimo_key_to_pixels >/dev/null
unset DISPLAY
source tools/start_xvfb.sh 140
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
"$build/app/tavimo" &
program=$!
"$build/bench/tavimo_echo_window" &
echo_window=$!
trap 'kill $program $echo_window 2>/dev/null || true; rm -rf "$XDG_RUNTIME_DIR"; kill ${xvfb_pid:-} 2>/dev/null || true' EXIT
"$build/bench/tavimo_key_to_pixels" "$rounds"
