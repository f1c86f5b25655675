// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// The program's start-up as its entry runs it, with a probe for the moment
// the main window's first paint is on the screen.
#include <QApplication>

#include "display_start.h"
#include "startup.h"
#include "startup_probe.h"
#include "tavimo/extended.h"

int main(int argc, char* argv[]) {
  tavimo::ApplyFloatingPointSetting();
  DisplayStart display;
  if (!display.ready()) return 1;
  QApplication application(argc, argv);
  display.applicationCreated();
  PaintedProbe probe;
  application.installEventFilter(&probe);
  Startup startup;
  display.windowsCreated();
  return QApplication::exec();
}
