// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// Tries an X11 or Wayland display before Qt connects to it. A try blocks
// while the server is silent; the start-up deadline bounds it.
#pragma once

#include <string>

#include "display_choice.h"

// An X connection that stays open until Qt holds its own: closing the last
// connection of a fresh server resets it, and a connection being set up
// at that moment fails.
class XDisplayProbe {
 public:
  XDisplayProbe() = default;
  ~XDisplayProbe() { release(); }
  XDisplayProbe(const XDisplayProbe&) = delete;
  XDisplayProbe& operator=(const XDisplayProbe&) = delete;

  // Connects; the screen must exist and show true colour of 15 bits or more
  // (the window's painting needs it), and the server have XFIXES (Qt learns
  // of clipboard changes by it). An answering connection is kept.
  DisplayAnswer probe(const std::string& display);
  void release();

 private:
  void* connection_ = nullptr;  // xcb_connection_t
};

// Connects to the compositor's socket, asks for its globals and waits for
// the answer to a wl_display.sync. Written on the socket directly: the
// client library would take over a WAYLAND_SOCKET handed to the program,
// and print its own errors. serverDecorations: whether the compositor
// offers to draw the windows' frames (xdg-decoration).
DisplayAnswer ProbeWaylandDisplay(const std::string& socketPath, bool& serverDecorations);
