// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// A display that accepts a connection and never answers would hold start-up
// for ever: each step that waits for one has a few seconds, after which the
// program prints the step's line and exits with status 1.
#pragma once

#include <string>

class StartDeadline {
 public:
  static constexpr unsigned kSeconds = 3;

  // Starts the step's seconds; the line is what to print when they run out.
  static void arm(const std::string& line);
  // The steps are done: nothing more is printed.
  static void disarm();
};
