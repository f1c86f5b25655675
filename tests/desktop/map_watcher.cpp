// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// Watches, through the X RECORD extension, the requests by which clients
// set window properties and map their windows, and prints one line for each
// window that its own client maps:
//
//   map 0x1a00007 name=Info state=_NET_WM_STATE_SKIP_PAGER,_NET_WM_STATE_SKIP_TASKBAR
//
// The state is the window's _NET_WM_STATE as the requests before the map
// left it: what a window manager sees when the map reaches it. Requests are
// recorded in the order the server runs them, so this holds under any window
// manager, with no race against it. Prints "ready" once recording runs.
#include <xcb/record.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

xcb_connection_t* control;

xcb_atom_t internAtom(const char* name) {
  auto* reply =
      xcb_intern_atom_reply(control, xcb_intern_atom(control, 0, static_cast<uint16_t>(strlen(name)), name), nullptr);
  const xcb_atom_t atom = reply ? reply->atom : XCB_ATOM_NONE;
  free(reply);
  return atom;
}

std::string atomName(xcb_atom_t atom) {
  auto* reply = xcb_get_atom_name_reply(control, xcb_get_atom_name(control, atom), nullptr);
  std::string name = reply ? std::string(xcb_get_atom_name_name(reply), xcb_get_atom_name_name_length(reply)) : "?";
  free(reply);
  return name;
}

struct Window {
  std::string name;
  std::vector<xcb_atom_t> state;
};

std::map<xcb_window_t, Window> windows;
xcb_atom_t netWmState, wmName, netWmName;
uint32_t idMask;

uint32_t word(const uint8_t* p) {
  uint32_t w;
  memcpy(&w, p, 4);
  return w;
}

// One request as the client sent it; base is the client's resource-id base.
void request(const uint8_t* r, size_t length, uint32_t base) {
  const uint8_t opcode = r[0];
  // With BIG-REQUESTS a zero length is followed by the real one.
  const uint8_t* body = r + 4;
  if (length >= 8 && r[2] == 0 && r[3] == 0) body = r + 8;
  if (opcode == XCB_MAP_WINDOW) {
    const xcb_window_t id = word(body);
    if ((id & ~idMask) != base) return;  // a window manager mapping a client's window
    Window& w = windows[id];
    std::set<std::string> names;
    for (xcb_atom_t atom : w.state) names.insert(atomName(atom));
    std::string state;
    for (const std::string& name : names) state += (state.empty() ? "" : ",") + name;
    printf("map 0x%x name=%s state=%s\n", id, w.name.c_str(), state.c_str());
    fflush(stdout);
  } else if (opcode == XCB_CHANGE_PROPERTY) {
    const uint8_t mode = r[1];
    const xcb_window_t id = word(body);
    const xcb_atom_t property = word(body + 4);
    const uint8_t format = body[12];
    const uint32_t count = word(body + 16);
    const uint8_t* data = body + 20;
    Window& w = windows[id];
    if (property == netWmState && format == 32) {
      if (mode == XCB_PROP_MODE_REPLACE) w.state.clear();
      for (uint32_t i = 0; i < count; ++i) w.state.push_back(word(data + 4 * i));
    } else if ((property == wmName || property == netWmName) && format == 8) {
      w.name.assign(reinterpret_cast<const char*>(data), count);
    }
  } else if (opcode == XCB_DELETE_PROPERTY) {
    if (word(body + 4) == netWmState) windows[word(body)].state.clear();
  }
}

}  // namespace

int main() {
  control = xcb_connect(nullptr, nullptr);
  xcb_connection_t* data = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(control) || xcb_connection_has_error(data)) {
    fprintf(stderr, "map_watcher: cannot open the display\n");
    return 1;
  }
  idMask = xcb_get_setup(control)->resource_id_mask;
  netWmState = internAtom("_NET_WM_STATE");
  wmName = XCB_ATOM_WM_NAME;
  netWmName = internAtom("_NET_WM_NAME");

  const xcb_record_context_t context = xcb_generate_id(control);
  xcb_record_range_t range{};
  range.core_requests.first = XCB_MAP_WINDOW;
  range.core_requests.last = XCB_DELETE_PROPERTY;
  const xcb_record_client_spec_t clients = XCB_RECORD_CS_ALL_CLIENTS;
  if (xcb_generic_error_t* error =
          xcb_request_check(control, xcb_record_create_context_checked(control, context, 0, 1, 1, &clients, &range))) {
    fprintf(stderr, "map_watcher: no RECORD extension (error %d)\n", error->error_code);
    return 1;
  }
  const xcb_record_enable_context_cookie_t cookie = xcb_record_enable_context(data, context);
  while (auto* reply = xcb_record_enable_context_reply(data, cookie, nullptr)) {
    const uint8_t* p = xcb_record_enable_context_data(reply);
    const size_t length = xcb_record_enable_context_data_length(reply);
    if (reply->category == 4) {  // start of data
      printf("ready\n");
      fflush(stdout);
    } else if (reply->category == 1 && !reply->client_swapped) {  // from a client
      for (size_t at = 0; at + 4 <= length;) {
        size_t units = p[at + 2] | p[at + 3] << 8;
        if (units == 0 && at + 8 <= length) units = word(p + at + 4);
        const size_t bytes = std::max<size_t>(units * 4, 4);
        request(p + at, std::min(bytes, length - at), reply->xid_base);
        at += bytes;
      }
    }
    free(reply);
  }
  return 0;
}
