// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// How start-up creates a window held in a module variable (Form1,
// AboutBox): the variable refers to the window before its constructor runs,
// so that code the constructor calls may use it, and is empty again if the
// constructor fails.
#pragma once

#include <new>
#include <utility>

template <typename Window, typename... Arguments>
Window* CreateForm(Window*& variable, Arguments&&... arguments) {
  void* storage = ::operator new(sizeof(Window));
  variable = static_cast<Window*>(storage);
  try {
    return new (storage) Window(std::forward<Arguments>(arguments)...);
  } catch (...) {
    variable = nullptr;
    ::operator delete(storage);
    throw;
  }
}
