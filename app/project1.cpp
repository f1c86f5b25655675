// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// Tavimo: converts a length between inch, millimetre, mil and micrometre.
#include <QApplication>

#include "tavimo/extended.h"
#include "display_choice.h"
#include "startup.h"

int main(int argc, char* argv[]) {
  tavimo::ApplyFloatingPointSetting();
  if (!PrepareDisplay()) return 1;
  QApplication application(argc, argv);
  Startup startup;
  return QApplication::exec();
}
