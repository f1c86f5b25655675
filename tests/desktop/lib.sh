# SPDX-FileCopyrightText: 2026 Tavimo-Team
# SPDX-License-Identifier: MIT
# Drives the built program as a user does: an X server of its own, real key
# and pointer input through XTEST (xdotool), the X selections (xclip), and
# optionally a window manager. Sourced by the scripts beside it:
#
#   source "$(dirname "$0")/lib.sh"
#   desktop_start [openbox]          # X server (and window manager)
#   program_start                    # $TAVIMO_BIN, waits for its window
#   keys keydown 5 keydown Tab keyup 5 keyup Tab
#   expect_eq "0.0150000" "$(field_text Edit1)" "inch after fast typing"
#   desktop_finish                   # prints the count, exits 1 on a failure
#
# Reading a field never sends a key: a key release in a field runs the
# conversion, so the text is selected with a pointer drag and read from the
# PRIMARY selection.

set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/x_server.sh"

# Whether the test may make a mount namespace of its own: root, where the
# container lets it.
mount_namespaces() {
  [ "$(id -u)" = 0 ] && command -v unshare >/dev/null && unshare --mount --net true 2>/dev/null
}

# sway's XWayland (wlroots) takes only display numbers 0-32, which a machine
# running many X servers may have none of. As root the script runs again in
# a mount and network namespace of its own, with /tmp (the lock files and
# sockets of the displays) and the abstract sockets private: every number is
# free there. Where it may not make one, it runs where a number is free,
# and else skips.
own_x_namespace() {  # the script's arguments
  [[ " $* " == *" sway-xwayland "* ]] && [ -z "${TAVIMO_OWN_X_NAMESPACE:-}" ] || return 0
  if mount_namespaces; then
    # The folders the run needs that lie in /tmp (a checkout or build there,
    # the artifacts' folder) are carried over into the fresh /tmp.
    local keep=() path
    for path in "$(realpath "$(dirname "${BASH_SOURCE[0]}")/../..")" "$PWD" \
      ${TAVIMO_BIN:+"$(dirname "$(realpath "$TAVIMO_BIN")")"} ${DESKTOP_ARTIFACTS:+"$(realpath "$DESKTOP_ARTIFACTS")"}; do
      if [[ $path == /tmp/* ]]; then keep+=("${path#/tmp/}"); fi
    done
    exec env TAVIMO_OWN_X_NAMESPACE=yes TAVIMO_CWD="$PWD" TAVIMO_KEEP="${keep[*]}" \
      unshare --mount --net bash -c '
      set -e
      mount --make-rprivate /
      mount --bind /tmp /mnt
      mount -t tmpfs -o mode=1777 tavimo-tmp /tmp
      for path in $TAVIMO_KEEP; do mkdir -p "/tmp/$path"; mount --bind "/mnt/$path" "/tmp/$path"; done
      umount -l /mnt
      cd "$TAVIMO_CWD"
      exec bash "$@"' - "$(realpath "$0")" "$@"
  fi
  local number
  for number in $(seq 0 32); do
    [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ] || return 0
  done
  echo "Skipped: sway's XWayland takes display numbers 0-32 only, and all are taken here (as root it runs in a namespace of its own)"
  exit 77
}

# Without the X tools (a packager's build) the test is skipped.
for tool in Xvfb xdotool xclip xprop xwininfo; do
  command -v "$tool" >/dev/null || { echo "Skipped: $tool is not installed (bash tools/setup.sh test)"; exit 77; }
done

own_x_namespace "$@"

desktop_passed=0
desktop_failed=0
desktop_pids=()
AS_USER=()
: "${TAVIMO_BIN:?TAVIMO_BIN names the program to drive}"
# Screenshots are taken only for a developer who names a folder for them.
desktop_screenshots=${DESKTOP_ARTIFACTS:+yes}
DESKTOP_ARTIFACTS=${DESKTOP_ARTIFACTS:-$(mktemp -d)}
mkdir -p "$DESKTOP_ARTIFACTS"

# Whether the process is still this script's child: the id of a process
# that has ended may be another program's by now.
own_child() {
  [ "$(ps -o ppid= -p "$1" 2>/dev/null | tr -d ' ')" = "$$" ]
}

desktop_cleanup() {
  local status=$? pid
  # A script that stops half-way still says how far it got.
  [ -n "${desktop_finished:-}" ] ||
    echo "aborted (status $status) after $desktop_passed passed, $desktop_failed failed" >&2
  for pid in "${desktop_pids[@]}"; do
    own_child "$pid" && kill "$pid" 2>/dev/null || true
  done
  pkill -P $$ xclip 2>/dev/null || true
}
trap desktop_cleanup EXIT

# Starts Xvfb on a free display (tools/x_server.sh: TAVIMO_X_DISPLAYS keeps
# it to a range), then the desktop when one is named: a window manager
# (openbox, icewm, xfwm4, mutter, kwin), or "tint2" (openbox with tint2's
# task bar). DESKTOP_SCREEN sets the screen (default 1280x1024x24).
desktop_start() {
  # A Wayland compositor's XWayland: "weston-xwayland", "sway-xwayland", ...
  if [[ "${1:-}" == *-xwayland ]]; then
    xwayland_start "${1%-xwayland}"
    return
  fi
  # Without -noreset the server resets when its last client leaves: a probe
  # of ours (xprop) that comes and goes before the window manager has
  # connected would make the manager's connection fail.
  x_server_start Xvfb -screen 0 "${DESKTOP_SCREEN:-1280x1024x24}" -nolisten tcp -noreset
  desktop_pids+=("$X_SERVER_PID")
  export DISPLAY=$X_SERVER_DISPLAY QT_QPA_PLATFORM=xcb
  unset WAYLAND_DISPLAY
  DESKTOP=${1:-}
  local command=()
  case "$DESKTOP" in
    "") return 0 ;;
    tint2) command=(openbox) ;;
    mutter) command=(mutter --x11) ;;
    kwin) command=(kwin_x11) ;;
    *) command=("$DESKTOP") ;;
  esac
  command -v "${command[0]}" >/dev/null ||
    { echo "Skipped: ${command[0]} is not installed (bash tools/setup.sh test)"; exit 77; }
  # The desktops of a session (GNOME's, KDE's, Xfce's) need its message bus
  # and runtime folder: one of this test's own.
  case "$DESKTOP" in xfwm4 | mutter | kwin) session_start ;; esac
  "${command[@]}" >"$DESKTOP_ARTIFACTS/$DESKTOP.log" 2>&1 &
  desktop_pids+=($!)
  # A manager that follows the EWMH announces itself on the root window.
  if ! await 20 wm_announced; then
    echo "window manager $DESKTOP did not start:" >&2
    cat "$DESKTOP_ARTIFACTS/$DESKTOP.log" >&2
    return 1
  fi
  if [ "$DESKTOP" = tint2 ]; then
    tint2 >"$DESKTOP_ARTIFACTS/tint2.log" 2>&1 &
    desktop_pids+=($!)
    await 20 window_exists --class tint2
  fi
}

# A session bus and a runtime folder of the test's own.
session_start() {
  local fifo address
  export XDG_RUNTIME_DIR="$DESKTOP_ARTIFACTS/runtime"
  mkdir -p -m 0700 "$XDG_RUNTIME_DIR"
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  [ ${#AS_USER[@]} = 0 ] || chown tavimo-test "$fifo"
  "${AS_USER[@]}" dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$fifo" >/dev/null 2>&1 &
  desktop_pids+=($!)
  read -r address <"$fifo"
  rm -f "$fifo"
  export DBUS_SESSION_BUS_ADDRESS=$address
}

# Starts the program and waits until its main window is mapped; sets
# TAVIMO_PID and TAVIMO_WINDOW.
program_start() {
  "$TAVIMO_BIN" "$@" >"$DESKTOP_ARTIFACTS/program.log" 2>&1 &
  TAVIMO_PID=$!
  desktop_pids+=("$TAVIMO_PID")
  local started
  started=$(ms_now)
  # This start's window: one that a program stopped just before still has
  # may be there for a moment.
  if ! await 20 window_exists --all --onlyvisible --pid "$TAVIMO_PID" --name '^Tavimo$'; then
    echo "the program's window did not show:" >&2
    cat "$DESKTOP_ARTIFACTS/program.log" >&2
    return 1
  fi
  TIME_TO_WINDOW=$(($(ms_now) - started))
  TAVIMO_WINDOW=$(window_search --all --onlyvisible --pid "$TAVIMO_PID" --name '^Tavimo$' | head -n 1)
  compositor_shows_main
  settle
}

# The windows xdotool finds, one a line: window_search ARGUMENTS... (those of
# "xdotool search"). A search walks the whole window tree, and a window
# destroyed during the walk (one of a client that has just ended) makes
# xdotool end on an X error (BadWindow): the walk is then made again.
window_search() {
  local errors found status tries=50
  errors=$(mktemp)
  while :; do
    status=0
    found=$(xdotool search "$@" 2>"$errors") || status=$?
    grep -q 'X Error' "$errors" && [ $((tries -= 1)) -gt 0 ] || break
    sleep 0.02
  done
  rm -f "$errors"
  [ -z "$found" ] || echo "$found"
  return "$status"
}

# The program's shown window whose caption is exactly $1 (xdotool's names
# match regardless of case: "tavimo" would find "Tavimo" too).
program_window() {  # caption -> window; fails when there is none
  local window
  for window in $(window_search --all --onlyvisible --pid "$TAVIMO_PID" --name "^$1\$"); do
    [ "$(xprop -id "$window" _NET_WM_NAME 2>/dev/null)" = "_NET_WM_NAME(UTF8_STRING) = \"$1\"" ] &&
      { echo "$window"; return 0; }
  done
  return 1
}

window_exists() {
  [ -n "$(window_search "$@")" ]
}

program_windows_gone() {
  ! window_exists --pid "$TAVIMO_PID"
}

program_running() {
  kill -0 "$TAVIMO_PID" 2>/dev/null
}

# Waits until the program has ended by itself, at most $1 seconds (5).
program_ended() {
  local tries=$((${1:-5} * 20))
  while program_running && [ "$tries" -gt 0 ]; do sleep 0.05; tries=$((tries - 1)); done
  ! program_running
}

# Waits until a window whose name matches $1 is shown, at most 5 seconds.
window_shown() {
  await 5 window_exists --onlyvisible --name "$1"
}

# A property of the main window as xprop prints it: window_property WM_NAME.
window_property() {
  xprop -id "$TAVIMO_WINDOW" "$1"
}

# Milliseconds since the epoch.
ms_now() {
  echo $(($(date +%s%N) / 1000000))
}

# Runs the command until it succeeds, for at most the seconds given: a busy
# machine (a whole test run side by side) can take several seconds to start
# a window manager or map a window.
await() {  # seconds command...
  local deadline=$(($(ms_now) + $1 * 1000))
  shift
  until "$@"; do
    [ "$(ms_now)" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

wm_announced() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

program_stop() {
  own_child "$TAVIMO_PID" && kill "$TAVIMO_PID" 2>/dev/null || true
  wait "$TAVIMO_PID" 2>/dev/null || true
  # The server destroys the windows of a client that has ended a moment
  # later; the next search should not meet them.
  await 5 program_windows_gone || true
  local kept=() pid
  for pid in "${desktop_pids[@]}"; do [ "$pid" = "$TAVIMO_PID" ] || kept+=("$pid"); done
  desktop_pids=("${kept[@]}")
}

# Lets the program handle what was sent: a round trip to the server, then a
# moment for the event loop.
settle() {
  xdotool getmouselocation >/dev/null
  sleep "${1:-0.25}"
}

# Real key events through XTEST, as xdotool words: keys key 1 2 Tab, or
# keys keydown 5 keydown Tab keyup 5 keyup Tab.
keys() {
  if [ "$1" = keydown ] || [ "$1" = keyup ]; then
    xdotool "$@"
  else
    local word
    for word in "${@:2}"; do xdotool "$1" --delay 20 "$word"; done
  fi
  settle
}

# Sets left, top and height to the main window's client geometry.
window_geometry() {
  eval "$(xwininfo -id "$TAVIMO_WINDOW" |
    awk '/Absolute upper-left X/ { print "left=" $4 } /Absolute upper-left Y/ { print "top=" $4 } /Height:/ { print "height=" $2 }')"
}

# The absolute position of a point of the main window's client area
# (below the menu bar), in the coordinates of the window's layout.
client_point() {  # x y -> "X Y"
  local left top height
  window_geometry
  echo "$((left + $1)) $((top + height - 155 + $2))"
}

# The absolute position of a point halfway down the menu bar.
menu_bar_point() {  # x -> "X Y"
  local left top height
  window_geometry
  echo "$((left + $1)) $((top + (height - 155) / 2))"
}

# The fields' places in the client area.
field_origin() {
  case "$1" in
    Edit1) echo "8 104" ;;
    Edit2) echo "216 104" ;;
    Edit3) echo "216 48" ;;
    Edit4) echo "8 48" ;;
  esac
}

click_field() {  # field [x offset]
  local x y
  read -r x y <<<"$(field_origin "$1")"
  read -r x y <<<"$(client_point $((x + ${2:-96})) $((y + 15)))"
  pointer_to "$x" "$y"
  xdotool click 1
  settle
}

# The part of a field's text that the field shows: dragged over from its
# left to its right edge, read from the PRIMARY selection. An empty field
# reads as empty.
field_text() {
  local x y from to text marker="tavimo-desktop-test-$$-$RANDOM"
  read -r x y <<<"$(field_origin "$1")"
  read -r from y <<<"$(client_point $((x + 2)) $((y + 15)))"
  read -r to _ <<<"$(client_point $((x + 191)) 0)"
  # PRIMARY holds a marker before the drag, so that a drag that selects
  # nothing reads as empty. xclip leaves a process behind that owns it; its
  # output goes nowhere, or a command substitution would wait for it.
  printf '%s' "$marker" | xclip -selection primary -i >/dev/null 2>&1
  for _ in $(seq 100); do
    [ "$(xclip -selection primary -o 2>/dev/null)" = "$marker" ] && break
    sleep 0.02
  done
  pointer_to "$from" "$y"
  xdotool mousedown 1 mousemove $((from + 20)) "$y" mousemove "$to" "$y" mouseup 1
  settle 0.15
  # A busy program takes the selection late.
  for _ in $(seq 40); do
    text=$(xclip -selection primary -o 2>/dev/null) || text=""
    [ "$text" != "$marker" ] && break
    sleep 0.05
  done
  [ "$text" = "$marker" ] || printf '%s' "$text"
}

# Reads a field until it shows the expected text, at most $3 seconds (30):
# while the program is busy its reads come back empty, and once it handles
# events again the last read answers. Fails when the time runs out.
await_field_text() {  # field expected [seconds]
  local deadline=$(($(ms_now) + ${3:-30} * 1000))
  until [ "$(field_text "$1")" = "$2" ]; do
    [ "$(ms_now)" -lt "$deadline" ] || return 1
  done
}

# For a developer looking at a run: with DESKTOP_ARTIFACTS set, a PNG of the
# whole screen goes there (imagemagick's import). No test reads it.
screenshot() {  # name -> path of the PNG
  [ -n "$desktop_screenshots" ] || return 0
  command -v import >/dev/null || { echo "screenshot $1: imagemagick is not installed" >&2; return 0; }
  local path="$DESKTOP_ARTIFACTS/$1.png"
  # A rootless XWayland has no picture of its own: the compositor's output
  # in its Xvfb has.
  DISPLAY=${HOST_DISPLAY:-$DISPLAY} import -window root "$path" || { echo "screenshot $1 failed" >&2; return 0; }
  echo "$path"
}

expect_eq() {  # expected actual description
  if [ "$1" = "$2" ]; then
    desktop_passed=$((desktop_passed + 1))
  else
    desktop_failed=$((desktop_failed + 1))
    echo "FAILED: $3: expected '$1', got '$2'" >&2
  fi
}

desktop_finish() {
  desktop_finished=yes
  echo "$desktop_passed passed, $desktop_failed failed"
  [ "$desktop_failed" -eq 0 ]
}

# ---- windows as a window manager sees them -----------------------------------

# Starts the RECORD watcher ($TAVIMO_MAP_WATCHER) before the program: it
# logs, for every window its client maps, the state at that map.
watcher_start() {
  : "${TAVIMO_MAP_WATCHER:?TAVIMO_MAP_WATCHER names the map watcher}"
  WATCHER_LOG="$DESKTOP_ARTIFACTS/maps.log"
  "$TAVIMO_MAP_WATCHER" >"$WATCHER_LOG" &
  desktop_pids+=($!)
  await 20 grep -q '^ready$' "$WATCHER_LOG" && return 0
  echo "the map watcher did not start" >&2
  return 1
}

# The maps of the windows titled $1, as "state=..." one a line, in order.
watched_maps() {
  grep " name=$1 " "$WATCHER_LOG" | sed 's/.* state=/state=/'
}

map_state() {  # window -> IsViewable, IsUnMapped, ...
  xwininfo -id "$1" | awk '/Map State:/ { print $3 }'
}

window_place() {  # window -> "X Y" of its top-left corner on the screen
  xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 } END { print x, y }'
}

# The ICCCM state a window manager gives a window: Normal, Iconic, or
# nothing (withdrawn).
wm_state() { xprop -id "$1" WM_STATE 2>/dev/null | awk '/window state:/ { print $3 }'; }
has_wm_state() { [ "$(wm_state "$1")" = "$2" ]; }
is_focused() { [ "$(focused_window)" = "$1" ]; }

# Waits until the window's map state is the one given (up to 10 s).
has_map_state() { [ "$(map_state "$1")" = "$2" ]; }
wait_map_state() {  # window state
  await 10 has_map_state "$1" "$2"
}

# The window that has the keyboard focus (a client window, under a manager
# too).
focused_window() {
  xdotool getwindowfocus
}

# The main menu's items lie on the menu bar above the client area; "?"
# follows "Beenden".
menu_click() {  # Beenden|?
  local x y
  case "$1" in
    Beenden) read -r x y <<<"$(client_point 20 -10)" ;;
    '?') read -r x y <<<"$(client_point 88 -10)" ;;
  esac
  pointer_to "$x" "$y"
  xdotool click 1
  settle
}

# A point of a window, relative to its top-left corner.
window_click() {  # window x y
  local left top
  read -r left top <<<"$(window_place "$1")"
  pointer_to $((left + $2)) $((top + $3))
  xdotool click 1
  settle
}

# Waits until the window manager has finished starting: its top-level
# windows stay the same for a moment (a search that meets a window being
# destroyed fails). Up to 5 s.
manager_settled() {
  local before="" now
  for _ in $(seq 25); do
    now=$(xwininfo -root -children 2>/dev/null | grep -c '^     0x' || true)
    [ -n "$before" ] && [ "$now" = "$before" ] && return 0
    before=$now
    sleep 0.2
  done
}

# Asks the window manager for a state of the main window, as a pager does:
# a client message to the root window (xdotool has no command for it).
ask_state() {  # _NET_WM_STATE_... [window]
  python3 - "${2:-$TAVIMO_WINDOW}" "$1" <<'PY'
import ctypes, ctypes.util, sys
x = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11"))
x.XOpenDisplay.restype = ctypes.c_void_p
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XDefaultRootWindow.restype = ctypes.c_ulong
x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]
class Event(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]
d = x.XOpenDisplay(None)
e = Event()
e.xclient.type = 33  # ClientMessage
e.xclient.window = int(sys.argv[1])
e.xclient.message_type = x.XInternAtom(d, b"_NET_WM_STATE", 0)
e.xclient.format = 32
e.xclient.data[0] = 1  # add
e.xclient.data[1] = x.XInternAtom(d, sys.argv[2].encode(), 0)
e.xclient.data[3] = 2  # from a pager
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x.XSendEvent(d, x.XDefaultRootWindow(d), 0, (1 << 19) | (1 << 20), ctypes.byref(e))
x.XFlush.argtypes = x.XCloseDisplay.argtypes = [ctypes.c_void_p]
x.XFlush(d)
x.XCloseDisplay(d)
PY
}

# ---- faults not mended yet ---------------------------------------------------

# Whether a check runs on this desktop: not where the fault NAME is known
# and not mended yet, unless TAVIMO_KNOWN_FAULTS asks for it.
checked_here() {  # name desktop... (none: no window manager)
  local name=$1 desktop
  shift
  for desktop; do [ "$desktop" = "${DESKTOP:-none}" ] && { known_fault "$name"; return; }; done
  return 0
}

# Faults once seen and mended since: their checks always run.
mended_faults="max-size box-title-bar box-below-main alt-shortcut-menu about-first-key"
mended_faults+=" switcher-lists-about qt-frame-maximise platform-list-silent-display"
mended_faults+=" box-focus-back box-centred about-parent missing-plugin-package xwayland-box-below-main"
mended_faults+=" resize-kept about-restore-focus error-box-focus"

# Whether the check of a known fault runs: TAVIMO_KNOWN_FAULTS lists the
# faults' names (see README.md beside this file), or says "all". The test
# command leaves them out, so that it stays green until they are mended; a
# developer mending one runs its check, which fails until then.
known_fault() {  # name
  case " $mended_faults ${TAVIMO_KNOWN_FAULTS:-} " in
    *" $1 "*) echo "fault $1: checked" >&2; return 0 ;;
  esac
  case " ${TAVIMO_KNOWN_FAULTS:-} " in
    *" all "*) echo "known fault $1: checked" >&2; return 0 ;;
    *) echo "known fault $1: not checked (TAVIMO_KNOWN_FAULTS=$1 checks it)"; return 1 ;;
  esac
}

# ---- Wayland desktops ----------------------------------------------------------

# Starts a compositor on a socket and runtime folder of the test's own,
# nested in an Xvfb (its output a window there, at 0,0 of a server without a
# window manager), so that real key and pointer input reaches it through
# XTEST (keys, xdotool with HOST_DISPLAY): weston, mutter, kwin (a copy of
# kwin_wayland: the file capabilities of Debian's binary make exec fail in
# a container, and kwin's own platform plug-in works only in a binary of
# that name) or sway (which refuses root: it and the program run as the
# user tavimo-test that the set-up makes). Sets WAYLAND_DISPLAY,
# XDG_RUNTIME_DIR, HOST_DISPLAY and AS_USER (the command prefix that runs a
# client as the compositor's user).
# The test's folders the compositor's user's, and the program a copy that
# user can run: a checkout under /root is closed to every other user.
as_user_prepare() {
  chown -R tavimo-test "$XDG_RUNTIME_DIR" "$DESKTOP_ARTIFACTS"
  install -m 0755 -o tavimo-test "$TAVIMO_BIN" "$DESKTOP_ARTIFACTS/tavimo"
  TAVIMO_BIN=$DESKTOP_ARTIFACTS/tavimo
}

wayland_start() {  # weston|mutter|kwin|sway [xwayland]
  DESKTOP=$1
  local xwayland=${2:-}
  local socket="tavimo-$1-$$" command=()
  x_server_start Xvfb -screen 0 1024x768x24 -nolisten tcp -noreset
  desktop_pids+=("$X_SERVER_PID")
  HOST_DISPLAY=$X_SERVER_DISPLAY
  export DISPLAY=$HOST_DISPLAY
  export XDG_RUNTIME_DIR="$DESKTOP_ARTIFACTS/runtime"
  mkdir -p -m 0700 "$XDG_RUNTIME_DIR"
  if [ "$1" = sway ]; then
    id tavimo-test >/dev/null 2>&1 || { echo "Skipped: no user tavimo-test (bash tools/setup.sh test)"; exit 77; }
    [ "$(id -u)" != 0 ] || AS_USER=(runuser -u tavimo-test --)
    [ ${#AS_USER[@]} = 0 ] || as_user_prepare
  fi
  session_start
  case "$1" in
    weston)
      command=(weston --backend=x11-backend.so --socket="$socket" --idle-time=0 --width=1024 --height=768
               ${xwayland:+--xwayland})
      ;;
    mutter)
      command=(env MUTTER_DEBUG_DUMMY_MODE_SPECS=1024x768 mutter --nested --wayland --wayland-display "$socket")
      [ -n "$xwayland" ] || command+=(--no-x11)
      ;;
    kwin)
      mkdir -p "$DESKTOP_ARTIFACTS/kwin"
      cp "$(command -v kwin_wayland)" "$DESKTOP_ARTIFACTS/kwin/kwin_wayland"
      command=("$DESKTOP_ARTIFACTS/kwin/kwin_wayland" --x11-display "$HOST_DISPLAY" --socket "$socket"
               --width 1024 --height 768 ${xwayland:+--xwayland})
      ;;
    sway)
      printf 'output * resolution 1024x768\nxwayland %s\n' "${xwayland:-disable}" >"$DESKTOP_ARTIFACTS/sway.config"
      command=("${AS_USER[@]}" env WLR_BACKENDS=x11 WLR_RENDERER=pixman XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR"
               sway --config "$DESKTOP_ARTIFACTS/sway.config")
      ;;
  esac
  command -v "${command[0]}" >/dev/null ||
    { echo "Skipped: ${command[0]} is not installed (bash tools/setup.sh test)"; exit 77; }
  export WAYLAND_DISPLAY=$socket
  "${command[@]}" >"$DESKTOP_ARTIFACTS/$1.log" 2>&1 &
  desktop_pids+=($!)
  COMPOSITOR_PID=$!
  # sway names its socket itself.
  if [ "$1" = sway ]; then
    await 20 compgen -G "$XDG_RUNTIME_DIR/wayland-*[0-9]" >/dev/null || true
    WAYLAND_DISPLAY=$(basename "$(compgen -G "$XDG_RUNTIME_DIR/wayland-*[0-9]" | head -n 1)")
    export SWAYSOCK
    SWAYSOCK=$(compgen -G "$XDG_RUNTIME_DIR/sway-ipc.*.sock" | head -n 1)
  fi
  if ! await 20 test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY"; then
    echo "compositor $1 did not start:" >&2
    cat "$DESKTOP_ARTIFACTS/$1.log" >&2
    return 1
  fi
  # The keys go where the pointer is: onto the compositor's output.
  xdotool mousemove 700 560
}

# Starts the program on the compositor with the requests it sends logged
# (WAYLAND_DEBUG); waits until its main window has a surface of its own.
# Sets TAVIMO_PID, WAYLAND_LOG and TIME_TO_WINDOW.
wayland_program_start() {  # [environment assignments...]
  WAYLAND_LOG="$DESKTOP_ARTIFACTS/wayland-$RANDOM.log"
  local started
  started=$(ms_now)
  "${AS_USER[@]}" env -u DISPLAY XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" WAYLAND_DISPLAY="$WAYLAND_DISPLAY" \
    DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS" QT_QPA_PLATFORM=wayland QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    WAYLAND_DEBUG=1 "$@" "$TAVIMO_BIN" >"$DESKTOP_ARTIFACTS/program.log" 2>"$WAYLAND_LOG" &
  TAVIMO_PID=$!
  desktop_pids+=("$TAVIMO_PID")
  # The first frame: a buffer attached after the toplevel's configure was
  # acknowledged.
  if ! await 20 wayland_window_drawn; then
    echo "the program's window did not show:" >&2
    grep -v '^\[' "$WAYLAND_LOG" >&2 || true
    return 1
  fi
  TIME_TO_WINDOW=$(($(ms_now) - started))
  # Keys sent before the compositor gives the window the keyboard are lost
  # (mutter under load gives it a moment after the first frame).
  await 5 grep -q 'wl_keyboard@[0-9]*\.enter(' "$WAYLAND_LOG" || true
}
wayland_window_drawn() {
  grep -A 1000000 'ack_configure' "$WAYLAND_LOG" 2>/dev/null | grep -q 'wl_surface@[0-9]*\.attach(wl_buffer'
}

# The object of the toplevel whose title is $1, as the requests name it.
toplevel_id() {  # title
  grep -o "xdg_toplevel@[0-9]*\.set_title(\"$1\")" "$WAYLAND_LOG" | tail -n 1 | cut -d. -f1
}

# The last value the program asked for of a toplevel's request (set_min_size,
# set_max_size, ...), for the toplevel whose title is $1.
toplevel_request() {  # title request
  local toplevel
  toplevel=$(grep -o "xdg_toplevel@[0-9]*\.set_title(\"$1\")" "$WAYLAND_LOG" | tail -n 1 | cut -d. -f1)
  [ -n "$toplevel" ] || return 0
  grep -o "$toplevel\.$2([^)]*)" "$WAYLAND_LOG" | tail -n 1 | sed 's/.*(\(.*\))/\1/'
}

# The text of the field labelled $1 ("mil:", "Inch:", ...), through AT-SPI.
# The scripts go to python on its standard input: the compositor's user may
# not read the checkout (one under /root).
accessible_text() {
  "${AS_USER[@]}" env DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS" \
    /usr/bin/python3 - tavimo "$1" <"$(dirname "${BASH_SOURCE[0]}")/accessible_text.py" 2>/dev/null
}

# What a screen reader learns of the program (accessible_tree.py).
accessible_tree() {
  "${AS_USER[@]}" env DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS" \
    /usr/bin/python3 - tavimo <"$(dirname "${BASH_SOURCE[0]}")/accessible_tree.py" 2>/dev/null
}

# How many toplevels titled $1 the program has now: those it made and has
# not destroyed (an object's number comes back after a destroy).
live_toplevels() {  # title -> count
  awk -v title="set_title(\"$1\")" '
    match($0, /-> xdg_toplevel@[0-9]+\./) {
      toplevel = substr($0, RSTART + 3, RLENGTH - 4)
      if (index($0, toplevel "." title)) live[toplevel] = 1
      else if (index($0, toplevel ".destroy()")) delete live[toplevel]
    }
    END { count = 0; for (toplevel in live) count++; print count }' "$WAYLAND_LOG"
}

# The compositor's output as the Xvfb it runs in shows it, saved to $1;
# output_difference tells how many pixels have changed since.
output_capture() { xwd -root -silent -display "$HOST_DISPLAY" >"$1"; }
# The same once the output has stopped changing (windows fade out and in
# for a moment): two captures a third of a second apart alike, up to 10 s.
output_settled() {  # capture
  local deadline=$(($(ms_now) + 10000))
  output_capture "$1"
  while sleep 0.3; [ "$(output_difference "$1")" != 0 ] && [ "$(ms_now)" -lt "$deadline" ]; do
    output_capture "$1"
  done
}
output_difference() {  # capture -> pixels
  local now="$DESKTOP_ARTIFACTS/output-now.xwd"
  output_capture "$now"
  python3 "$(dirname "${BASH_SOURCE[0]}")/output_difference.py" "$1" "$now"
}

# Runs a KWin script (JavaScript on standard input, which has `marker` and
# print(marker + " " + text) for each answer) and prints the answers, one a
# line: kwin writes what a script prints into its log, as "js: ..." lines.
kwin_script() {
  local marker="tavimo-script-$RANDOM$RANDOM" script id
  script="$DESKTOP_ARTIFACTS/$marker.js"
  { echo "var marker = \"$marker\";"; cat; echo 'print(marker + " .");'; } >"$script"
  id=$(dbus-send --session --dest=org.kde.KWin --print-reply=literal /Scripting org.kde.kwin.Scripting.loadScript \
    string:"$script" string:"$marker" | awk '{ print $2 }')
  dbus-send --session --dest=org.kde.KWin --print-reply "/$id" org.kde.kwin.Script.run >/dev/null
  await 5 grep -q "^js: $marker \.$" "$DESKTOP_ARTIFACTS/kwin.log" || true
  grep -a "^js: $marker " "$DESKTOP_ARTIFACTS/kwin.log" | grep -v "^js: $marker \.$" | sed "s/^js: $marker //" || true
}

# sway's view of the windows (swaymsg -t get_tree), floating ones in their
# stacking order, bottom first: "title x y" one a line.
sway_windows() {
  "${AS_USER[@]}" env SWAYSOCK="$SWAYSOCK" swaymsg -t get_tree | python3 -c '
import json, sys
def walk(node):
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        yield from walk(child)
    if node.get("pid"):
        yield node
for window in walk(json.load(sys.stdin)):
    print(window["name"], window["rect"]["x"], window["rect"]["y"])'
}
sway_rect() {  # title -> "x y" of its top-left corner on the output
  sway_windows | awk -v title="$1" '$1 == title { print $2, $3; exit }'
}
sway_above() {  # upper lower -> yes or no
  local order
  order=$(sway_windows | awk '{ print $1 }')
  [ "$(grep -nx "$1" <<<"$order" | cut -d: -f1)" -gt "$(grep -nx "$2" <<<"$order" | cut -d: -f1)" ] && echo yes || echo no
}

# ---- XWayland ------------------------------------------------------------------

# Starts a Wayland compositor (wayland_start) with its XWayland, which the
# program and the X tools then use: DISPLAY is XWayland's, and xdotool's
# input goes to the Xvfb the compositor runs in (it reaches the X clients
# through the compositor, as a user's does; XWayland's coordinates are the
# compositor's, whose output lies at 0,0 there).
xwayland_start() {  # weston|mutter|kwin|sway
  wayland_start "$1" force
  if ! await 20 xwayland_found; then
    echo "no XWayland on $1:" >&2
    cat "$DESKTOP_ARTIFACTS/$1.log" >&2
    return 1
  fi
  DESKTOP=$1-xwayland
  export DISPLAY=$XWAYLAND_DISPLAY QT_QPA_PLATFORM=xcb
  unset WAYLAND_DISPLAY
}

# XWayland's display: weston says it in its log (it starts XWayland at the
# first client), sway in the environment of what it starts; mutter and kwin
# run it as their child.
xwayland_found() {
  local line
  if [ "$DESKTOP" = weston ]; then
    line=$(grep -o 'xserver listening on display :[0-9]*' "$DESKTOP_ARTIFACTS/weston.log" 2>/dev/null) || return 1
    XWAYLAND_DISPLAY=${line##* }
  elif [ "$DESKTOP" = sway ]; then
    "${AS_USER[@]}" env SWAYSOCK="$SWAYSOCK" swaymsg exec "printenv DISPLAY >$DESKTOP_ARTIFACTS/xwayland-display" \
      >/dev/null 2>&1 || return 1
    sleep 0.2
    XWAYLAND_DISPLAY=$(cat "$DESKTOP_ARTIFACTS/xwayland-display" 2>/dev/null) || return 1
    # It lets in its own user only: the test's user too.
    [ ${#AS_USER[@]} = 0 ] || "${AS_USER[@]}" env DISPLAY="$XWAYLAND_DISPLAY" xhost "+si:localuser:$(id -un)" >/dev/null ||
      return 1
  else
    local pids
    pids=$(pgrep -d, -P "$COMPOSITOR_PID")  # runuser's child for sway
    line=$(pgrep -a -P "$COMPOSITOR_PID${pids:+,$pids}" Xwayland | head -n 1) || return 1
    XWAYLAND_DISPLAY=$(grep -o ' :[0-9]*' <<<"$line" | head -n 1 | tr -d ' ')
    if [[ "$line" == *" -auth "* ]]; then
      XAUTHORITY=${line##* -auth }
      export XAUTHORITY=${XAUTHORITY%% *}
    fi
  fi
  [ -n "$XWAYLAND_DISPLAY" ] && xprop -display "$XWAYLAND_DISPLAY" -root >/dev/null 2>&1
}

# Under XWayland the compositor shows a window a moment after XWayland has
# mapped it, or restored it, and input sent before goes elsewhere (kwin drops
# the pointer's moves then; mutter's opening animation scales the window, so
# that a click lands off its mark). Waits until the pointer, moved onto an
# empty spot of the main window away from its centre (between the reminder
# lines), reaches XWayland just there, at most 10 s. On a plain X server
# there is nothing to wait for.
compositor_shows_main() {
  [[ "${DESKTOP:-}" == *-xwayland ]] || return 0
  local x y to at_x at_y step deadline=$(($(ms_now) + 10000))
  read -r x y <<<"$(client_point 150 145)"
  # Each move goes 4 pixels from the last, so that an old position does not
  # answer; XWayland may round the place a pixel off (sway).
  xwayland_pointer_near() { [ "$at_x" -ge $(($1 - 1)) ] && [ "$at_x" -le $(($1 + 1)) ] && [ "$at_y" -ge $((y - 1)) ] && [ "$at_y" -le $((y + 1)) ]; }
  # kwin passes no move to XWayland after a restore until the pointer has
  # crossed onto the window anew, when a click on it came before the minimise
  # (xlogo alike): off it first.
  if [ "$DESKTOP" = kwin-xwayland ]; then
    xdotool mousemove 700 560
    sleep 0.05
  fi
  read -r at_x at_y <<<"$(xwayland_pointer)"
  step=0
  ! xwayland_pointer_near "$x" || step=1
  while :; do
    to=$((x + step % 2 * 4))
    xdotool mousemove "$to" "$y"
    sleep 0.05
    read -r at_x at_y <<<"$(xwayland_pointer)"
    if xwayland_pointer_near "$to"; then
      # On mutter back off the window, where wayland_start put it: after
      # this first entry mutter's XWayland took no click on "?" until the
      # pointer had left the window once.
      [ "$DESKTOP" != mutter-xwayland ] || xdotool mousemove 700 560
      return 0
    fi
    [ "$(ms_now)" -lt "$deadline" ] ||
      { echo "the compositor did not show the main window (the pointer at $at_x $at_y there, not $to $y)" >&2; return 1; }
    step=$((step + 1))
  done
}
# Moves the pointer to X Y so that a press there lands there. mutter passes
# XWayland no move after the pointer has entered a window until a button is
# pressed (on the wire: wl_pointer.button before the motion it follows), so
# the press would land where the pointer entered: there the pointer leaves
# the window for an empty spot and comes back, as the entry carries the place.
pointer_to() {  # x y
  xdotool mousemove "$1" "$2"
  [ "${DESKTOP:-}" = mutter-xwayland ] || return 0
  local at_x at_y deadline=$(($(ms_now) + 5000))
  for _ in 1 2 3 4 5; do
    read -r at_x at_y <<<"$(xwayland_pointer)"
    [ "$at_x $at_y" = "$1 $2" ] && return 0
    sleep 0.02
  done
  xdotool mousemove 1000 740
  sleep 0.05
  xdotool mousemove "$1" "$2"
  until read -r at_x at_y <<<"$(xwayland_pointer)"; [ "$at_x $at_y" = "$1 $2" ]; do
    [ "$(ms_now)" -lt "$deadline" ] || { echo "the pointer did not reach XWayland at $1 $2 (there: $at_x $at_y)" >&2; return 1; }
    sleep 0.05
  done
}
xwayland_pointer() {  # -> "X Y" as XWayland has it
  command xdotool getmouselocation | awk '{ sub("x:", "", $1); sub("y:", "", $2); print $1, $2 }'
}

# xdotool's input words go to the compositor's Xvfb under XWayland; its
# searches, window commands and events sent to a window to XWayland.
xdotool() {
  if [[ "${DESKTOP:-}" == *-xwayland ]] && [[ " $* " != *" --window "* ]]; then
    case "$1" in
      key | keydown | keyup | type | mousemove | click | mousedown | mouseup | getmouselocation | sleep)
        DISPLAY=$HOST_DISPLAY command xdotool "$@"
        return
        ;;
    esac
  fi
  command xdotool "$@"
}
