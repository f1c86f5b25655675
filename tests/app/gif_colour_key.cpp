// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include "gif_colour_key.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

// Looks up the colour that a GIF marks as transparent by walking its raw bytes, then clears the
// decoded pixels of that colour. ColourKeyedGif lets Qt decode the image and asks
// GifTransparentColour for the key; without one, the image stays as decoded. A file that cannot be
// opened gives an empty array.
QByteArray ResourceFile(const QString& name) {
  QFile file(QStringLiteral(TAVIMO_RESOURCE_DIR "/") + name);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

namespace {

// The unsigned cast keeps a byte of 0xFF at 255, apart from the -1 that means past the end.
int byteAt(const QByteArray& data, qsizetype i) { return i < data.size() ? static_cast<unsigned char>(data[i]) : -1; }

// Steps over a run of data sub-blocks starting at i; returns the index after
// the terminator, or -1 when the data ends first.
qsizetype skipSubBlocks(const QByteArray& data, qsizetype i) {
  for (int length; (length = byteAt(data, i)) > 0;) i += length + 1;
  return byteAt(data, i) == 0 ? i + 1 : -1;
}

}  // namespace

std::optional<QColor> GifTransparentColour(const QByteArray& gif) {
  if (!gif.startsWith("GIF8") || gif.size() < 13) return std::nullopt;
  const int flags = byteAt(gif, 10);
  if (!(flags & 0x80)) return std::nullopt;  // no global colour table
  // Flags with low bits 7 give 2 << 7 = 256 entries of three bytes, so the blocks start at 13 +
  // 768 = 781.
  const qsizetype tableStart = 13, tableEntries = qsizetype{2} << (flags & 7);
  qsizetype i = tableStart + 3 * tableEntries;
  while (i >= 0 && byteAt(gif, i) == 0x21) {  // extensions before the first image
    if (byteAt(gif, i + 1) == 0xF9 && byteAt(gif, i + 2) == 4 && (byteAt(gif, i + 3) & 1)) {
      const int index = byteAt(gif, i + 6);
      if (index < 0 || index >= tableEntries) return std::nullopt;
      const qsizetype entry = tableStart + 3 * index;
      return QColor(byteAt(gif, entry), byteAt(gif, entry + 1), byteAt(gif, entry + 2));
    }
    // Skips introducer and label; a -1 for cut-off data ends the loop.
    i = skipSubBlocks(gif, i + 2);
  }
  return std::nullopt;
}

QImage ColourKeyedGif(const QByteArray& gif) {
  QBuffer buffer;
  buffer.setData(gif);
  QImageReader reader(&buffer, "gif");
  QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
  const std::optional<QColor> key = GifTransparentColour(gif);
  if (!key) return image;
  // Alpha is left out, so only red, green and blue decide a match.
  const QRgb keyRgb = key->rgb() & RGB_MASK;
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if ((line[x] & RGB_MASK) == keyRgb) line[x] = 0;
    }
  }
  return image;
}
