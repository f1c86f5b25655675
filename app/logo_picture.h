// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// A picture control for the logo: a GIF drawn unscaled at the control's
// top-left corner, every pixel of the transparent entry's colour left undrawn.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QWidget>
#include <optional>

// The colour of the palette entry that the GIF's graphic control extension
// marks as transparent, if any.
std::optional<QColor> GifTransparentColour(const QByteArray& gif);

// The GIF decoded whole, with every pixel of the transparent entry's colour
// made transparent (the decoder itself clears only the marked entry).
QImage ColourKeyedGif(const QByteArray& gif);

class LogoPicture : public QWidget {
 public:
  explicit LogoPicture(QWidget* parent);
  const QImage& picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage picture_;
};
