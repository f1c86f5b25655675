// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include "caption_label.h"

#include <QEvent>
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
  captionSize_ = measuredCaption();
  adjustSize();
}

// The label's own size hint lays the text out three times (for its
// preferred, narrowest and one-line sizes), which for a caption without word
// wrap, margin, indent or frame are one and the same: its text's bounds,
// tabs expanded. An empty caption and a mnemonic (a buddy and an "&") are
// left to the label.
QSize CaptionLabel::sizeHint() const { return byTheLabel() ? QLabel::sizeHint() : captionSize_; }

bool CaptionLabel::byTheLabel() const { return text().isEmpty() || (buddy() && text().contains(u'&')); }

QSize CaptionLabel::measuredCaption() const {
  return fontMetrics().boundingRect(QRect(0, 0, 2000, 2000), Qt::AlignLeft | Qt::TextExpandTabs, text()).size();
}

void CaptionLabel::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) captionSize_ = measuredCaption();
  QLabel::changeEvent(event);
}
