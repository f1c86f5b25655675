// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// The display to run on, chosen before the application object exists: the
// platform list read as Qt reads it, each X11 or Wayland display in it tried
// in its order, and the one line that says why there is none.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// What the environment offers to show the windows on.
struct DisplayEnvironment {
  std::string platform;        // QT_QPA_PLATFORM, empty when the user chose none
  std::string display;         // DISPLAY
  std::string waylandDisplay;  // WAYLAND_DISPLAY
  std::string runtimeDir;      // XDG_RUNTIME_DIR
  bool waylandSocket = false;  // WAYLAND_SOCKET: a connection handed over, not ours to try
};

// One entry of a platform list such as "wayland;xcb:nomitshm": its text as
// written and its plug-in name, lower-cased. Qt splits the list at ";" and
// an entry at ":", skipping empty parts.
struct PlatformEntry {
  std::string text;
  std::string name;
};
std::vector<PlatformEntry> ParsePlatformList(const std::string& list);

// How a display answered when tried.
enum class DisplayAnswer {
  Answers,
  CannotOpen,      // no server there, or it refused the connection
  NoSuchScreen,    // the screen that DISPLAY names does not exist
  TooFewColours,   // its screen has fewer than 15 bits of true colour
  NoXFixes,        // without XFIXES: no word of clipboard changes, and Xvfb dies when Qt's connection ends
  Silent,          // it accepted the connection and did not answer in time
};

// Tries displays, each within a bounded time.
struct DisplayProbes {
  std::function<DisplayAnswer(const std::string& display, int screen)> x;
  std::function<DisplayAnswer(const std::string& socketPath)> wayland;
};

// The platform list to give Qt (QT_QPA_PLATFORM), or why there is no
// display to run on. silentLine is what to print should Qt's own start on
// that platform never return, failureLine what to print (with Qt's reason)
// should Qt fail to start on it.
struct DisplayChoice {
  std::string platform;
  std::string error;
  std::string silentLine;
  std::string failureLine;
};

// The Debian package that brings the plug-in of the first platform of a
// list, where it is not Qt's own core (the Wayland plug-in); empty otherwise.
std::string PluginPackageOf(const std::string& platformList);

// With no list of the user's: X11 where an X server answers (XWayland on a
// Wayland desktop too; there the windows place themselves and the About
// window keeps off the task bar), Wayland otherwise. A list is tried in its
// order; a plug-in other than X11 and Wayland is left to Qt with the rest of
// the list.
DisplayChoice ChooseDisplay(const DisplayEnvironment& environment, const DisplayProbes& probes);

// An X display name as the X libraries read it: [host]:number[.screen].
// The number and the screen must fit the libraries' int (and a TCP port
// with a host), or they would open another display.
struct XDisplayName {
  bool valid = false;       // has the ":number" form
  bool inRange = false;
  int screen = 0;
};
XDisplayName ReadXDisplayName(const std::string& display);

// The Wayland socket that the client library connects to for a display
// name (wayland-0 when empty), or empty when it would refuse: a relative
// name without an absolute XDG_RUNTIME_DIR, or a path too long for a socket.
std::string WaylandSocketPath(const std::string& name, const std::string& runtimeDir);

// A text from the environment as an error line shows it: control
// characters, backslashes and bytes outside ASCII escaped (\n, \e, \xHH),
// cut after about limit characters with "..." appended.
std::string PrintableText(const std::string& text, std::size_t limit = 60);
