// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// The GUI tests drive the real windows on a real X server (Xvfb in CI).
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#ifdef TAVIMO_WITH_XCB
#include <xcb/xcb.h>
#endif

#include "tavimo/extended.h"

namespace {

// CTest counts a test that exits with this code as skipped.
constexpr int kSkipped = 77;

// Why the X display that the xcb platform would use cannot be opened, or
// nothing when it can. Checked before QApplication, which would abort.
std::string XDisplayProblem() {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') return "DISPLAY is not set";
#ifdef TAVIMO_WITH_XCB
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  const bool failed = xcb_connection_has_error(connection) != 0;
  xcb_disconnect(connection);
  if (failed) return "the X display \"" + std::string(display) + "\" cannot be opened";
#endif
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  tavimo::ApplyFloatingPointSetting();
  testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();  // listing needs no display
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (platform == nullptr || std::string_view(platform).starts_with("xcb")) {
    if (const std::string problem = XDisplayProblem(); !problem.empty()) {
      std::fprintf(stderr, "Skipped: the window tests need an X display, and %s (run them under xvfb-run).\n",
                   problem.c_str());
      return kSkipped;
    }
  }
  QApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
