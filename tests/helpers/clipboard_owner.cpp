// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// Takes the CLIPBOARD selection and answers requests for it as a slow, hung
// or broken program does:
//
//   clipboard_owner [never]          never answers
//   clipboard_owner text TEXT        answers at once (TARGETS: UTF8_STRING,
//                                    text/plain;charset=utf-8, STRING, TEXT)
//   clipboard_owner slow MS TEXT     answers every request after MS ms
//   clipboard_owner targets-only     answers TARGETS, never the text
//   clipboard_owner picture          offers only image/png
//   clipboard_owner incr-stall TEXT  starts an incremental transfer, sends
//                                    four bytes of TEXT, then nothing more
//   clipboard_owner refuse MS        answers TARGETS, refuses the text after MS ms
//   clipboard_owner wrong-type TEXT  the text followed by binary bytes, as INTEGER
//   clipboard_owner wrong-format TEXT  the text as UTF8_STRING of format 16
//   clipboard_owner nul TEXT         UTF8_STRING of format 8 with NULs in it
//   clipboard_owner large-incr MB    MB megabytes of digits, incrementally,
//                                    in pieces of 64 KiB
//   clipboard_owner many-targets N TEXT  N formats in TARGETS, UTF8_STRING
//                                    last; the text at once
//
// Prints "ready" once it owns the selection, then "request TARGET" for every
// request it gets and "sent N" when an incremental transfer has sent N bytes
// and ended; runs until it loses the selection, the X server goes away or
// the process is killed.
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

xcb_connection_t* connection;

xcb_atom_t intern(const char* name) {
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
  const xcb_atom_t atom = reply ? reply->atom : XCB_NONE;
  std::free(reply);
  return atom;
}

std::string nameOf(xcb_atom_t atom) {
  xcb_get_atom_name_reply_t* reply = xcb_get_atom_name_reply(connection, xcb_get_atom_name(connection, atom), nullptr);
  std::string name = reply ? std::string(xcb_get_atom_name_name(reply), xcb_get_atom_name_name_length(reply)) : "?";
  std::free(reply);
  return name;
}

void notify(const xcb_selection_request_event_t& request, xcb_atom_t property) {
  xcb_selection_notify_event_t event{};
  event.response_type = XCB_SELECTION_NOTIFY;
  event.time = request.time;
  event.requestor = request.requestor;
  event.selection = request.selection;
  event.target = request.target;
  event.property = property;
  xcb_send_event(connection, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
  xcb_flush(connection);
}

void answer(const xcb_selection_request_event_t& request, xcb_atom_t type, int format, const void* data,
            std::size_t units) {
  const xcb_atom_t property = request.property != XCB_NONE ? request.property : request.target;
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, property, type, format, units, data);
  notify(request, property);
}

