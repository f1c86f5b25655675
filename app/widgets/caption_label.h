// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// Labels of both windows: opaque, sized to their caption, drawn left-aligned
// without word wrap in Arial, or where Arial is not installed in Liberation
// Sans, its metric twin.
#pragma once

#include <QFont>
#include <QLabel>

QFont ArialFont(int pixelHeight, bool bold = false);

// The caption may hold lines ended by a carriage return and a line feed.
class CaptionLabel : public QLabel {
 public:
  CaptionLabel(QWidget* parent, int left, int top, const QFont& font, const QString& caption);

  QString caption() const { return caption_; }
  void setCaption(const QString& caption);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  bool byTheLabel() const;
  QSize measuredCaption() const;
  QString caption_;
  QSize captionSize_;
};
