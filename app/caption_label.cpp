// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include "caption_label.h"

QFont ArialFont(int pixelHeight, bool bold) {
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(pixelHeight);
  font.setBold(bold);
  return font;
}

CaptionLabel::CaptionLabel(QWidget* parent, int left, int top, const QFont& font, const QString& caption)
    : QLabel(parent) {
  setFont(font);
  setAutoFillBackground(true);
  setWordWrap(false);
  setTextFormat(Qt::PlainText);
  move(left, top);
  setCaption(caption);
}

void CaptionLabel::setCaption(const QString& caption) {
  caption_ = caption;
  QString shown = caption;
  setText(shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  adjustSize();
}
