// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include "startup_show.h"

#include <QWidget>

namespace {

// The show commands of winuser.h, which this file must not need.
enum : int {
  kShowMinimized = 2,       // SW_SHOWMINIMIZED
  kShowMaximized = 3,       // SW_SHOWMAXIMIZED, SW_MAXIMIZE
  kMinimize = 6,            // SW_MINIMIZE
  kShowMinNoActive = 7,     // SW_SHOWMINNOACTIVE
  kForceMinimize = 11,      // SW_FORCEMINIMIZE
};

}  // namespace

StartupShow StartupShowForCommand(int showCommand) {
  switch (showCommand) {
    case kShowMaximized:
      return StartupShow::Maximized;
    case kShowMinimized:
    case kMinimize:
    case kShowMinNoActive:
    case kForceMinimize:
      return StartupShow::MinimizedInactive;
    default:
      return StartupShow::Normal;
  }
}

void ShowMainWindow(QWidget* window, StartupShow request) {
  switch (request) {
    case StartupShow::Normal:
      window->show();
      break;
    case StartupShow::Maximized:
      window->showMaximized();
      break;
    case StartupShow::MinimizedInactive:
      // Shown minimised from the start, which Qt's windows plug-in does with
      // SW_SHOWMINNOACTIVE; the window becomes active when the user restores
      // it. (Qt::WA_ShowWithoutActivating would turn that into a normal show.)
      window->showMinimized();
      return;
  }
  window->activateWindow();  // a window manager would; without one the keys would go nowhere
}
