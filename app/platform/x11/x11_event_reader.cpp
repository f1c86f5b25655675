// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include "x11_event_reader.h"

#include <dlfcn.h>
#include <xcb/xcb.h>

#include <array>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace x11 {

namespace {

// libxcb's own functions, which the program's definitions below call.
struct Libxcb {
  using Read = xcb_generic_event_t* (*)(xcb_connection_t*);
  using Send = xcb_void_cookie_t (*)(xcb_connection_t*, std::uint8_t, xcb_window_t, std::uint32_t, const char*);
  using Disconnect = void (*)(xcb_connection_t*);
  Read waitForEvent, pollForEvent, pollForQueuedEvent;
  Send sendEvent;
  Disconnect disconnect;

  static const Libxcb& Get() {
    static const Libxcb functions{
        reinterpret_cast<Read>(dlsym(RTLD_NEXT, "xcb_wait_for_event")),
        reinterpret_cast<Read>(dlsym(RTLD_NEXT, "xcb_poll_for_event")),
        reinterpret_cast<Read>(dlsym(RTLD_NEXT, "xcb_poll_for_queued_event")),
        reinterpret_cast<Send>(dlsym(RTLD_NEXT, "xcb_send_event")),
        reinterpret_cast<Disconnect>(dlsym(RTLD_NEXT, "xcb_disconnect")),
    };
    return functions;
  }
};

struct Names {
  xcb_atom_t close = XCB_NONE, xembed = XCB_NONE, protocols = XCB_NONE, takeFocus = XCB_NONE;
};

// What is known of one connection's event stream.
struct Stream {
  bool namesKnown = false;
  Names names;
  int xinputOpcode = -1;  // -1: not asked yet; 0: the server has none
  bool serverTimeKnown = false;
  std::uint32_t serverTime = 0;  // the latest time the server stamped on an event
  xcb_window_t ownCloseWindow = XCB_NONE;
  xcb_generic_event_t* next = nullptr;  // read early, after a key release; already screened
};

std::mutex streamsMutex;
std::map<xcb_connection_t*, Stream>& Streams() {
  static std::map<xcb_connection_t*, Stream> streams;
  return streams;
}

// Runs use on the connection's stream, the streams locked.
template <typename Use>
auto WithStream(xcb_connection_t* connection, Use&& use) {
  const std::lock_guard lock(streamsMutex);
  return use(Streams()[connection]);
}

// X times are milliseconds that wrap around.
bool Later(std::uint32_t time, std::uint32_t than) { return static_cast<std::int32_t>(time - than) > 0; }

// The atoms of the messages looked at, asked once; Qt interned them all at
// its start. Asked without the lock held: a round trip.
Names NamesOf(xcb_connection_t* connection) {
  const auto known = WithStream(connection, [](Stream& stream) { return std::pair{stream.namesKnown, stream.names}; });
  if (known.first) return known.second;
  const char* wanted[] = {"_QT_CLOSE_CONNECTION", "_XEMBED", "WM_PROTOCOLS", "WM_TAKE_FOCUS"};
  xcb_intern_atom_cookie_t cookies[4];
  for (int i = 0; i < 4; ++i) {
    cookies[i] = xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(std::strlen(wanted[i])), wanted[i]);
  }
  xcb_atom_t atoms[4];
  bool all = true;
  for (int i = 0; i < 4; ++i) {
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookies[i], nullptr), &std::free);
    atoms[i] = reply ? reply->atom : xcb_atom_t{XCB_NONE};
    all = all && reply;
  }
  const Names names{atoms[0], atoms[1], atoms[2], atoms[3]};
  WithStream(connection, [&](Stream& stream) {
    stream.names = names;
    stream.namesKnown = all;  // asked again after a failed round trip
  });
  return names;
}

int XinputOpcodeOf(xcb_connection_t* connection) {
  const int known = WithStream(connection, [](Stream& stream) { return stream.xinputOpcode; });
  if (known >= 0) return known;
  const char name[] = "XInputExtension";
  const std::unique_ptr<xcb_query_extension_reply_t, decltype(&std::free)> reply(
      xcb_query_extension_reply(connection, xcb_query_extension(connection, sizeof name - 1, name), nullptr),
      &std::free);
  const int opcode = reply && reply->present ? reply->major_opcode : 0;
  WithStream(connection, [&](Stream& stream) { stream.xinputOpcode = opcode; });
  return opcode;
}

