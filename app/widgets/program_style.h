// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// The platform's style, as the program's windows use it: the same pictures,
// some of them drawn once and kept, or drawn only when they are shown.
#pragma once

#include <QProxyStyle>

class ProgramStyle : public QProxyStyle {
 public:
  QIcon standardIcon(StandardPixmap kind, const QStyleOption* option, const QWidget* widget) const override;
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
};
