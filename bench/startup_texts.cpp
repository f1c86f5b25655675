// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// The floor of the program's start-up: a Qt Widgets window of the program's
// client size with the main window's texts alone, on plain labels, each in
// its font. Every font size on the screen costs a font engine of its own
// (most of it the font configuration's substitution and match), which the
// program cannot share between sizes.
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include "caption_label.h"
#include "startup_probe.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  PaintedProbe probe;
  application.installEventFilter(&probe);
  QWidget window;
  window.resize(417, 175);
  const struct {
    const char* text;
    int pixelHeight;
    bool bold;
    QPoint place;
  } texts[] = {
      {"Beenden   ?", 16, false, {6, 2}},  // the menu bar's items
      {"Tavimo", 24, true, {144, 20}},
      {"mil:", 19, true, {8, 44}},
      {"\u00B5m:", 19, true, {216, 44}},
      {"Inch:", 19, true, {8, 100}},
      {"mm:", 19, true, {216, 100}},
      {"1 Inch = 25.4 mm", 12, false, {8, 156}},
      {"1 mil = 25.4 \u00B5m", 12, false, {320, 156}},
  };
  for (const auto& t : texts) {
    auto* label = new QLabel(QString::fromUtf8(t.text), &window);
    label->setFont(ArialFont(t.pixelHeight, t.bold));
    label->move(t.place);
  }
  window.show();
  return QApplication::exec();
}