std::uint32_t* TimeAt(xcb_generic_event_t* event, std::size_t offset) {
  return reinterpret_cast<std::uint32_t*>(reinterpret_cast<char*>(event) + offset);
}

// A time the server stamped: the clock has reached it.
void NoteServerTime(xcb_connection_t* connection, std::uint32_t time) {
  WithStream(connection, [&](Stream& stream) {
    if (!stream.serverTimeKnown || Later(time, stream.serverTime)) stream.serverTime = time;
    stream.serverTimeKnown = true;
  });
}

// A time another client wrote: never later than the server's own.
void CutToServerTime(xcb_connection_t* connection, std::uint32_t* time) {
  WithStream(connection, [&](Stream& stream) {
    if (*time == XCB_CURRENT_TIME) return;
    if (!stream.serverTimeKnown) {
      *time = XCB_CURRENT_TIME;  // Qt keeps its clock for this one
    } else if (Later(*time, stream.serverTime)) {
      *time = stream.serverTime;
    }
  });
}

// The sizes the server last gave the program's windows, and how often it
// changed them.
struct Resizes {
  std::uint16_t width = 0, height = 0;
  std::uint32_t count = 0;
};
std::mutex resizesMutex;
std::map<xcb_window_t, Resizes> resizes;

void NoteServerConfigure(const xcb_configure_notify_event_t& notify) {
  if (notify.event != notify.window) return;  // a child's, seen by its parent
  const std::lock_guard lock(resizesMutex);
  Resizes& window = resizes[notify.window];
  if (window.width == notify.width && window.height == notify.height) return;
  window = {notify.width, notify.height, window.count + 1};
}

void ForgetWindow(xcb_window_t window) {
  const std::lock_guard lock(resizesMutex);
  resizes.erase(window);
}

// Looks at an event before Qt does; false when it must not reach Qt.
bool Screen(xcb_connection_t* connection, xcb_generic_event_t* event) {
  const std::uint8_t type = event->response_type & 0x7F;
  const bool sent = event->response_type & 0x80;
  switch (type) {
    case XCB_KEY_PRESS:
    case XCB_KEY_RELEASE:
    case XCB_BUTTON_PRESS:
    case XCB_BUTTON_RELEASE:
    case XCB_MOTION_NOTIFY:
    case XCB_ENTER_NOTIFY:
    case XCB_LEAVE_NOTIFY:
    case XCB_SELECTION_CLEAR: {
      auto* time = TimeAt(event, offsetof(xcb_key_press_event_t, time));
      sent ? CutToServerTime(connection, time) : NoteServerTime(connection, *time);
      return true;
    }
    case XCB_PROPERTY_NOTIFY: {
      auto* time = TimeAt(event, offsetof(xcb_property_notify_event_t, time));
      sent ? CutToServerTime(connection, time) : NoteServerTime(connection, *time);
      return true;
    }
    case XCB_CONFIGURE_NOTIFY:
      if (!sent) NoteServerConfigure(*reinterpret_cast<const xcb_configure_notify_event_t*>(event));
      return true;
    case XCB_DESTROY_NOTIFY: {
      const auto* destroy = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
      if (!sent && destroy->event == destroy->window) ForgetWindow(destroy->window);
      return true;
    }
    case XCB_SELECTION_REQUEST:  // the requestor's time, whatever it wrote
    case XCB_SELECTION_NOTIFY:   // the owner's answer, or the requestor's time
      CutToServerTime(connection, TimeAt(event, offsetof(xcb_selection_request_event_t, time)));
      return true;
    case XCB_CLIENT_MESSAGE: {
      auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
      const Names names = NamesOf(connection);
      if (names.close != XCB_NONE && message->type == names.close) {
        return WithStream(connection, [&](Stream& stream) {
          return stream.ownCloseWindow != XCB_NONE && message->window == stream.ownCloseWindow;
        });
      }
      if (message->format != 32) return true;
      if (message->type == names.xembed) CutToServerTime(connection, &message->data.data32[0]);
      if (message->type == names.protocols && message->data.data32[0] == names.takeFocus) {
        CutToServerTime(connection, &message->data.data32[1]);
      }
      return true;
    }
    case XCB_GE_GENERIC: {
      // XInput 2's events, which the server alone makes, carry its time
      // after the event's type and device.
      const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
      if (generic->extension == XinputOpcodeOf(connection)) NoteServerTime(connection, *TimeAt(event, 12));
      return true;
    }
    default: return true;
  }
}

