// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include "display_choice.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#if !defined(_WIN32)
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif
#if defined(TAVIMO_WITH_XCB)
#include <xcb/xcb.h>
#endif

namespace {

#if !defined(_WIN32)

// Chooses between X11 and Wayland by trying a connection to each, and hands the result to Qt
// through QT_QPA_PLATFORM. PrepareDisplay reads the environment, records which displays answer and
// passes that to ChooseDisplay, which decides from its argument alone. It then prints the error
// and returns false, or sets the variable where a platform was picked. The trial connections are
// closed again at once.
std::string environmentVariable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

bool xServerAnswers(const std::string& display) {
  if (display.empty()) return false;
#if defined(TAVIMO_WITH_XCB)
  xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
  const bool answers = xcb_connection_has_error(connection) == 0;
  // Needed after a failed connection as well, since xcb_connect returns an object then too.
  xcb_disconnect(connection);
  return answers;
#else
  // Without xcb nothing can be tried here, so any display that is named counts as reachable.
  return true;
#endif
}

// A Wayland display is a socket, named absolutely or in XDG_RUNTIME_DIR.
bool waylandCompositorAnswers(const std::string& name) {
  if (name.empty()) return false;
  const std::string path = name[0] == '/' ? name : environmentVariable("XDG_RUNTIME_DIR") + '/' + name;
  sockaddr_un address{};
  if (path.size() >= sizeof address.sun_path) return false;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket < 0) return false;
  // An accepted connection is enough; no Wayland message is exchanged.
  const bool answers = ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(socket);
  return answers;
}

#endif

std::string cannotOpen(const std::string& name, const char* variable) {
  return name + " (" + variable + ")";
}

}  // namespace

DisplayChoice ChooseDisplay(const DisplayEnvironment& e) {
  const bool wantsX = e.platform.empty() || e.platform == "xcb";
  const bool wantsWayland = e.platform.empty() || e.platform.rfind("wayland", 0) == 0;
  if (!wantsX && !wantsWayland) return {};  // offscreen, vnc and the like need no display
  // X11 is taken first when both answer. An empty platform together with an empty error means that
  // the user's own setting stands.
  if (wantsX && e.xReachable) return {e.platform.empty() ? "xcb" : "", ""};
  if (wantsWayland && e.waylandReachable) return {e.platform.empty() ? "wayland" : "", ""};
  std::string tried;
  if (wantsX && !e.display.empty()) tried = cannotOpen(e.display, "DISPLAY");
  if (wantsWayland && !e.waylandDisplay.empty()) {
    // With both named and neither reachable, the text reads like ":0 (DISPLAY), nor wayland-0
    // (WAYLAND_DISPLAY)".
    tried += (tried.empty() ? "" : ", nor ") + cannotOpen(e.waylandDisplay, "WAYLAND_DISPLAY");
  }
  if (!tried.empty()) return {"", "tavimo: cannot open the display " + tried};
  // Reached only when each display wanted has an empty variable, so the line names just those: for
  // a platform of "xcb", DISPLAY alone.
  const char* unset = wantsX && wantsWayland ? "DISPLAY or WAYLAND_DISPLAY" : wantsX ? "DISPLAY" : "WAYLAND_DISPLAY";
  return {"", std::string("tavimo: no display to open the window on (") + unset + " is not set)"};
}

bool PrepareDisplay() {
#if defined(_WIN32)
  return true;  // the windows platform needs no display to be named
#else
  DisplayEnvironment environment{environmentVariable("QT_QPA_PLATFORM"), environmentVariable("DISPLAY"),
                                 environmentVariable("WAYLAND_DISPLAY")};
  environment.xReachable = xServerAnswers(environment.display);
  environment.waylandReachable = waylandCompositorAnswers(environment.waylandDisplay);
  const DisplayChoice choice = ChooseDisplay(environment);
  if (!choice.error.empty()) {
    std::fprintf(stderr, "%s\n", choice.error.c_str());
    return false;
  }
  // Qt reads the variable when the application object is created, so this has to run before that.
  if (!choice.platform.empty()) setenv("QT_QPA_PLATFORM", choice.platform.c_str(), 1);
  return true;
#endif
}
