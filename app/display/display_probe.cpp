// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include "display_probe.h"

#if !defined(_WIN32)
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#endif
#if defined(TAVIMO_WITH_XCB)
#include <xcb/xcb.h>
#endif

namespace {

#if defined(TAVIMO_WITH_XCB)
// The visual of the screen's root window, which Qt's windows take.
const xcb_visualtype_t* rootVisual(const xcb_screen_t* screen, std::uint8_t& depth) {
  // X groups visuals under depths and a visual does not store its own depth, so both lists are
  // walked until the root's id turns up. The depth is written only on a match.
  for (auto d = xcb_screen_allowed_depths_iterator(screen); d.rem; xcb_depth_next(&d)) {
    for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v)) {
      if (v.data->visual_id == screen->root_visual) {
        depth = d.data->depth;
        return v.data;
      }
    }
  }
  return nullptr;
}
#endif

}  // namespace

// Drops any connection kept from an earlier try first, so the object holds one at most; only an
// answer of Answers leaves one held.
DisplayAnswer XDisplayProbe::probe(const std::string& display) {
  release();
#if defined(TAVIMO_WITH_XCB)
  int screenNumber = 0;
  xcb_connection_t* connection = xcb_connect(display.c_str(), &screenNumber);
  // xcb_connect returns an object even on failure, never null, and that object too has to be given
  // back through xcb_disconnect.
  if (const int error = xcb_connection_has_error(connection)) {
    xcb_disconnect(connection);
    return error == XCB_CONN_CLOSED_INVALID_SCREEN ? DisplayAnswer::NoSuchScreen : DisplayAnswer::CannotOpen;
  }
  auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
  // Screen records vary in length, so the list can only be stepped through. If rem reaches 0
  // first, the number lies past the last screen.
  for (int i = 0; i < screenNumber && screens.rem; ++i) xcb_screen_next(&screens);
  DisplayAnswer answer = DisplayAnswer::Answers;
  if (screenNumber < 0 || !screens.rem) {
    answer = DisplayAnswer::NoSuchScreen;
  } else {
    // Stays 0 when no visual is found. A 16-bit true-colour root passes; an 8-bit palette root
    // fails on its class already.
    std::uint8_t depth = 0;
    const xcb_visualtype_t* visual = rootVisual(screens.data, depth);
    const bool trueColour = visual && (visual->_class == XCB_VISUAL_CLASS_TRUE_COLOR ||
                                       visual->_class == XCB_VISUAL_CLASS_DIRECT_COLOR);
    if (!trueColour || depth < 15) answer = DisplayAnswer::TooFewColours;
  }
  if (answer == DisplayAnswer::Answers) {
    const char name[] = "XFIXES";
    // The request carries the name's length without the terminator, here 6. The reply is null when
    // the request fails, which counts as no XFIXES, and is otherwise the caller's to free.
    xcb_query_extension_reply_t* xfixes = xcb_query_extension_reply(
        connection, xcb_query_extension(connection, sizeof name - 1, name), nullptr);
    if (!xfixes || !xfixes->present) answer = DisplayAnswer::NoXFixes;
    free(xfixes);
  }
  if (answer == DisplayAnswer::Answers) {
    connection_ = connection;
  } else {
    xcb_disconnect(connection);
  }
  return answer;
#else
  (void)display;
  return DisplayAnswer::Answers;  // Qt's own connection says it
#endif
}

void XDisplayProbe::release() {
#if defined(TAVIMO_WITH_XCB)
  if (connection_) xcb_disconnect(static_cast<xcb_connection_t*>(connection_));
#endif
  // Makes a second release, such as the destructor's after an explicit one, do nothing.
  connection_ = nullptr;
}

DisplayAnswer ProbeWaylandDisplay(const std::string& socketPath, bool& serverDecorations) {
  serverDecorations = false;
#if defined(_WIN32)
  (void)socketPath;
  return DisplayAnswer::CannotOpen;
#else
  sockaddr_un address{};
  // The terminator must fit too: with Linux's 108-byte sun_path, a path of 107 characters is the
  // longest accepted.
  if (socketPath.size() >= sizeof address.sun_path) return DisplayAnswer::CannotOpen;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return DisplayAnswer::CannotOpen;
  DisplayAnswer answer = DisplayAnswer::CannotOpen;
  // wl_display (object 1) request 1, get_registry, with the new registry
  // object 2, which announces every global by its event 0; then request 0,
  // sync, with the new callback object 3, whose event 0, done, comes after
  // them (new ids are taken in order). Messages are a sender id and a word
  // of size (high half) and opcode, in host order.
  const std::uint32_t sync[] = {1, (12u << 16) | 1u, 2, 1, (12u << 16) | 0u, 3};
  // MSG_NOSIGNAL turns a peer that has already closed into an error return; without it SIGPIPE
  // would end the program.
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
      ::send(fd, sync, sizeof sync, MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof sync)) {
    unsigned char buffer[4096];
    std::size_t filled = 0;
    for (bool done = false; !done;) {
      // Appends behind the unfinished message kept from the last round. That remainder is always
      // shorter than the buffer, so the length asked for is never 0, which would look like a
      // closed connection.
      const ssize_t got = ::recv(fd, buffer + filled, sizeof buffer - filled, 0);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      filled += static_cast<std::size_t>(got);
      std::size_t at = 0;
      while (filled - at >= 8) {
        std::uint32_t header[2];
        std::memcpy(header, buffer + at, sizeof header);
        const std::size_t size = header[1] >> 16;
        // A size below 8 could not cover its own header, and 0 would keep the loop on the same
        // spot for ever; one above 4096 could never become complete in the buffer.
        if (size < 8 || size > sizeof buffer) {
          done = true;  // not the Wayland protocol
          break;
        }
        // The rest of this message is still to come; its start is kept for the next recv.
        if (filled - at < size) break;
        if (header[0] == 3 && (header[1] & 0xffff) == 0) {
          answer = DisplayAnswer::Answers;
          done = true;
          break;
        }
        if (header[0] == 1 && (header[1] & 0xffff) == 0) {  // wl_display.error
          done = true;
          break;
        }
        // After the 8-byte header come the name at 8, the string's length at 12 and its text at
        // 16, padded to four bytes, then the version. For the interface sought, the length is 27
        // with its terminator, so the message takes 16 + 28 + 4 = 48 bytes.
        if (header[0] == 2 && (header[1] & 0xffff) == 0 && size >= 16) {  // name, interface, version
          std::uint32_t length;
          std::memcpy(&length, buffer + at + 12, sizeof length);
          const char interface[] = "zxdg_decoration_manager_v1";
          // The equality comes first, so 16 + length cannot wrap round and memcmp stays inside the
          // message.
          if (length == sizeof interface && 16 + length <= size &&
              std::memcmp(buffer + at + 16, interface, sizeof interface) == 0) {
            serverDecorations = true;
          }
        }
        at += size;
      }
      // Moves the unfinished tail to the front: of 60 bytes holding one 48-byte message, 12
      // remain. The ranges may overlap, hence memmove.
      std::memmove(buffer, buffer + at, filled - at);
      filled -= at;
    }
  }
  ::close(fd);
  return answer;
#endif
}
