// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// Start-up on the display that the environment offers, so that it ends in
// the window or in one line and status 1: never in Qt's abort, a core dump
// or a wait for a server that does not answer.
#pragma once

#include <memory>

class XDisplayProbe;

class DisplayStart {
 public:
  // Chooses the display before the application object exists and sets
  // QT_QPA_PLATFORM to it; prints the line and leaves ready() false when
  // there is none.
  DisplayStart();
  ~DisplayStart();
  DisplayStart(const DisplayStart&) = delete;
  DisplayStart& operator=(const DisplayStart&) = delete;

  bool ready() const { return ready_; }
  // The application object exists and holds its own connection: the
  // probe's closes, and the deadline ends.
  void applicationCreated();
  // The windows exist: Qt's failures are no longer start-up's, and its
  // messages held so far go out.
  void windowsCreated();

 private:
  std::unique_ptr<XDisplayProbe> x_;
  bool ready_ = false;
  bool serverDecorations_ = false;  // the Wayland compositor draws the windows' frames
};
