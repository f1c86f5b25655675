// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include "window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

// Works out top-left corners from plain rectangles; only FittedOnItsScreen asks Qt for a screen,
// and it hands that screen's work area to FittedPosition, which limits right and bottom through
// PositionOnMonitor, then left and top.
QPoint CentredPosition(const QRect& screen, const QSize& window) {
  return screen.topLeft() + QPoint(std::max(0, (screen.width() - window.width()) / 2),
                                   std::max(0, (screen.height() - window.height()) / 2));
}

QPoint PositionOnMonitor(const QPoint& position, const QRect& from, const QRect& to, const QSize& window) {
  QPoint moved = to.topLeft() + (position - from.topLeft());
  // QRect::right() is left + width - 1, hence the + 1: with x from 0 to 1919, a window 400 wide
  // gets at most 1520.
  moved.setX(std::min(moved.x(), to.right() + 1 - window.width()));
  moved.setY(std::min(moved.y(), to.bottom() + 1 - window.height()));
  return moved;
}

QPoint FittedPosition(const QPoint& designed, const QSize& frame, const QRect& screen) {
  const QPoint inside = PositionOnMonitor(designed, screen, screen, frame);
  // Raised last, so a frame larger than the screen overhangs at the right or bottom.
  return {std::max(inside.x(), screen.left()), std::max(inside.y(), screen.top())};
}

std::optional<QPoint> FittedOnItsScreen(const QPoint& designed, const QSize& frame) {
  QScreen* screen = QGuiApplication::screenAt(designed);
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return std::nullopt;
  const qreal ratio = screen->devicePixelRatio();
  const QSize slack = ratio == std::floor(ratio) ? QSize(0, 0) : QSize(2, 2);
  return FittedPosition(designed, frame + slack, screen->availableGeometry());
}
