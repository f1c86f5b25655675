// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// Reports when the first window's pixels are on the screen: the wall-clock
// time in nanoseconds and the peak resident memory in KiB, on one line, then
// ends the program.
//
// A paint event only starts the painting: the widgets draw into the backing
// store and Qt sends it to the X server once they are all done. So at the
// first paint the probe posts a call that runs after that flush, ahead of
// whatever else is waiting (the program builds its About window then), and
// reads the window's pixels back; the reply comes only after the server has
// drawn everything sent before it. With TAVIMO_FIRST_FRAME naming a file,
// those pixels are written there as a PNG picture (to compare first frames).
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QObject>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sys/resource.h>
#include <xcb/xcb.h>

class PaintedProbe : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !window_) {
      window_ = static_cast<QWidget*>(watched)->window();
      QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::HighEventPriority);
    }
    return QObject::eventFilter(watched, event);
  }

  bool event(QEvent* event) override {
    if (event->type() != QEvent::User) return QObject::event(event);
    readBack();
    return true;
  }

 private:
  void readBack() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) std::abort();  // the benchmark runs on the xcb platform only
    xcb_connection_t* connection = x11->connection();
    const auto id = static_cast<xcb_drawable_t>(window_->winId());
    const qreal ratio = window_->devicePixelRatioF();  // the server's pixels, not more than the window has
    const auto width = static_cast<uint16_t>(window_->width() * ratio);
    const auto height = static_cast<uint16_t>(window_->height() * ratio);
    xcb_get_image_reply_t* image = xcb_get_image_reply(
        connection, xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, id, 0, 0, width, height, ~0u), nullptr);
    if (!image) std::abort();
    if (const char* path = std::getenv("TAVIMO_FIRST_FRAME")) save(image, width, height, path);
    std::free(image);
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%lld %ld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec, usage.ru_maxrss);
    std::fflush(stdout);
    std::_Exit(0);  // what follows the first paint is not measured
  }

  // The window's pixels as the server holds them (32 bits a pixel, padded to
  // whole lines).
  static void save(xcb_get_image_reply_t* image, int width, int height, const char* path) {
    const int bytesPerLine = height > 0 ? xcb_get_image_data_length(image) / height : 0;
    const QImage pixels(xcb_get_image_data(image), width, height, bytesPerLine, QImage::Format_RGB32);
    if (!pixels.save(QString::fromLocal8Bit(path), "PNG")) std::abort();
  }

  QWidget* window_ = nullptr;
};
