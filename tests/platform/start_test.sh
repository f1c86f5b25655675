#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tavimo-Team
# SPDX-License-Identifier: MIT
# Start-up in the environments a user may hand the program: each row names
# the outcome (the main window on the X server, still running, or status 1
# with its one line) and the environment. Never Qt's abort, a core dump, or
# a wait for a server that does not answer.
#   tests/platform/start_test.sh PROGRAM [STARTS]
# STARTS: how often the program is started as the first client of a fresh
# X server (default 5; bench/first_client.sh makes 100).
set -uo pipefail
program=$1
starts=${2:-5}
for tool in Xvfb xdotool python3; do
  command -v "$tool" >/dev/null || { echo "Skipped: $tool is not installed (bash tools/setup.sh test)"; exit 77; }
done
failed=0
passed=0
pids=()
work=$(mktemp -d)
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill -CONT "$pid" 2>/dev/null; kill "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT

source "$(dirname "$0")/../../tools/x_server.sh"
# An X server on a free display (TAVIMO_X_DISPLAYS keeps it to a range):
# start_x VARIABLE XVFB-ARGUMENTS...
start_x() {
  local variable=$1
  shift
  x_server_start Xvfb -nolisten tcp "$@"
  pids+=("$X_SERVER_PID")
  printf -v "$variable" '%s' "$X_SERVER_DISPLAY"
  printf -v "${variable}_pid" '%s' "$X_SERVER_PID"
}
# A listener that accepts connections and never answers; "@..." is abstract.
start_silent() {  # path
  python3 -c '
import socket, sys
path = sys.argv[1]
s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
s.bind("\0" + path[1:] if path.startswith("@") else path)
s.listen(16)
print("ready", flush=True)
held = []
while True:
    held.append(s.accept()[0])' "$1" >"$work/silent.out" &
  pids+=($!)
  for _ in $(seq 100); do grep -q ready "$work/silent.out" 2>/dev/null && return 0; sleep 0.05; done
  echo "the silent listener on $1 did not start" >&2
  return 1
}
# A display number above 200 that nothing holds.
free_display() {
  local n=$((200 + RANDOM % 5000))
  while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
  echo "$n"
}

# The rows' server does not reset when a row's program leaves it (the
# first client of a fresh server has rows of its own, at the end).
start_x X -screen 0 1280x1024x24 -noreset
start_x X8 -screen 0 1280x1024x8
start_x XNOFIXES -extension XFIXES -screen 0 1280x1024x24
start_x XSTOPPED -screen 0 1280x1024x24
kill -STOP "$XSTOPPED_pid"
silent=$(free_display)
start_silent "/tmp/.X11-unix/X$silent"
trap 'cleanup; rm -f "/tmp/.X11-unix/X$silent"' EXIT
abstract=$(free_display)
[ "$abstract" != "$silent" ] || abstract=$((abstract + 1))
start_silent "@/tmp/.X11-unix/X$abstract"
runtime=$work/runtime
mkdir -m 700 "$runtime"
start_silent "$runtime/wayland-silent"
absent=$(free_display)
# A compositor that answers, where weston is installed.
if command -v weston >/dev/null; then
  XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --socket=wayland-weston --idle-time=0 \
    >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do [ -S "$runtime/wayland-weston" ] && break; sleep 0.05; done
fi

# Starts the program in a clean environment with the row's additions (env
# arguments, "-u NAME" first) and checks the outcome: "window DISPLAY" (the
# main window shown there within 10 s), "runs" (still running after 2 s) or
# "1" (status 1 and exactly the line, within 8 s).
# Whether the program's main window shows on the display within the seconds
# given. One search waits (a connection that comes and goes would let a
# fresh server reset under the program starting); a window of the program
# the row before that goes during its walk ends it (BadWindow), and it is
# made again.
window_shown() {  # display pid seconds
  local deadline=$((SECONDS + $3))
  while [ "$SECONDS" -lt "$deadline" ]; do
    DISPLAY=$1 timeout $((deadline - SECONDS)) xdotool search --sync --all --onlyvisible --pid "$2" --name '^Tavimo$' \
      >/dev/null 2>"$work/search" && return 0
    grep -q 'X Error' "$work/search" || return 1
  done
  return 1
}

expect() {  # outcome line env-arguments...
  local outcome=$1 expected=$2 pid status output description
  shift 2
  description="env $(printf '%q ' "$@" | head -c 200)"
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u WAYLAND_SOCKET XDG_RUNTIME_DIR="$runtime" \
    env "$@" "$program" >"$work/output" 2>&1 &
  pid=$!
  case "$outcome" in
    window\ *)
      if window_shown "${outcome#window }" "$pid" 10 && kill -0 "$pid" 2>/dev/null; then
        pass
      else
        fail "$description: no main window on ${outcome#window }: $(head -c 300 "$work/output") (search: $(head -c 200 "$work/search" 2>/dev/null))"
      fi
      kill "$pid" 2>/dev/null
      wait "$pid" 2>/dev/null
      return
      ;;
    runs|runs\ late)
      # "runs late": still running after a display that never answers
      # has had its seconds.
      if [ "$outcome" = runs ]; then sleep 2; else sleep 5; fi
      if kill -0 "$pid" 2>/dev/null; then pass; else fail "$description: ended: $(head -c 300 "$work/output")"; fi
      kill "$pid" 2>/dev/null
      wait "$pid" 2>/dev/null
      return
      ;;
  esac
  for _ in $(seq 160); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
  kill -9 "$pid" 2>/dev/null
  wait "$pid"
  status=$?
  output=$(cat "$work/output")
  if [ "$status" = "$outcome" ] && [ "$output" = "$expected" ]; then
    pass
  else
    fail "$description: expected status $outcome and '$expected', got status $status and '$(head -c 300 <<<"$output")'"
  fi
}
pass() { passed=$((passed + 1)); }
fail() { failed=$((failed + 1)); echo "FAILED: $1" >&2; }

