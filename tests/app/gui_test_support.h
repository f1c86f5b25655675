// A started program per test, and the helpers the GUI tests share.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "startup.h"
#include "unit1.h"
#include "unit2.h"

// Starts the program as its entry does and waits until the main window is
// shown and active; ends it afterwards.
class ProgramTest : public testing::Test {
 protected:
  void SetUp() override {
    startup_ = std::make_unique<Startup>();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    Form1->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
  }
  void TearDown() override { startup_.reset(); }

 private:
  std::unique_ptr<Startup> startup_;
};

// Runs action while a watcher answers the error box that it is expected to
// open; returns the box's text and caption, or empty texts when none opened.
struct ErrorBoxSeen {
  QString text;
  QString caption;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
};

inline ErrorBoxSeen AnswerErrorBox(const std::function<void()>& action) {
  ErrorBoxSeen seen;
  QTimer watcher;
  watcher.setInterval(20);
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      seen = {box->text(), box->windowTitle(), box->icon()};
      box->button(QMessageBox::Ok)->click();
    }
  });
  watcher.start();
  action();
  watcher.stop();
  return seen;
}