// The verdicts on the latest key releases.
struct Verdict {
  std::uint32_t keycode = 0, time = 0;
  bool repeats = false;
};
std::mutex verdictsMutex;
std::array<Verdict, 64> verdicts;
std::size_t nextVerdict = 0;

void Judge(xcb_connection_t* connection, const xcb_key_release_event_t& release) {
  const Libxcb& libxcb = Libxcb::Get();
  xcb_generic_event_t* after = nullptr;
  bool asked = false;
  for (;;) {
    after = libxcb.pollForQueuedEvent(connection);
    if (!after) after = libxcb.pollForEvent(connection);
    if (!after && !asked) {
      // The server makes a repeat's press with its release, before it
      // handles another request: both have come once a request made now
      // is answered.
      std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
      asked = true;
      continue;
    }
    if (!after || Screen(connection, after)) break;
    std::free(after);
  }
  WithStream(connection, [&](Stream& stream) { stream.next = after; });
  const auto* press = reinterpret_cast<const xcb_key_press_event_t*>(after);
  const bool repeats = press && press->response_type == XCB_KEY_PRESS && press->detail == release.detail &&
                       press->time == release.time;
  const std::lock_guard lock(verdictsMutex);
  verdicts[nextVerdict] = {release.detail, release.time, repeats};
  nextVerdict = (nextVerdict + 1) % verdicts.size();
}

xcb_generic_event_t* Next(xcb_connection_t* connection, Libxcb::Read read) {
  for (;;) {
    xcb_generic_event_t* event = WithStream(connection, [](Stream& stream) {
      return std::exchange(stream.next, nullptr);
    });
    const bool screened = event != nullptr;
    if (!event) event = read(connection);
    if (!event) return nullptr;
    if (!screened && !Screen(connection, event)) {
      std::free(event);
      continue;
    }
    if (event->response_type == XCB_KEY_RELEASE) Judge(connection, *reinterpret_cast<xcb_key_release_event_t*>(event));
    return event;
  }
}

}  // namespace

bool ReleaseRepeats(std::uint32_t keycode, std::uint32_t time) {
  const std::lock_guard lock(verdictsMutex);
  for (const Verdict& verdict : verdicts) {
    if (verdict.keycode == keycode && verdict.time == time && keycode != 0) return verdict.repeats;
  }
  return false;
}

std::uint32_t ServerResizes(std::uint32_t window) {
  const std::lock_guard lock(resizesMutex);
  const auto found = resizes.find(window);
  return found == resizes.end() ? 0 : found->second.count;
}

}  // namespace x11

// The program's definitions, found before libxcb's by every library that
// reads events (Qt's reader thread among them).
extern "C" {

xcb_generic_event_t* xcb_wait_for_event(xcb_connection_t* connection) {
  return x11::Next(connection, x11::Libxcb::Get().waitForEvent);
}

xcb_generic_event_t* xcb_poll_for_event(xcb_connection_t* connection) {
  return x11::Next(connection, x11::Libxcb::Get().pollForEvent);
}

xcb_generic_event_t* xcb_poll_for_queued_event(xcb_connection_t* connection) {
  return x11::Next(connection, x11::Libxcb::Get().pollForQueuedEvent);
}

// Notes the window of the program's own _QT_CLOSE_CONNECTION message.
xcb_void_cookie_t xcb_send_event(xcb_connection_t* connection, std::uint8_t propagate, xcb_window_t destination,
                                 std::uint32_t eventMask, const char* event) {
  const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
  if ((message->response_type & 0x7F) == XCB_CLIENT_MESSAGE) {
    const xcb_atom_t close = x11::NamesOf(connection).close;
    if (close != XCB_NONE && message->type == close) {
      x11::WithStream(connection, [&](x11::Stream& stream) { stream.ownCloseWindow = message->window; });
    }
  }
  return x11::Libxcb::Get().sendEvent(connection, propagate, destination, eventMask, event);
}

void xcb_disconnect(xcb_connection_t* connection) {
  {
    const std::lock_guard lock(x11::streamsMutex);
    const auto stream = x11::Streams().find(connection);
    if (stream != x11::Streams().end()) {
      std::free(stream->second.next);
      x11::Streams().erase(stream);
    }
  }
  x11::Libxcb::Get().disconnect(connection);
}

}  // extern "C"
