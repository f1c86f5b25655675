// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include "title_bar.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QToolButton>
#include <QWindow>

#include "surface_requests.h"

namespace wayland {

namespace {
constexpr int kHeight = 28;
}

bool TitleBar::Wanted() {
  return QGuiApplication::platformName().startsWith(QLatin1String("wayland")) &&
         qEnvironmentVariableIntValue("QT_WAYLAND_DISABLE_WINDOWDECORATION") != 0;
}

TitleBar::TitleBar(QWidget* window) : QWidget(window) {
  setObjectName(QStringLiteral("TitleBar"));
  setAccessibleName(window->windowTitle());
  if (QLayout* layout = window->layout()) {
    // A laid-out window (a message box) makes room at the top of its layout.
    QMargins margins = layout->contentsMargins();
    margins.setTop(margins.top() + kHeight);
    layout->setContentsMargins(margins);
  } else {
    const QList<QWidget*> controls = window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* control : controls) {
      if (control != this) control->move(control->x(), control->y() + kHeight);
    }
    window->setFixedSize(window->width(), window->height() + kHeight);
  }
  setGeometry(0, 0, window->width(), kHeight);
  auto* closeBox = new QToolButton(this);
  closeBox->setObjectName(QStringLiteral("CloseBox"));
  closeBox->setAccessibleName(QStringLiteral("Schließen"));
  closeBox->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton, nullptr, this));
  closeBox->setAutoRaise(true);
  closeBox->setFocusPolicy(Qt::NoFocus);
  closeBox->setGeometry(width() - kHeight, 2, kHeight - 4, kHeight - 4);
  connect(closeBox, &QToolButton::clicked, window, &QWidget::close);
  closeBox_ = closeBox;
  window->installEventFilter(this);
}

// The compositor may still make the window maximised or full screen (the
// window gives the state back at once): its surface must then take the size
// the compositor asks for, so Qt's native window gets no maximum size, and
// the compositor is told the fixed size after each configure. The widget
// keeps its own size, and with it the layout.
bool TitleBar::eventFilter(QObject* watched, QEvent* event) {
  QWindow* native = window()->windowHandle();
  if (watched == parent() && event->type() == QEvent::Show && native) {
    native->setMaximumSize(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    native->installEventFilter(this);
  }
  if (watched == parent() && event->type() == QEvent::Resize) {
    // A laid-out window takes its size at its showing: the bar spans it.
    setGeometry(0, 0, window()->width(), kHeight);
    closeBox_->move(width() - kHeight, 2);
  }
  if (watched == native && event->type() == QEvent::Expose) SetToplevelMaximumSize(native, window()->maximumSize());
  return QWidget::eventFilter(watched, event);
}

void TitleBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Window).darker(112));
  painter.setPen(palette().color(QPalette::Dark));
  painter.drawLine(0, height() - 1, width() - 1, height() - 1);
  QFont caption = font();
  caption.setBold(true);
  painter.setFont(caption);
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(rect().adjusted(kHeight, 0, -kHeight, -1), Qt::AlignCenter, window()->windowTitle());
}

void TitleBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && window()->windowHandle()) window()->windowHandle()->startSystemMove();
}

}  // namespace wayland
