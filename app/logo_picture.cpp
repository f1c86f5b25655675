/*
 * Takes the logo image once, at construction, and draws it at each repaint.
 */
#include "logo_picture.h"

#include <QPainter>

#include "pictures.h"

LogoPicture::LogoPicture(QWidget* parent) : QWidget(parent), picture_(LogoImage()) {}

void LogoPicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, picture_);
}
