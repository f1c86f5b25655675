// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include "x11_window.h"

#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "x11_connection.h"

namespace x11 {

namespace {

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_window_t windowOf(QWidget* window) { return static_cast<xcb_window_t>(window->winId()); }

}  // namespace

void WriteMotifHints(QWidget* window, std::uint32_t functions, std::uint32_t decorations) {
  xcb_connection_t* connection = QtConnection();
  if (!connection || !window->windowHandle()) return;
  const xcb_atom_t hintsAtom = QtAtoms()("_MOTIF_WM_HINTS");
  if (hintsAtom == XCB_ATOM_NONE) return;
  constexpr std::uint32_t kHasFunctions = 1, kHasDecorations = 2;
  // flags, functions, decorations, input mode, status
  const std::uint32_t hints[5] = {kHasFunctions | kHasDecorations, functions, decorations, 0, 0};
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, windowOf(window), hintsAtom, hintsAtom, 32, 5, hints);
  xcb_flush(connection);
}

void SkipTaskBarAndPager(QWidget* window, bool mapped) {
  xcb_connection_t* connection = QtConnection();
  if (!connection) return;
  Atoms& atoms = QtAtoms();
  const xcb_atom_t state = atoms("_NET_WM_STATE");
  const xcb_atom_t wanted[] = {atoms("_NET_WM_STATE_SKIP_TASKBAR"), atoms("_NET_WM_STATE_SKIP_PAGER")};
  const xcb_window_t id = windowOf(window);
  if (!mapped) {
    const Reply<xcb_get_property_reply_t> current(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, id, state, XCB_ATOM_ATOM, 0, 64), nullptr),
        &std::free);
    const auto* atomsSet = current ? static_cast<const xcb_atom_t*>(xcb_get_property_value(current.get())) : nullptr;
    const int count = current ? xcb_get_property_value_length(current.get()) / 4 : 0;
    for (const xcb_atom_t add : wanted) {
      if (std::find(atomsSet, atomsSet + count, add) == atomsSet + count) {
        xcb_change_property(connection, XCB_PROP_MODE_APPEND, id, state, XCB_ATOM_ATOM, 32, 1, &add);
      }
    }
  } else {
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = id;
    request.type = state;
    request.data.data32[0] = 1;  // add
    request.data.data32[1] = wanted[0];
    request.data.data32[2] = wanted[1];
    request.data.data32[3] = 1;  // from an application
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&request));
  }
  xcb_flush(connection);
}

void WriteIconName(QWidget* window, const QString& text) {
  xcb_connection_t* connection = QtConnection();
  if (!connection || !window->testAttribute(Qt::WA_WState_Created)) return;  // written when it is made
  // A text property of type STRING holds Latin-1.
  const QByteArray latin1 = text.toLatin1();
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, windowOf(window), XCB_ATOM_WM_ICON_NAME, XCB_ATOM_STRING, 8,
                      static_cast<std::uint32_t>(latin1.size()), latin1.constData());
  xcb_flush(connection);
}

bool KeyIsDown(quint32 keycode) {
  xcb_connection_t* connection = QtConnection();
  if (!connection || keycode == 0 || keycode > 255) return false;  // synthetic, or not an X key code
  const Reply<xcb_query_keymap_reply_t> keymap(xcb_query_keymap_reply(connection, xcb_query_keymap(connection), nullptr),
                                               &std::free);
  return keymap && (keymap->keys[keycode / 8] >> (keycode % 8) & 1);
}

}  // namespace x11
