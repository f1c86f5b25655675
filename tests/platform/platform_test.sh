#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tavimo-Team
# SPDX-License-Identifier: MIT
# Runs the platform check on one of the platform plug-ins Qt ships:
# tests/platform/platform_test.sh CHECK_BINARY offscreen|minimal|vnc|wayland
set -euo pipefail
check=$1
platform=$2
x_display=${DISPLAY:-}
unset DISPLAY WAYLAND_DISPLAY
case "$platform" in
  wayland)
    # A headless compositor of this test's own; the platform is left to start-up.
    unset QT_QPA_PLATFORM
    own_runtime_dir=""
    if [ ! -d "${XDG_RUNTIME_DIR:-}" ]; then
      own_runtime_dir=$(mktemp -d)
      export XDG_RUNTIME_DIR=$own_runtime_dir
    fi
    socket="tavimo-test-$$"
    weston --backend=headless-backend.so --socket="$socket" --idle-time=0 >/dev/null 2>&1 &
    weston_pid=$!
    trap 'kill $weston_pid 2>/dev/null || true; [ -z "$own_runtime_dir" ] || rm -rf "$own_runtime_dir"' EXIT
    for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/$socket" ] && break; sleep 0.05; done
    export WAYLAND_DISPLAY=$socket
    ;;
  vnc) export QT_QPA_PLATFORM="vnc:port=0" ;;  # any free port: tests run side by side
  *) export QT_QPA_PLATFORM=$platform ;;
esac
"$check" "$platform"
if [ "$platform" = wayland ] && [ -n "$x_display" ]; then
  # A Wayland desktop with XWayland: the program runs through X11.
  DISPLAY=$x_display XDG_SESSION_TYPE=wayland "$check" xcb
fi
