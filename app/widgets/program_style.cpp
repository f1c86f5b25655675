// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include "program_style.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QStyleOptionFrame>
#include <cmath>

namespace {

// The menu bar has a button for items that do not fit, hidden while they all
// do, as they always do in this window. The style's icon for it would be read
// at once, with every image plug-in loaded to guess the file's format; this
// one draws the style's built-in pixmap, and only if the button is ever shown.
class ExtensionArrow : public QIconEngine {
 public:
  explicit ExtensionArrow(const QStyle* style) : style_(style) {}
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const QPixmap arrow = pixmap(rect.size(), mode, state);
    painter->drawPixmap(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, arrow.size(), rect), arrow);
  }
  QPixmap pixmap(const QSize&, QIcon::Mode, QIcon::State) override {
    return style_->standardPixmap(QStyle::SP_ToolBarHorizontalExtensionButton);
  }
  QIconEngine* clone() const override { return new ExtensionArrow(style_); }

 private:
  const QStyle* style_;
};

// A picture kept can stand for one drawn where the painter draws whole
// device pixels as they are: no scaling but by a whole factor, no rotation,
// no opacity.
bool keepsPixelsAsTheyAre(const QPainter& painter, qreal ratio) {
  const QTransform& transform = painter.worldTransform();
  return ratio == std::floor(ratio) && transform.type() <= QTransform::TxTranslate &&
         transform.dx() == std::floor(transform.dx()) && transform.dy() == std::floor(transform.dy()) &&
         painter.opacity() == 1.0 && painter.compositionMode() == QPainter::CompositionMode_SourceOver;
}

}  // namespace

QIcon ProgramStyle::standardIcon(StandardPixmap kind, const QStyleOption* option, const QWidget* widget) const {
  if (kind == SP_ToolBarHorizontalExtensionButton) return QIcon(new ExtensionArrow(this));
  return QProxyStyle::standardIcon(kind, option, widget);
}

// The four fields' panels are alike: drawn once for each size, state and
// palette (as the style draws its buttons), then copied. Drawing a rounded,
// smoothed frame costs more than the rest of an empty field's paint.
void ProgramStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const {
  const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
  const qreal ratio = painter->device()->devicePixelRatio();
  if (element != PE_PanelLineEdit || !frame || option->rect.isEmpty() || !keepsPixelsAsTheyAre(*painter, ratio)) {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    return;
  }
  const QString key = QStringLiteral("tavimo-line-edit-panel-%1x%2-%3-%4-%5-%6-%7-%8-%9")
                          .arg(option->rect.width())
                          .arg(option->rect.height())
                          .arg(int(option->state))
                          .arg(int(option->direction))
                          .arg(option->palette.cacheKey())
                          .arg(frame->lineWidth)
                          .arg(frame->midLineWidth)
                          .arg(int(frame->features))
                          .arg(ratio);
  QPixmap panel;
  if (!QPixmapCache::find(key, &panel)) {
    panel = QPixmap(option->rect.size() * ratio);
    panel.setDevicePixelRatio(ratio);
    panel.fill(Qt::transparent);
    QPainter panelPainter(&panel);
    QStyleOptionFrame atOrigin = *frame;
    atOrigin.rect.moveTo(0, 0);
    QProxyStyle::drawPrimitive(element, &atOrigin, &panelPainter, widget);
    panelPainter.end();
    QPixmapCache::insert(key, panel);
  }
  painter->drawPixmap(option->rect.topLeft(), panel);
}