# The platform as Qt spells it and lists it.
expect "window $X" "" DISPLAY="$X"
expect "window $X" "" DISPLAY="$X" QT_QPA_PLATFORM=xcb
expect "window $X" "" DISPLAY="$X" QT_QPA_PLATFORM=XCB
expect "window $X" "" DISPLAY="$X" QT_QPA_PLATFORM=xcb:nomitshm
expect "window $X" "" DISPLAY="$X" "QT_QPA_PLATFORM=wayland;xcb"
expect "window $X" "" DISPLAY="$X" WAYLAND_DISPLAY=absent "QT_QPA_PLATFORM=wayland;xcb"
expect "window $X" "" DISPLAY="$X" WAYLAND_DISPLAY=absent
expect "window $X" "" DISPLAY="$X.0"
expect runs "" QT_QPA_PLATFORM=offscreen
expect 1 "tavimo: no display to open the window on (DISPLAY or WAYLAND_DISPLAY is not set)"
expect 1 "tavimo: no display to open the window on (DISPLAY or WAYLAND_DISPLAY is not set)" "QT_QPA_PLATFORM=xcb;wayland"
expect 1 "tavimo: no display to open the window on (DISPLAY is not set)" QT_QPA_PLATFORM=xcb:nomitshm
expect 1 "tavimo: no display to open the window on (DISPLAY is not set)" QT_QPA_PLATFORM=XCB
expect 1 "tavimo: cannot open the display :$absent (DISPLAY)" DISPLAY=":$absent"
# Platforms that Qt alone tries.
expect 1 "tavimo: cannot start the platform foo (QT_QPA_PLATFORM): no such plug-in" QT_QPA_PLATFORM=foo
expect 1 "tavimo: cannot start the platform eglfs (QT_QPA_PLATFORM): Could not find DRM device!" QT_QPA_PLATFORM=eglfs
expect 1 "tavimo: cannot start the platform linuxfb (QT_QPA_PLATFORM): Cannot create window: no screens available" \
  QT_QPA_PLATFORM=linuxfb
# X servers that answer, with what the window cannot run on.
expect 1 "tavimo: the display $X.7 (DISPLAY) has no screen 7" DISPLAY="$X.7"
expect 1 "tavimo: the display $XNOFIXES (DISPLAY) lacks the XFIXES extension" DISPLAY="$XNOFIXES"
expect 1 "tavimo: the display $X8 (DISPLAY) has fewer colours than the window needs (15-bit true colour)" DISPLAY="$X8"
# Displays that accept and never answer.
expect 1 "tavimo: the display :$silent (DISPLAY) does not answer" DISPLAY=":$silent"
expect 1 "tavimo: the display :$abstract (DISPLAY) does not answer" DISPLAY=":$abstract"
expect 1 "tavimo: the display $XSTOPPED (DISPLAY) does not answer" DISPLAY="$XSTOPPED"
expect 1 "tavimo: the display wayland-silent (WAYLAND_DISPLAY) does not answer" WAYLAND_DISPLAY=wayland-silent
expect 1 "tavimo: the display $runtime/wayland-silent (WAYLAND_DISPLAY) does not answer" \
  -u XDG_RUNTIME_DIR WAYLAND_DISPLAY="$runtime/wayland-silent"
expect 1 "tavimo: cannot open the display wayland-silent (WAYLAND_DISPLAY; XDG_RUNTIME_DIR is not set)" \
  -u XDG_RUNTIME_DIR WAYLAND_DISPLAY=wayland-silent
# One that never answers passes to the next display; when none answers, the
# line names them all.
expect "window $X" "" DISPLAY="$X" WAYLAND_DISPLAY=wayland-silent "QT_QPA_PLATFORM=wayland;xcb"
expect 1 "tavimo: the display $XSTOPPED (DISPLAY) does not answer; the display wayland-silent (WAYLAND_DISPLAY) does not answer" \
  DISPLAY="$XSTOPPED" WAYLAND_DISPLAY=wayland-silent
if [ -S "$runtime/wayland-weston" ]; then
  expect "runs late" "" DISPLAY="$XSTOPPED" WAYLAND_DISPLAY=wayland-weston "QT_QPA_PLATFORM=xcb;wayland"
  expect "runs late" "" DISPLAY="$XSTOPPED" WAYLAND_DISPLAY=wayland-weston
fi
# What DISPLAY holds is shown short and escaped; a number that would wrap
# round is refused, not taken for another display.
wrapped=$((4294967296 + ${X#:}))
expect 1 "tavimo: the display number of :$wrapped (DISPLAY) is out of range" DISPLAY=":$wrapped"
expect 1 "tavimo: cannot open the display :0\\e]0;x\\x07\\n\\e[2J$(printf 'x%.0s' $(seq 38))... (DISPLAY)" \
  DISPLAY=":0$(printf '\e]0;x\a\n\e[2J')$(printf 'x%.0s' $(seq 10000))"

# The first client of a fresh server, again and again: the display check
# must not leave the server without a client while Qt connects.
for _ in $(seq "$starts"); do
  start_x FRESH -screen 0 1280x1024x24
  expect "window $FRESH" "" DISPLAY="$FRESH"
  kill "$FRESH_pid"
  wait "$FRESH_pid" 2>/dev/null
done

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
