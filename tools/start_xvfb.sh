# SPDX-FileCopyrightText: 2026 Tavimo-Team
# SPDX-License-Identifier: MIT
# Sourced by the scripts that need an X server: when there is no display,
# starts Xvfb on a free display number (from $1, default 90, or in the range
# TAVIMO_X_DISPLAYS gives), exports DISPLAY and stops the server when the
# script exits.
if [ -z "${DISPLAY:-}" ]; then
  source "$(dirname "${BASH_SOURCE[0]}")/x_server.sh"
  x_server_start_from "${1:-90}" Xvfb -screen 0 1280x1024x24 -nolisten tcp -noreset
  xvfb_pid=$X_SERVER_PID
  trap 'kill $xvfb_pid 2>/dev/null || true' EXIT
  export DISPLAY=$X_SERVER_DISPLAY
fi
export QT_QPA_PLATFORM=xcb
