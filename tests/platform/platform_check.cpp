// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// Opens both windows on the platform that start-up chooses from the
// environment, shows, minimises, restores and hides the About window, and
// ends by "Beenden". Exit status 0 when all went through; the first argument
// names the platform expected.
#include <QApplication>
#include <QTimer>
#include <cstdio>

#include "expected_platform.h"
#include "startup.h"
#include "unit1.h"
#include "unit2.h"

int main(int argc, char* argv[]) {
  const char* expected = argc > 1 ? argv[1] : nullptr;
  bool shown = false;
  const int status = RunProgram(argc, argv, {[expected] { return OnExpectedPlatform(expected); }, [&] {
    QTimer::singleShot(0, [&] {
      Form1->N1->trigger();
      Form1->setWindowState(Qt::WindowMinimized);
      Form1->setWindowState(Qt::WindowNoState);
      AboutBox->OKButton->click();
      Form1->N1->trigger();
      QTimer::singleShot(300, [&] {
        shown = AboutBox->isVisible();
        Form1->Beenden1->trigger();
      });
    });
  }});
  if (!shown) std::fprintf(stderr, "the About window was not shown\n");
  return status == 0 && shown ? 0 : 1;
}
