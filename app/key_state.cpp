// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include "key_state.h"

#include <QGuiApplication>
#include <QKeyEvent>

#if defined(TAVIMO_WITH_XCB)
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#endif

// Asks the X server for the keyboard's present state, waiting for its reply; without a usable key
// code, connection or reply the key counts as up.
bool KeyStillDown(const QKeyEvent& release) {
#if defined(TAVIMO_WITH_XCB)
  const quint32 keycode = release.nativeScanCode();
  if (keycode == 0 || keycode > 255) return false;  // synthetic, or not an X key code
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->connection()) return false;
  xcb_connection_t* connection = x11->connection();
  const std::unique_ptr<xcb_query_keymap_reply_t, decltype(&std::free)> keymap(
      xcb_query_keymap_reply(connection, xcb_query_keymap(connection), nullptr), &std::free);
  // The keymap is 32 bytes with one bit per key code: code 38 is bit 6 of byte 4. The limit of 255
  // above keeps the index within it.
  return keymap && (keymap->keys[keycode / 8] >> (keycode % 8) & 1);
#else
  (void)release;
  return false;
#endif
}
