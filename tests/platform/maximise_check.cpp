// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// Asks the compositor to maximise the main window, as a window frame's
// maximise box does, then to make it full screen; the program must go on
// with the window back in its normal state and size. Exit status 0 when it
// did; the first argument names the platform expected.
#include <QApplication>
#include <QTimer>
#include <QWindow>
#include <cstdio>

#include "expected_platform.h"
#include "startup.h"
#include "unit1.h"

int main(int argc, char* argv[]) {
  const char* expected = argc > 1 ? argv[1] : nullptr;
  QSize designed;
  bool normal = false;
  const auto check = [&](const char* what) {
    const bool ok = Form1->windowState() == Qt::WindowNoState && Form1->size() == designed &&
                    Form1->windowHandle()->width() == designed.width();
    if (!ok) {
      std::fprintf(stderr, "after %s: state %d, size %dx%d, native width %d\n", what, int(Form1->windowState()),
                   Form1->width(), Form1->height(), Form1->windowHandle()->width());
    }
    return ok;
  };
  const int status = RunProgram(argc, argv, {[expected] { return OnExpectedPlatform(expected); }, [&] {
    designed = Form1->size();
    QTimer::singleShot(500, [&] {
      Form1->windowHandle()->showMaximized();
      QTimer::singleShot(1000, [&] {
        normal = check("maximising");
        Form1->windowHandle()->showFullScreen();
        QTimer::singleShot(1000, [&] {
          normal = check("full screen") && normal;
          Form1->Beenden1->trigger();
        });
      });
    });
  }});
  return status == 0 && normal ? 0 : 1;
}
