// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// The GUI tests drive the real windows on a real X server (Xvfb in CI).
#include <gtest/gtest.h>

#include <QApplication>

#include "tavimo/extended.h"

int main(int argc, char** argv) {
  tavimo::ApplyFloatingPointSetting();
  testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();  // listing needs no display
  QApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
