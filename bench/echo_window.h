// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// The yardstick for keystrokes: a window of the program's size with four
// plain line edits at the program's places, in the program's fonts, where the
// release of a key in one of them copies its text into the three others.
// What a keystroke costs here is what any Qt program pays for typing into a
// field and showing three texts.
#pragma once

#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>
#include <array>

#include "caption_label.h"

class EchoField : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;
  std::array<QLineEdit*, 3> others{};

 protected:
  void keyReleaseEvent(QKeyEvent* event) override {
    QLineEdit::keyReleaseEvent(event);
    for (QLineEdit* other : others) other->setText(text());
  }
};

class EchoWindow : public QWidget {
 public:
  EchoWindow() {
    setWindowTitle(QStringLiteral("Echo"));
    setFont(ArialFont(16));
    setFixedSize(417, 175);
    const QPoint places[4] = {{8, 124}, {216, 124}, {216, 68}, {8, 68}};  // as inch, mm, µm, mil
    for (int i = 0; i < 4; ++i) {
      fields[i] = new EchoField(this);
      fields[i]->setFont(ArialFont(19));
      fields[i]->setGeometry(places[i].x(), places[i].y(), 193, 30);
    }
    for (int i = 0; i < 4; ++i) {
      for (int j = 0, k = 0; j < 4; ++j) {
        if (j != i) fields[i]->others[static_cast<std::size_t>(k++)] = fields[j];
      }
    }
  }
  std::array<EchoField*, 4> fields{};
};
