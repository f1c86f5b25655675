// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// Tavimo: converts a length between inch, millimetre, mil and micrometre.
#include <QApplication>

#include "display_start.h"
#include "startup.h"
#include "tavimo/extended.h"

int main(int argc, char* argv[]) {
  tavimo::ApplyFloatingPointSetting();
  DisplayStart display;
  if (!display.ready()) return 1;
  QApplication application(argc, argv);
  display.applicationCreated();
  Startup startup;
  display.windowsCreated();
  return QApplication::exec();
}
