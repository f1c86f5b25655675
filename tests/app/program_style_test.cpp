// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// The program's style draws what the platform's style draws.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyleOptionFrame>

#include "program_style.h"

namespace {

// A field's panel at its place in the window, on the window's colour, drawn
// by a style onto a device of the given pixel ratio.
QImage panelDrawnBy(const QStyle& style, QStyle::State state, qreal ratio) {
  QImage image(QSize(240, 100) * ratio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(QApplication::palette().window().color());
  QPainter painter(&image);
  painter.translate(8, 48);
  QStyleOptionFrame option;
  option.rect = QRect(0, 0, 193, 30);
  option.palette = QApplication::palette();
  option.state = state;
  option.lineWidth = style.pixelMetric(QStyle::PM_DefaultFrameWidth);
  style.drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter);
  return image;
}

TEST(ProgramStyle, DrawsTheFieldsPanelsPixelForPixelAsThePlatformsStyle) {
  const ProgramStyle program;
  const QProxyStyle platform;  // the same platform style, as it is
  const QStyle::State states[] = {QStyle::State_Enabled, QStyle::State_Enabled | QStyle::State_HasFocus,
                                  QStyle::State_Enabled | QStyle::State_MouseOver, QStyle::State_None};
  for (const qreal ratio : {1.0, 2.0, 1.5}) {
    for (const QStyle::State state : states) {
      const QImage expected = panelDrawnBy(platform, state, ratio);
      EXPECT_EQ(panelDrawnBy(program, state, ratio), expected) << "ratio " << ratio << ", state " << int(state);
      EXPECT_EQ(panelDrawnBy(program, state, ratio), expected) << "kept, ratio " << ratio << ", state " << int(state);
    }
  }
}

}  // namespace
