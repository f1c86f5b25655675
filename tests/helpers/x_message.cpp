// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// Sends one 32-bit ClientMessage as any other client on the display may:
//
//   x_message WINDOW TYPE [WORD...]
//
// WINDOW is a window id (decimal or 0x...) or "root" (then the message goes
// to every client that selected property or structure changes there);
// TYPE is an atom's name. Each WORD fills the next data field: a number,
// "now+N" (the server's time now plus N milliseconds) or an atom's name.
#include <xcb/xcb.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

xcb_connection_t* connection;

xcb_atom_t intern(const std::string& name) {
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, name.size(), name.c_str()), nullptr);
  const xcb_atom_t atom = reply ? reply->atom : XCB_NONE;
  std::free(reply);
  return atom;
}

// The server's time now: that of a change of a property of a window of our
// own.
std::uint32_t serverTime(xcb_window_t root) {
  const xcb_window_t window = xcb_generate_id(connection);
  const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                    XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
  xcb_flush(connection);
  std::uint32_t time = 0;
  while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
    const bool found = (event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY;
    if (found) time = reinterpret_cast<xcb_property_notify_event_t*>(event)->time;
    std::free(event);
    if (found) break;
  }
  xcb_destroy_window(connection, window);
  return time;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 8) {
    std::fprintf(stderr, "usage: x_message WINDOW TYPE [WORD...] (at most five)\n");
    return 2;
  }
  connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) {
    std::fprintf(stderr, "no X display\n");
    return 1;
  }
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  const bool toRoot = std::strcmp(argv[1], "root") == 0;
  const xcb_window_t window = toRoot ? root : static_cast<xcb_window_t>(std::strtoul(argv[1], nullptr, 0));

  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window;
  message.type = intern(argv[2]);
  for (int i = 3; i < argc; ++i) {
    const std::string word = argv[i];
    std::uint32_t& field = message.data.data32[i - 3];
    if (word.rfind("now+", 0) == 0) {
      field = serverTime(root) + static_cast<std::uint32_t>(std::strtoul(word.c_str() + 4, nullptr, 0));
    } else if (!word.empty() && std::isdigit(static_cast<unsigned char>(word[0]))) {
      field = static_cast<std::uint32_t>(std::strtoul(word.c_str(), nullptr, 0));
    } else {
      field = intern(word);
    }
  }
  const std::uint32_t mask =
      toRoot ? XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY
             : XCB_EVENT_MASK_NO_EVENT;
  xcb_generic_error_t* error =
      xcb_request_check(connection, xcb_send_event_checked(connection, 0, window, mask,
                                                           reinterpret_cast<const char*>(&message)));
  if (error) {
    std::fprintf(stderr, "the message was not sent: error %d\n", error->error_code);
    std::free(error);
    return 1;
  }
  xcb_disconnect(connection);
  return 0;
}
