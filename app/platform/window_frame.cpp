// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include "window_frame.h"

#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <cstdint>

#include "wayland/surface_requests.h"
#include "wayland/title_bar.h"
#include "windows/windows_frame.h"
#include "x11/x11_window.h"

namespace platform {

namespace {

bool OnWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

// Watches a window of the program for the moments the desktop must be told
// again: the Motif hints before every map (Qt writes its own when the native
// window is made and when its flags change). A maximised or full-screen
// state is turned back to the normal one.
class WindowWatcher : public QObject {
 public:
  WindowWatcher(QWidget* window, std::uint32_t functions, std::uint32_t decorations)
      : QObject(window), window_(window), functions_(functions), decorations_(decorations) {
    window->installEventFilter(this);
    x11::KeepFixedSize(window);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != window_) return QObject::eventFilter(watched, event);
    // The show event comes after the native window exists and before its map.
    if (event->type() == QEvent::Show) x11::WriteMotifHints(window_, functions_, decorations_);
    if (event->type() == QEvent::WindowStateChange) giveBackMaximisedState();
    return QObject::eventFilter(watched, event);
  }

 private:
  // A window manager that makes the window full screen or maximised all the
  // same (icewm's Alt+F11) gets the normal state back at once: the layout
  // keeps its size, and no unpainted area shows beside it.
  void giveBackMaximisedState() {
    if (windows::kKeepsMaximisedState) return;
    if (!(window_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) return;
    QMetaObject::invokeMethod(
        this,
        [this] { window_->setWindowState(window_->windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen)); },
        Qt::QueuedConnection);
  }

  QWidget* window_;
  std::uint32_t functions_, decorations_;
};

// Writes the icon text where the platform needs it besides Qt, as the
// native window is made and whenever the text changes.
class IconTextWriter : public QObject {
 public:
  explicit IconTextWriter(QWidget* window) : QObject(window), window_(window) { window->installEventFilter(this); }

  void write() const { x11::WriteIconName(window_, window_->windowIconText()); }

  // The window's writer, made at the first call: looked up by its type, not
  // by a meta-object it does not have of its own.
  static IconTextWriter* Of(QWidget* window) {
    for (QObject* child : window->children()) {
      if (auto* writer = dynamic_cast<IconTextWriter*>(child)) return writer;
    }
    return new IconTextWriter(window);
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

// Makes a window the child of its owner at every showing: the show event
// comes after the native window exists and before the toplevel is made
// (hiding destroys the toplevel, and the next showing makes a new one, which
// names its parent from the transient parent then).
class OwnerTie : public QObject {
 public:
  OwnerTie(QWidget* window, QWidget* owner) : QObject(window), window_(window), owner_(owner) {
    window->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && event->type() == QEvent::Show && window_->windowHandle() && owner_) {
      window_->windowHandle()->setTransientParent(owner_->window()->windowHandle());
    }
    return false;
  }

 private:
  QWidget* window_;
  QPointer<QWidget> owner_;
};

// A modal box on Wayland, at each showing: marked a modal dialog before its
// first frame (mutter then centres it over its parent), and taken off the
// screen before Qt destroys its surface (weston hands the keyboard back at
// once rather than after fading the box out).
class DialogWatcher : public QObject {
 public:
  explicit DialogWatcher(QWidget* box) : QObject(box), box_(box) { box->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The native window exists from the box's first show event on.
    if (watched == box_ && event->type() == QEvent::Show && !native_ && box_->windowHandle()) {
      native_ = box_->windowHandle();
      native_->installEventFilter(this);
      // Emitted before Qt's platform window hides and its surface goes.
      connect(native_, &QWindow::visibleChanged, this, [this](bool visible) {
        if (visible) return;
        wayland::UnmapSurface(native_);
        mark_.Clear();
      });
    }
    if (watched == native_ && event->type() == QEvent::Expose && native_->isExposed()) mark_.Set(native_);
    return QObject::eventFilter(watched, event);
  }

 private:
  QWidget* box_;
  QWindow* native_ = nullptr;
  wayland::ModalMark mark_;
};

}  // namespace

void UseFixedFrame(QWidget* window) {
  new WindowWatcher(window, x11::kFunctionMove | x11::kFunctionMinimize | x11::kFunctionClose,
                    x11::kDecorationBorder | x11::kDecorationTitle | x11::kDecorationMenu | x11::kDecorationMinimize);
  if (wayland::TitleBar::Wanted()) new wayland::TitleBar(window);
  windows::UseFixedDialogFrame(window);
}

void UseDialogFrame(QWidget* box) {
  x11::KeepModalBoxActive(box);
  if (wayland::TitleBar::Wanted()) new wayland::TitleBar(box);
  if (OnWayland()) new DialogWatcher(box);
}

void BringToFront(QWidget* window) {
  if (OnWayland()) {
    window->hide();
    window->show();
    return;
  }
  window->raise();
  window->activateWindow();
}

void UseToolWindowFrame(QWidget* window) {
  new WindowWatcher(window, x11::kFunctionMinimize | x11::kFunctionClose, 0);
  windows::UseToolWindowFrame(window);
}

void StayOffTaskBar(QWidget* window, ShowStep step) { x11::SkipTaskBarAndPager(window, step == ShowStep::After); }

void KeepWithOwner(QWidget* window, QWidget* owner) {
  if (OnWayland() && owner) new OwnerTie(window, owner);
}

void PrepareToHide(QWidget* window) { wayland::UnmapSurface(window->windowHandle()); }

// Qt hands the widget's attribute on to the native window only when it
// makes that: a window made before is told through the property Qt's
// platform plug-ins read at the showing.
void ShowWithoutActivating(QWidget* window) {
  static constexpr char kProperty[] = "_q_showWithoutActivating";
  window->setAttribute(Qt::WA_ShowWithoutActivating);
  QWindow* handle = window->windowHandle();
  if (handle) handle->setProperty(kProperty, true);
  window->show();
  if (handle) handle->setProperty(kProperty, QVariant());
  window->setAttribute(Qt::WA_ShowWithoutActivating, false);
}

bool MinimisedByDesktop(QWidget* window) { return window->isMinimized() || x11::HeldIconic(window); }

void SetIconText(QWidget* window, const QString& text) {
  IconTextWriter* writer = IconTextWriter::Of(window);
  window->setWindowIconText(text);
  writer->write();
}

}  // namespace platform
