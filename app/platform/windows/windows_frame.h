// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// What Windows' shell reads of the two windows and of the program's start:
// window styles and the show command. Elsewhere these do nothing.
#pragma once

class QWidget;

namespace windows {

#if defined(_WIN32)

// A fixed dialog frame: no sizing border, so the system menu greys Size;
// with no maximise box it greys Maximize too. The task-bar button is this
// window's own and shows its title, "Tavimo": Windows shows no other text
// there, and a hidden window of the application's to carry "tavimo" would
// cost the button its preview and the window Snap.
void UseFixedDialogFrame(QWidget* window);

// A tool window: neither the task bar nor Alt+Tab lists it. It stays
// unowned, so that the main window can cover it when clicked, which an
// owned window would never allow.
void UseToolWindowFrame(QWidget* window);

// The show command the program was started with (STARTUPINFO's, as a
// shortcut's "Run" setting or "start /min" sets it), or -1 without one.
int StartupShowCommand();

// Only the start-up request maximises a window there, and it keeps that
// state: the fixed dialog frame offers no other way.
inline constexpr bool kKeepsMaximisedState = true;

#else

inline void UseFixedDialogFrame(QWidget*) {}
inline void UseToolWindowFrame(QWidget*) {}
inline int StartupShowCommand() { return -1; }
inline constexpr bool kKeepsMaximisedState = false;

#endif

}  // namespace windows
