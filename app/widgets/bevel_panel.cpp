// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include "bevel_panel.h"

#include <QPainter>
#include <QPen>

#include "accessible_roles.h"

// No focus by a click or Tab: the arrow keys alone move the focus here.
BevelPanel::BevelPanel(QWidget* parent) : QWidget(parent) {
  SetAccessibleRole(this, QAccessible::Pane, true);  // focusable, although only the arrow keys focus it
  setFocusPolicy(Qt::NoFocus);
}

void BevelPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QColor shadow = palette().color(QPalette::Dark), highlight = palette().color(QPalette::Light);
  const int right = width() - 1, bottom = height() - 1;
  painter.fillRect(rect(), palette().color(QPalette::Window));
  // Outer ring lowered, inner ring raised: an etched groove.
  auto ring = [&](int inset, const QColor& topLeft, const QColor& bottomRight) {
    painter.setPen(topLeft);
    painter.drawLine(inset, inset, right - inset, inset);
    painter.drawLine(inset, inset, inset, bottom - inset);
    painter.setPen(bottomRight);
    painter.drawLine(inset, bottom - inset, right - inset, bottom - inset);
    painter.drawLine(right - inset, inset, right - inset, bottom - inset);
  };
  ring(0, shadow, highlight);
  ring(1, highlight, shadow);
  // A dotted frame inside the groove: the user sees that the keys go here,
  // where Space does nothing and Enter still presses OK.
  if (hasFocus()) {
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
    painter.drawRect(rect().adjusted(3, 3, -4, -4));
  }
}
