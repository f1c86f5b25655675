// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// The title bar of the program's framed windows (the main window, the error
// box) on a Wayland compositor that leaves the frame to the client (weston,
// GNOME). Qt's own frame there shows a maximise box for a fixed-size window
// too, and maximising ends the program: the compositor requires the
// maximised size, which the window does not take. This one shows the
// caption and the close box; dragging it moves the window.
#pragma once

#include <QWidget>

namespace wayland {

class TitleBar : public QWidget {
 public:
  // Whether the program runs on Wayland without a frame from Qt.
  static bool Wanted();

  // Puts the bar across the top of the window, above its other controls:
  // the fixed size of a window without a layout grows by the bar's height,
  // a layout gets that much room at its top.
  explicit TitleBar(QWidget* window);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* closeBox_;
};

}  // namespace wayland
