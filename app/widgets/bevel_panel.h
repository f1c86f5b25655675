// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// A panel with an etched groove: a lowered outer and a raised inner bevel,
// one pixel each. It takes the focus by the arrow keys only (its window
// moves it there) and then shows a focus frame.
#pragma once

#include <QWidget>

class BevelPanel : public QWidget {
 public:
  explicit BevelPanel(QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
};
