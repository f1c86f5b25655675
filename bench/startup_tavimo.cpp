// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// The program's start-up as its entry runs it, with a probe for the moment
// the main window's first paint is on the screen.
#include <QApplication>

#include "startup.h"
#include "startup_probe.h"

int main(int argc, char* argv[]) {
  PaintedProbe probe;
  return RunProgram(argc, argv, {[&probe] {
                                   qApp->installEventFilter(&probe);
                                   return 0;
                                 },
                                 {}});
}
