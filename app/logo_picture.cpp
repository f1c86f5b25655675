#include "logo_picture.h"

#include <QPainter>

// The logo GIF as pixels, its colour key already applied (written with the
// GIF by tools/generate_logo.py): no image decoder is loaded at start.
#include "logo.xpm"

LogoPicture::LogoPicture(QWidget* parent)
    : QWidget(parent), picture_(QImage(logo_xpm).convertToFormat(QImage::Format_ARGB32_Premultiplied)) {}

void LogoPicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, picture_);
}
