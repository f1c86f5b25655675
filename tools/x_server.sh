# SPDX-FileCopyrightText: 2026 Tavimo-Team
# SPDX-License-Identifier: MIT
# Starts an X server (Xvfb, or the command given) on a free display number.
# Sourced by every script that starts one:
#
#   source tools/x_server.sh
#   x_server_start Xvfb -screen 0 1280x1024x24 -nolisten tcp -noreset
#   echo "$X_SERVER_DISPLAY $X_SERVER_PID"     # ":93 4711"
#
# TAVIMO_X_DISPLAYS=FIRST-LAST keeps every server to those numbers, for a
# machine shared with other users' servers (e.g. TAVIMO_X_DISPLAYS=300-399).
# Unset, the server picks the lowest free number itself (-displayfd), unless
# the caller names a first number of its own (x_server_start_from).

# x_server_start COMMAND ARGUMENTS...: sets X_SERVER_DISPLAY and X_SERVER_PID.
x_server_start() {
  if [ -n "${TAVIMO_X_DISPLAYS:-}" ]; then
    x_server_in_range "${TAVIMO_X_DISPLAYS%-*}" "${TAVIMO_X_DISPLAYS#*-}" "$@"
    return
  fi
  local fifo number
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  "$@" -displayfd 3 3>"$fifo" >/dev/null 2>&1 &
  X_SERVER_PID=$!
  read -r number <"$fifo" || true
  rm -f "$fifo"
  [ -n "$number" ] || { echo "the X server did not start: $*" >&2; return 1; }
  X_SERVER_DISPLAY=":$number"
}

# The same from a first number up (a script's own default place), unless
# TAVIMO_X_DISPLAYS says otherwise: x_server_start_from 120 COMMAND...
x_server_start_from() {
  local first=$1
  shift
  if [ -n "${TAVIMO_X_DISPLAYS:-}" ]; then x_server_start "$@"; else x_server_in_range "$first" $((first + 99)) "$@"; fi
}

# Tries each number not locked yet; a server that loses the number to
# another one starting at the same moment exits, and the next is tried. The
# server is ours once its lock file names its process.
x_server_in_range() {  # first last command...
  local first=$1 last=$2 number tries
  shift 2
  for ((number = first; number <= last; number++)); do
    [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ] && continue
    "$@" ":$number" >/dev/null 2>&1 &
    X_SERVER_PID=$!
    tries=200  # 10 s
    while kill -0 "$X_SERVER_PID" 2>/dev/null && ! x_server_ours "$number" && [ $((tries -= 1)) -gt 0 ]; do
      sleep 0.05
    done
    if x_server_ours "$number"; then
      X_SERVER_DISPLAY=":$number"
      return 0
    fi
    kill "$X_SERVER_PID" 2>/dev/null || true
    wait "$X_SERVER_PID" 2>/dev/null || true
  done
  echo "no free X display number in $first-$last (TAVIMO_X_DISPLAYS)" >&2
  return 1
}

# Whether the server on the number is the one just started and takes
# connections.
x_server_ours() {  # number
  [ "$(tr -d ' ' 2>/dev/null <"/tmp/.X$1-lock")" = "$X_SERVER_PID" ] && kill -0 "$X_SERVER_PID" 2>/dev/null &&
    [ -S "/tmp/.X11-unix/X$1" ] && DISPLAY=":$1" xprop -root >/dev/null 2>&1
}
