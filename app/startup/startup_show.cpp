// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include "startup_show.h"

#include <QWidget>

using platform::StartupShow;

void ShowMainWindow(QWidget* window, StartupShow request) {
  switch (request) {
    case StartupShow::Normal:
      window->show();
      break;
    case StartupShow::Maximized:
      window->showMaximized();
      break;
    case StartupShow::MinimizedInactive:
      // Shown minimised from the start, without activation; the window
      // becomes active when the user restores it. (Qt::WA_ShowWithoutActivating would turn that into a normal show.)
      window->showMinimized();
      return;
  }
  window->activateWindow();  // a window manager would; without one the keys would go nowhere
}
