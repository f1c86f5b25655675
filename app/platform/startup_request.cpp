// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include "startup_request.h"

#include "windows/windows_frame.h"

namespace platform {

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

StartupShow StartupShowRequest() { return StartupShowForCommand(windows::StartupShowCommand()); }

}  // namespace platform
