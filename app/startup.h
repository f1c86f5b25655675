// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// Start-up and end: the display to run on, the application's title and
// version, the two windows, and their destruction when the message loop has
// ended.
#pragma once

#include <QObject>
#include <memory>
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

class Startup {
 public:
  // Titles the application, creates the main window (its creation hook runs
  // at the end of its construction) and shows it. The hidden About window is
  // created once the main window's first paint is done, or earlier when an
  // input event comes first: it exists before any input is handled.
  Startup();
  // Destroys the About window, then the main window; neither gets a close
  // event.
  ~Startup();

  Startup(const Startup&) = delete;
  Startup& operator=(const Startup&) = delete;

 private:
  std::unique_ptr<QObject> aboutBoxCreation_;  // watches the events until the About window exists
};
