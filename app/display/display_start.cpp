// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include "display_start.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "display_choice.h"
#include "display_probe.h"
#include "platform_failure.h"
#include "start_deadline.h"

namespace {

std::string environmentVariable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

DisplayStart::DisplayStart() : x_(std::make_unique<XDisplayProbe>()) {
#if defined(_WIN32)
  ready_ = true;  // the windows platform needs no display to be named
#else
  const DisplayEnvironment environment{environmentVariable("QT_QPA_PLATFORM"), environmentVariable("DISPLAY"),
                                       environmentVariable("WAYLAND_DISPLAY"), environmentVariable("XDG_RUNTIME_DIR"),
                                       std::getenv("WAYLAND_SOCKET") != nullptr};
  const DisplayProbes probes{
      [this](const std::string& display, int) { return x_->probe(display); },
      [this](const std::string& path) { return ProbeWaylandDisplay(path, serverDecorations_); },
  };
  const DisplayChoice choice = ChooseDisplay(environment, probes);
  if (!choice.error.empty()) {
    std::fprintf(stderr, "%s\n", choice.error.c_str());
    return;
  }
  setenv("QT_QPA_PLATFORM", choice.platform.c_str(), 1);
  // Qt's own frame on Wayland offers maximising a fixed-size window, which
  // the compositor then ends it for; the window draws a title bar of its
  // own instead, unless the compositor draws the frame. Whatever the
  // environment asked for: no frame of the program's may offer maximising.
  const std::vector<PlatformEntry> chosen = ParsePlatformList(choice.platform);
  if (!chosen.empty() && chosen.front().name.rfind("wayland", 0) == 0 && !serverDecorations_) {
    setenv("QT_WAYLAND_DISABLE_WINDOWDECORATION", "1", 1);
  }
  StartDeadline::arm(choice.silentLine);  // Qt's own connection and first round trips
  PlatformFailure::watch(choice.failureLine, PluginPackageOf(choice.platform));
  ready_ = true;
#endif
}

DisplayStart::~DisplayStart() {
  StartDeadline::disarm();
  PlatformFailure::release();
}

void DisplayStart::applicationCreated() {
  x_->release();
  StartDeadline::disarm();
}

void DisplayStart::windowsCreated() { PlatformFailure::release(); }
