// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// What the program tells an X11 window manager of its windows, and asks the
// X server, on Qt's connection. Without xcb, and on another platform at run
// time, each does nothing.
#pragma once

#include <QString>
#include <QtGlobal>
#include <cstdint>

class QWidget;

namespace x11 {

// The Motif hints' functions and decorations.
inline constexpr std::uint32_t kFunctionMove = 4, kFunctionMinimize = 8, kFunctionClose = 32;
inline constexpr std::uint32_t kDecorationBorder = 2, kDecorationTitle = 8, kDecorationMenu = 16,
                               kDecorationMinimize = 32;

#if defined(TAVIMO_WITH_XCB)

// Writes the Motif hints: what a window manager may do with the window, and
// the frame it draws. Qt always offers resizing there.
void WriteMotifHints(QWidget* window, std::uint32_t functions, std::uint32_t decorations);

// Asks the window manager to leave the window off the task bar and the
// pager: by the state property on the unmapped window, which it reads at
// the map, and by a request to the root window for the mapped one.
void SkipTaskBarAndPager(QWidget* window, bool mapped);

// Writes WM_ICON_NAME, which task bars that follow the ICCCM read (Qt
// writes only the EWMH icon name).
void WriteIconName(QWidget* window, const QString& text);

// Gives a window of a fixed size its size back whenever another client
// changes it, and keeps a larger size from Qt.
void KeepFixedSize(QWidget* window);

// Keeps a modal box the active window and on top while it is shown, where
// the window manager activates, focuses or raises another window of the
// program, one the box blocks.
void KeepModalBoxActive(QWidget* box);

// Whether the window manager holds the window iconic now, as the server
// tells at once (the program hears of it a moment later).
bool HeldIconic(QWidget* window);


#else

inline void WriteMotifHints(QWidget*, std::uint32_t, std::uint32_t) {}
inline void SkipTaskBarAndPager(QWidget*, bool) {}
inline void WriteIconName(QWidget*, const QString&) {}
inline void KeepFixedSize(QWidget*) {}
inline void KeepModalBoxActive(QWidget*) {}
inline bool HeldIconic(QWidget*) { return false; }

#endif

}  // namespace x11
