// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// Start-up and end: the application's title and version, the two windows,
// and their destruction when the message loop has ended.
#pragma once

class Startup {
 public:
  // Titles the application, creates the main window (its creation hook runs
  // at the end of its construction) and the hidden About window, and shows
  // the main window.
  Startup();
  // Destroys the About window, then the main window; neither gets a close
  // event.
  ~Startup();

  Startup(const Startup&) = delete;
  Startup& operator=(const Startup&) = delete;
};
