// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include "pictures.h"

#include <QList>
#include <QPixmap>
#include <cstddef>

#include "picture_pixels.h"

namespace {

// The characters of the text are the indexes into a colour table.
template <std::size_t N>
QImage fromPixelText(const char* pixels, int width, int height, const PixelColour (&colours)[N]) {
  QImage image(reinterpret_cast<const uchar*>(pixels), width, height, width, QImage::Format_Indexed8);
  QList<QRgb> table(256, 0);
  for (const PixelColour& colour : colours) table[static_cast<unsigned char>(colour.symbol)] = colour.argb;
  image.setColorTable(table);  // copies the pixels, which stay read-only
  return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

QImage LogoImage() { return fromPixelText(kLogoPixels, kLogoWidth, kLogoHeight, kLogoColours); }

QIcon ProgramIcon() {
  return QIcon(QPixmap::fromImage(fromPixelText(kIconPixels, kIconWidth, kIconHeight, kIconColours)));
}
