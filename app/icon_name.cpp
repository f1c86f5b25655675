// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include "icon_name.h"

#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QWidget>

#if defined(TAVIMO_WITH_XCB)
#include <xcb/xcb.h>
#endif

namespace {

// Writes WM_ICON_NAME as the window's native window is made and whenever
// the icon text changes. X11 only, and only with a connection.
class IconNameWriter : public QObject {
 public:
  explicit IconNameWriter(QWidget* window) : QObject(window), window_(window) { window->installEventFilter(this); }

  void write() const {
#if defined(TAVIMO_WITH_XCB)
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    if (!window_->testAttribute(Qt::WA_WState_Created)) return;  // written when it is made
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) return;
    // A text property of type STRING holds Latin-1.
    const QByteArray text = window_->windowIconText().toLatin1();
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window_->winId()),
                        XCB_ATOM_WM_ICON_NAME, XCB_ATOM_STRING, 8, static_cast<uint32_t>(text.size()),
                        text.constData());
    xcb_flush(connection);
#endif
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && (event->type() == QEvent::WinIdChange || event->type() == QEvent::IconTextChange)) {
      write();
    }
    return false;
  }

 private:
  QWidget* window_;
};

}  // namespace

void SetIconText(QWidget* window, const QString& text) {
  auto* writer = window->findChild<IconNameWriter*>(QString(), Qt::FindDirectChildrenOnly);
  if (!writer) writer = new IconNameWriter(window);
  window->setWindowIconText(text);
  writer->write();
}
