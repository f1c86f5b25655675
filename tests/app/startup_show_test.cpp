// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include "startup_show.h"

using platform::StartupShow;
using platform::StartupShowForCommand;

namespace {

TEST(StartupShow, FollowsTheWindowsShowCommand) {
  const struct {
    int command;
    StartupShow expected;
  } cases[] = {
      {-1, StartupShow::Normal},            // none given
      {0, StartupShow::Normal},             // SW_HIDE: the program shows its window all the same
      {1, StartupShow::Normal},             // SW_SHOWNORMAL
      {2, StartupShow::MinimizedInactive},  // SW_SHOWMINIMIZED: "start /min" of wine and others
      {3, StartupShow::Maximized},          // SW_SHOWMAXIMIZED: "Run: Maximised", "start /max"
      {4, StartupShow::Normal},             // SW_SHOWNOACTIVATE
      {5, StartupShow::Normal},             // SW_SHOW
      {6, StartupShow::MinimizedInactive},  // SW_MINIMIZE
      {7, StartupShow::MinimizedInactive},  // SW_SHOWMINNOACTIVE: "Run: Minimised", cmd's "start /min"
      {8, StartupShow::Normal},             // SW_SHOWNA
      {9, StartupShow::Normal},             // SW_RESTORE
      {10, StartupShow::Normal},            // SW_SHOWDEFAULT
      {11, StartupShow::MinimizedInactive}, // SW_FORCEMINIMIZE
  };
  for (const auto& c : cases) EXPECT_EQ(StartupShowForCommand(c.command), c.expected) << "show command " << c.command;
}

// A fixed-size window as the main window is.
std::unique_ptr<QWidget> FixedWindow() {
  auto window = std::make_unique<QWidget>();
  window->setFixedSize(417, 175);
  return window;
}

TEST(StartupShow, NormalShowsAndActivates) {
  const auto window = FixedWindow();
  ShowMainWindow(window.get(), StartupShow::Normal);
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  EXPECT_EQ(window->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized), Qt::WindowNoState);
}

TEST(StartupShow, MaximizedShowsMaximisedAndActivates) {
  const auto window = FixedWindow();
  ShowMainWindow(window.get(), StartupShow::Maximized);
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
}

TEST(StartupShow, MinimizedShowsMinimisedWithoutActivating) {
  const auto window = FixedWindow();
  ShowMainWindow(window.get(), StartupShow::MinimizedInactive);
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(window->isMinimized());
  EXPECT_FALSE(window->testAttribute(Qt::WA_ShowWithoutActivating))
      << "on Windows it would show the window normal, not minimised";
  QTest::qWait(200);
  EXPECT_NE(QApplication::activeWindow(), window.get());
}

}  // namespace
