// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include "logo_picture.h"

#include <QPainter>
#include <cmath>

#include "accessible_roles.h"
#include "pictures.h"

LogoPicture::LogoPicture(QWidget* parent) : QWidget(parent), picture_(LogoImage()) {
  SetAccessibleRole(this, QAccessible::Graphic);
  setAccessibleName(QStringLiteral("Tavimo"));  // the word-mark's text
}

// The picture keeps its size in device-independent pixels. On a scaled
// screen each pixel becomes a square block at a whole factor, which stays
// crisp; between whole factors blocks of unequal size would show, so the
// picture is smoothed there.
void LogoPicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const qreal scale = painter.deviceTransform().m11();  // device pixels per pixel
  painter.setRenderHint(QPainter::SmoothPixmapTransform, scale != std::floor(scale));
  painter.drawImage(QRectF(QPointF(0, 0), QSizeF(picture_.size())), picture_);
}
