// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// The X server as the platform layer reaches it: Qt's own connection where a
// request may wait for Qt's, and the atoms of a connection, each interned
// once.
#pragma once

#include <xcb/xcb.h>

#include <initializer_list>
#include <map>
#include <string>

namespace x11 {

// Qt's connection, or null where the program does not run on X11 (the
// offscreen platform answers the X11 interface without a connection).
xcb_connection_t* QtConnection();

class Atoms {
 public:
  explicit Atoms(xcb_connection_t* connection) : connection_(connection) {}

  // The atom of a name: one round trip the first time, none after.
  xcb_atom_t operator()(const char* name);
  // Interns the names in one round trip; false when the server gave none.
  bool intern(std::initializer_list<const char*> names);

 private:
  xcb_connection_t* connection_;
  std::map<std::string, xcb_atom_t> atoms_;
};

// The atoms of Qt's connection; only while QtConnection() is not null.
Atoms& QtAtoms();

}  // namespace x11
