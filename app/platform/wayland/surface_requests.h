// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// Requests to a Wayland compositor about a window that Qt does not send, on
// the objects of Qt's window (and on a global of GTK's shell protocol that Qt
// does not bind). Where Wayland is not built in (Windows), each does
// nothing.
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

// The mark on a window's toplevel that it is a modal dialog of its parent,
// where the compositor offers GTK's shell protocol (gtk_surface1.set_modal;
// mutter): mutter centres a modal dialog over its parent when it first maps
// it, and places any other toplevel where it finds room. Set at each showing
// after Qt made the toplevel and before its first buffer (at its first
// expose); a surface takes one mark only, and a hidden window's surface is
// gone, so the mark is cleared when the window hides. Does nothing where the
// compositor offers no such protocol or Qt's objects cannot be reached.
class ModalMark {
 public:
  ModalMark() = default;
  ModalMark(const ModalMark&) = delete;
  ModalMark& operator=(const ModalMark&) = delete;
  ~ModalMark() { Clear(); }

  void Set(QWindow* window);
  void Clear();

 private:
  void* gtkSurface_ = nullptr;
};

#else

inline void SetToplevelMaximumSize(QWindow*, QSize) {}
inline void UnmapSurface(QWindow*) {}

class ModalMark {
 public:
  void Set(QWindow*) {}
  void Clear() {}
};

#endif

}  // namespace wayland
