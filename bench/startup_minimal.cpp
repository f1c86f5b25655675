// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// The yardstick for start-up: a Qt Widgets program with one empty window;
// with --label the window shows one line of text, which costs the font set-up.
#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstring>

#include "startup_probe.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  FirstPaintProbe probe;
  application.installEventFilter(&probe);
  QWidget window;
  window.resize(417, 175);
  if (argc > 1 && std::strcmp(argv[1], "--label") == 0) new QLabel(QStringLiteral("Tavimo"), &window);
  window.show();
  return QApplication::exec();
}
