// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// The yardstick for start-up: a Qt Widgets program with one window of the
// program's client size that shows one label, which costs the font set-up
// that any window with text pays; with --empty the window has no label.
#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstring>

#include "startup_probe.h"

int main(int argc, char* argv[]) {
  const bool empty = argc > 1 && std::strcmp(argv[1], "--empty") == 0;
  QApplication application(argc, argv);
  PaintedProbe probe;
  application.installEventFilter(&probe);
  QWidget window;
  window.resize(417, 175);
  if (!empty) new QLabel(QStringLiteral("Tavimo"), &window);
  window.show();
  return QApplication::exec();
}
