// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// Start-up and end: the application's title and version, the two windows,
// and their destruction when the message loop has ended.
#pragma once

#include <QObject>
#include <functional>
#include <memory>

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

// What a program that starts as Tavimo does may add to its start-up (the
// platform checks, the start-up benchmark).
struct StartupSteps {
  // Once the application object exists, before the windows: a status other
  // than 0 ends the program with it.
  std::function<int()> applicationCreated;
  // Once the windows exist, before the message loop.
  std::function<void()> windowsCreated;
};

// The program's whole run: the floating-point setting, the display chosen
// and tried (or one line and status 1), the application object, the
// windows, the message loop; returns its status.
int RunProgram(int argc, char* argv[], const StartupSteps& steps = {});
