// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// A picture control for the logo: drawn unscaled at the control's top-left
// corner, with the ground of the logo's colour key left undrawn.
#pragma once

#include <QImage>
#include <QWidget>

class LogoPicture : public QWidget {
 public:
  explicit LogoPicture(QWidget* parent);
  const QImage& picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage picture_;
};
