// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// Requests to a Wayland compositor about a window that Qt does not send, on
// the objects of Qt's window. Where Wayland is not built in (Windows), each
// does nothing.
#pragma once

#include <QSize>

class QWindow;

namespace wayland {

#if defined(TAVIMO_WITH_WAYLAND)

// Tells the compositor that the window's toplevel never grows beyond
// `size` (xdg_toplevel.set_max_size), with the next commit of its surface,
// while Qt's window keeps no maximum: the compositor then offers no resizing,
// and a maximised or full-screen state it imposes all the same still gets a
// surface of the size it asks for (weston ends a client whose surface does
// not match the maximised size). Qt sends its own maximum whenever its size
// hints change, so this is asked again after each configure. Does nothing
// where Qt's Wayland client library or its toplevel cannot be reached.
void SetToplevelMaximumSize(QWindow* window, QSize size);

// Takes the window's picture off the screen (a commit without a buffer)
// before Qt destroys its surface on hiding. A compositor that fades a
// destroyed window out keeps its surface until the fade ends, and only then
// gives the keyboard to the next window (weston: about a second, in which
// typed keys reach nobody); an unmapped surface is not faded. Does nothing
// where Qt's Wayland client library or the surface cannot be reached.
void UnmapSurface(QWindow* window);

#else

inline void SetToplevelMaximumSize(QWindow*, QSize) {}
inline void UnmapSurface(QWindow*) {}

#endif

}  // namespace wayland
