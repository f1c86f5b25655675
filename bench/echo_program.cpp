// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// The keystroke yardstick as a program of its own, for the benchmark that
// types into it through the X server (key_to_pixels.cpp): the echo window
// beside the program's place, with the focus in the field at the mil field's place.
#include <QApplication>

#include "echo_window.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  EchoWindow window;
  window.move(780, 214);  // beside the program, which stands at 306, 214
  window.show();
  window.activateWindow();
  window.fields[3]->setFocus();
  return QApplication::exec();
}
