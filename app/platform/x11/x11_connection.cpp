// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include "x11_connection.h"

#include <QGuiApplication>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace x11 {

// Finds Qt's xcb connection and keeps a cache of its atoms: a lookup reads the map first and sends
// an unknown name through intern, which fills it.
xcb_connection_t* QtConnection() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

bool Atoms::intern(std::initializer_list<const char*> names) {
  std::vector<xcb_intern_atom_cookie_t> cookies;
  // All requests go out before the first reply is awaited, so three names cost one wait, not
  // three.
  for (const char* name : names) {
    cookies.push_back(xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name));
  }
  bool all = true;
  auto cookie = cookies.begin();
  for (const char* name : names) {
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection_, *cookie++, nullptr), &std::free);
    if (reply) {
      atoms_[name] = reply->atom;
    } else {
      // One missing reply makes the result false, yet atoms that did arrive stay cached; the
      // failed name is left out, so a later lookup asks again.
      all = false;
    }
  }
  return all;
}

xcb_atom_t Atoms::operator()(const char* name) {
  const auto known = atoms_.find(name);
  if (known != atoms_.end()) return known->second;
  return intern({name}) ? atoms_[name] : xcb_atom_t{XCB_ATOM_NONE};
}

Atoms& QtAtoms() {
  // One connection for the program's whole run; a test program that ends
  // its application object and makes another gets a new one.
  static xcb_connection_t* connection = nullptr;
  static std::unique_ptr<Atoms> atoms;
  if (!atoms || connection != QtConnection()) {
    connection = QtConnection();
    // Replacing the object drops the old connection's atoms and ends references returned earlier.
    atoms = std::make_unique<Atoms>(connection);
  }
  return *atoms;
}

}  // namespace x11
