// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// The main window's title bar on a Wayland compositor that leaves the
// frame to the client (weston, GNOME). Qt's own frame there shows a
// maximise box for a fixed-size window too, and maximising ends the
// program: the compositor requires the maximised size, which the window
// does not take. This one shows the caption and the close box; dragging it
// moves the window.
#pragma once

#include <QWidget>

namespace wayland {

class TitleBar : public QWidget {
 public:
  // Whether the program runs on Wayland without a frame from Qt.
  static bool Wanted();

  // Puts the bar across the top of the window, above its other controls,
  // and makes the fixed size that much taller.
  explicit TitleBar(QWidget* window);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace wayland
