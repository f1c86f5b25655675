// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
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

// gtest shows texts as texts.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& texts, std::ostream* out) {
  *out << '{' << texts.join("\", \"").toStdString() << '}';
}

// Starts the program as its entry does and waits until the main window is
// shown and active and the About window is built; ends it afterwards.
class ProgramTest : public testing::Test {
 protected:
  void SetUp() override {
    startup_ = std::make_unique<Startup>();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    ASSERT_TRUE(QTest::qWaitFor([] { return AboutBox != nullptr; }));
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

// A key as a user presses it: the press goes to the widget with the focus,
// and so does the release, after the press has been handled (so the release
// of Tab reaches the field just entered).
inline void PressAndRelease(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyPress(QApplication::focusWidget(), key, modifiers);
  QTest::keyRelease(QApplication::focusWidget(), key, modifiers);
}

inline void PressAndRelease(char character, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyPress(QApplication::focusWidget(), character, modifiers);
  QTest::keyRelease(QApplication::focusWidget(), character, modifiers);
}

// A character that no key of QTest's table makes, as a keyboard layout gives it.
inline void PressAndRelease(QChar character) {
  QTest::sendKeyEvent(QTest::Press, QApplication::focusWidget(), Qt::Key_unknown, QString(character), Qt::NoModifier);
  QTest::sendKeyEvent(QTest::Release, QApplication::focusWidget(), Qt::Key_unknown, QString(character),
                      Qt::NoModifier);
}

// A press or a release on its own, to the widget with the focus at that
// moment: a fast typist's keys overlap.
inline void Press(char character, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyPress(QApplication::focusWidget(), character, modifiers);
}
inline void Release(char character, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyRelease(QApplication::focusWidget(), character, modifiers);
}
inline void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyPress(QApplication::focusWidget(), key, modifiers);
}
inline void Release(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyRelease(QApplication::focusWidget(), key, modifiers);
}

inline void Type(const char* text) {
  for (; *text; ++text) PressAndRelease(*text);
}

// Saves a picture for a developer to look at, when TAVIMO_SCREENSHOT_DIR
// names a directory.
inline void SaveScreenshot(QWidget* widget, const char* name) {
  const QString directory = QString::fromLocal8Bit(qgetenv("TAVIMO_SCREENSHOT_DIR"));
  if (!directory.isEmpty()) widget->grab().save(directory + u'/' + QString::fromLatin1(name) + ".png");
}

// The four field texts in the order inch, millimetre, micrometre, mil.
inline QStringList FieldTexts() {
  return {Form1->Edit1->text(), Form1->Edit2->text(), Form1->Edit3->text(), Form1->Edit4->text()};
}