// An incremental transfer under way: the next piece goes when the requestor
// has deleted the last one.
struct Incremental {
  bool active = false;
  xcb_window_t requestor = 0;
  xcb_atom_t property = 0, type = 0;
  std::string data;
  std::size_t sent = 0, piece = 0;
  bool stall = false;
};

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "never";
  const char* argument = argc > 2 ? argv[2] : "";
  const bool textThird = mode == "slow" || mode == "many-targets";
  const char* text = textThird ? (argc > 3 ? argv[3] : "") : argument;
  const int delayMs = mode == "slow" || mode == "refuse" ? std::atoi(argument) : 0;

  connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) {
    std::fprintf(stderr, "no X display\n");
    return 1;
  }
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  const xcb_window_t window = xcb_generate_id(connection);
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
  const xcb_atom_t clipboard = intern("CLIPBOARD"), targets = intern("TARGETS"), utf8 = intern("UTF8_STRING"),
                   incr = intern("INCR"), png = intern("image/png"),
                   plainUtf8 = intern("text/plain;charset=utf-8"), textAtom = intern("TEXT");

  xcb_set_selection_owner(connection, window, clipboard, XCB_CURRENT_TIME);
  xcb_get_selection_owner_reply_t* owner =
      xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, clipboard), nullptr);
  const bool owns = owner && owner->owner == window;
  std::free(owner);
  if (!owns) {
    std::fprintf(stderr, "could not take the clipboard\n");
    return 1;
  }
  std::puts("ready");
  std::fflush(stdout);

  Incremental incremental;
  while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
    const int type = event->response_type & 0x7F;
    if (type == XCB_SELECTION_CLEAR) break;
    if (type == XCB_PROPERTY_NOTIFY && incremental.active) {
      const auto* change = reinterpret_cast<xcb_property_notify_event_t*>(event);
      if (change->window == incremental.requestor && change->atom == incremental.property &&
          change->state == XCB_PROPERTY_DELETE) {
        if (incremental.stall && incremental.sent > 0) {
          incremental.active = false;  // stalls: nothing more comes
        } else {
          const std::size_t size = std::min(incremental.piece, incremental.data.size() - incremental.sent);
          xcb_change_property(connection, XCB_PROP_MODE_REPLACE, incremental.requestor, incremental.property,
                              incremental.type, 8, size, incremental.data.data() + incremental.sent);
          xcb_flush(connection);
          if (size == 0) {
            incremental.active = false;
            std::printf("sent %zu\n", incremental.sent);
            std::fflush(stdout);
          }
          incremental.sent += size;
        }
      }
    }
    if (type == 0 && incremental.active) {  // an error: the requestor's window went
      const auto* error = reinterpret_cast<xcb_generic_error_t*>(event);
      if (error->resource_id == incremental.requestor) {
        incremental.active = false;
        std::printf("sent %zu\n", incremental.sent);
        std::fflush(stdout);
      }
    }
    if (type != XCB_SELECTION_REQUEST) {
      std::free(event);
      continue;
    }
    const auto request = *reinterpret_cast<xcb_selection_request_event_t*>(event);
    std::free(event);
    std::printf("request %s\n", nameOf(request.target).c_str());
    std::fflush(stdout);
    if (mode == "never") continue;
    if (mode == "slow") std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    if (request.target == targets && mode == "many-targets") {
      // Formats that are no text (the predefined atoms after STRING, over
      // and over), then the text.
      std::vector<xcb_atom_t> offered(std::max(1, std::atoi(argument)));
      for (std::size_t i = 0; i + 1 < offered.size(); ++i) offered[i] = XCB_ATOM_STRING + 1 + i % 37;
      offered.back() = utf8;
      answer(request, XCB_ATOM_ATOM, 32, offered.data(), offered.size());
      continue;
    }
    if (request.target == targets) {
      const xcb_atom_t offered[] = {targets, mode == "picture" ? png : utf8, plainUtf8, XCB_ATOM_STRING, textAtom};
      answer(request, XCB_ATOM_ATOM, 32, offered, mode == "picture" ? 2 : 5);
      continue;
    }
    if (mode == "refuse") {
      std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
      notify(request, XCB_NONE);
      continue;
    }
    const bool textTarget = request.target == utf8 || request.target == plainUtf8 || request.target == XCB_ATOM_STRING ||
                            request.target == textAtom;
    if (mode == "targets-only" || mode == "picture" || !textTarget) {
      if (mode != "targets-only") notify(request, XCB_NONE);
      continue;
    }
    const std::size_t length = std::strlen(text);
    if (mode == "wrong-type") {
      const std::string binary = std::string(text) + std::string("\xff\xfe\0\0", 4);
      answer(request, XCB_ATOM_INTEGER, 8, binary.data(), binary.size());
    } else if (mode == "wrong-format") {
      const std::string padded = std::string(text) + (length % 2 ? " " : "");
      answer(request, request.target, 16, padded.data(), padded.size() / 2);
    } else if (mode == "nul") {
      const std::string withNul = std::string(text).insert(length / 2, std::string("\0\0", 2));
      answer(request, request.target, 8, withNul.data(), withNul.size());
    } else if (mode == "incr-stall" || mode == "large-incr") {
      incremental = {};
      incremental.active = true;
      incremental.requestor = request.requestor;
      incremental.property = request.property;
      incremental.type = request.target;
      incremental.stall = mode == "incr-stall";
      incremental.piece = incremental.stall ? 4 : 64 * 1024;
      if (incremental.stall) {
        incremental.data = text;
      } else {
        incremental.data.resize(std::size_t(std::atoi(argument)) << 20);
        for (std::size_t i = 0; i < incremental.data.size(); ++i) incremental.data[i] = char('0' + i % 10);
      }
      const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
      xcb_change_window_attributes(connection, request.requestor, XCB_CW_EVENT_MASK, &events);
      const std::uint32_t size = incremental.data.size();
      answer(request, incr, 32, &size, 1);
    } else {
      answer(request, request.target, 8, text, length);
    }
  }
  xcb_disconnect(connection);
  return 0;
}
