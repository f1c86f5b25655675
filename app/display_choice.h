// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// The display to run on, chosen before the application object exists.
#pragma once

#include <string>

// What the environment offers to show the windows on.
struct DisplayEnvironment {
  std::string platform;        // QT_QPA_PLATFORM, empty when the user chose none
  std::string display;         // DISPLAY
  std::string waylandDisplay;  // WAYLAND_DISPLAY
  bool xReachable = false;     // an X server answers on DISPLAY
  bool waylandReachable = false;
};

// The platform plug-in to run on (empty: the user's choice stands), or why
// there is no display to run on.
struct DisplayChoice {
  std::string platform;
  std::string error;
};

// X11 where an X server answers (XWayland on a Wayland desktop too): there
// the windows place themselves and the About window keeps off the task bar.
// Wayland alone otherwise.
DisplayChoice ChooseDisplay(const DisplayEnvironment& environment);

// Applies ChooseDisplay to this process's environment before the
// application object exists; prints the one-line reason and returns false
// when there is no display.
bool PrepareDisplay();
