// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include "window_functions.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#if defined(TAVIMO_WITH_XCB)
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#endif

WindowFunctions::WindowFunctions(QWidget* window, std::uint32_t functions, std::uint32_t decorations)
    : QObject(window), window_(window), functions_(functions), decorations_(decorations) {
  window->installEventFilter(this);
}

bool WindowFunctions::eventFilter(QObject* watched, QEvent* event) {
  if (watched != window_) return QObject::eventFilter(watched, event);
  // The show event comes after the native window exists and before its map.
  if (event->type() == QEvent::Show) write();
  // A window manager that makes it full screen or maximised all the same
  // (icewm's Alt+F11) gets the normal state back at once: the layout keeps
  // its size, and no unpainted area shows beside it. On Windows the fixed
  // dialog frame offers neither, and the one maximised state is the one the
  // program was started with, which it keeps.
#if !defined(_WIN32)
  if (event->type() == QEvent::WindowStateChange &&
      (window_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
    QMetaObject::invokeMethod(
        this,
        [this] { window_->setWindowState(window_->windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen)); },
        Qt::QueuedConnection);
  }
#endif
  return QObject::eventFilter(watched, event);
}

void WindowFunctions::write() {
#if defined(TAVIMO_WITH_XCB)
  if (QGuiApplication::platformName() != QLatin1String("xcb") || !window_->windowHandle()) return;
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (!connection) return;
  const char name[] = "_MOTIF_WM_HINTS";
  xcb_intern_atom_reply_t* atom =
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
  if (!atom) return;
  constexpr std::uint32_t kHasFunctions = 1, kHasDecorations = 2;
  // flags, functions, decorations, input mode, status
  const std::uint32_t hints[5] = {kHasFunctions | kHasDecorations, functions_, decorations_, 0, 0};
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window_->winId()), atom->atom,
                      atom->atom, 32, 5, hints);
  xcb_flush(connection);
  free(atom);
#endif
}
