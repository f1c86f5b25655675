#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tavimo-Team
# SPDX-License-Identifier: MIT
# The main window keeps its size: its Motif hints offer the window manager
# moving, minimising and closing only (the About window's closing only), and
# a full-screen or maximised state that a manager imposes all the same is
# given back, the layout unchanged.
# tests/desktop/fixed_size_test.sh [WINDOW_MANAGER]
source "$(dirname "$0")/lib.sh"
desktop_start "${1:-}"
[ -z "${1:-}" ] || manager_settled
program_start

# flags (functions, decorations), functions, decorations, input mode, status
expect_eq "_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = 0x3, 0x2c, 0x3a, 0x0, 0x0" "$(window_property _MOTIF_WM_HINTS)" \
  "main window: move, minimise, close; border, title, menu, minimise box"
menu_click '?'
window_shown '^Info$' || true
about=$(window_search --onlyvisible --name '^Info$' | head -n 1)
expect_eq "_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = 0x3, 0x28, 0x0, 0x0, 0x0" "$(xprop -id "$about" _MOTIF_WM_HINTS)" \
  "About window: minimise and close only, no frame"
xdotool key --window "$about" Return
settle

# Full screen and maximised as a window manager is asked for them (EWMH).
size() { xwininfo -id "$TAVIMO_WINDOW" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'; }
designed=$(size)
# Asks the window manager for a state of the main window, as a pager does:
# a client message to the root window (xdotool has no command for it).
ask_state() {  # _NET_WM_STATE_...
  python3 - "$TAVIMO_WINDOW" "$1" <<'PY'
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
for state in _NET_WM_STATE_FULLSCREEN _NET_WM_STATE_MAXIMIZED_VERT; do
  ask_state "$state"
  settle 1
  expect_eq "$designed" "$(size)" "the window's size after $state was asked for"
done
if [ "${1:-}" = icewm ]; then
  # icewm's own key for full screen.
  xdotool windowactivate --sync "$TAVIMO_WINDOW" 2>/dev/null || true
  keys key alt+F11
  settle 1
  expect_eq "$designed" "$(size)" "the window's size after Alt+F11"
fi
expect_eq 1 "$(program_running && echo 1)" "the program runs on"
screenshot fixed-size >/dev/null 2>&1 || true

program_stop
desktop_finish
