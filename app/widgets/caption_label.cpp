// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include "caption_label.h"

#include <QFontDatabase>

// The family is chosen once: a family that is not installed would make every
// font look-up search all installed fonts for a stand-in. (The list of
// installed families is at hand; hasFamily would first run the font
// configuration's substitution rules on the name.)
QFont ArialFont(int pixelHeight, bool bold) {
  static const QString family = QFontDatabase::families().contains(QStringLiteral("Arial"))
                                    ? QStringLiteral("Arial")
                                    : QStringLiteral("Liberation Sans");
  QFont font(family);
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
