// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// The logo as a GIF decoder and the colour key make it, to hold the pixels
// that the program draws against its source, the GIF.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>
#include <optional>

// The bytes of a file of the resources directory.
QByteArray ResourceFile(const QString& name);

// The colour of the palette entry that the GIF's graphic control extension
// marks as transparent, if any.
std::optional<QColor> GifTransparentColour(const QByteArray& gif);

// The GIF decoded whole, with every pixel of the transparent entry's colour
// made transparent (the decoder itself clears only the marked entry).
QImage ColourKeyedGif(const QByteArray& gif);
