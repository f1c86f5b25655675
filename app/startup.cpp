// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include "startup.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QProxyStyle>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "error_box.h"
#include "pictures.h"
#include "unit1.h"
#include "unit2.h"
#include "version.h"

#if defined(TAVIMO_WITH_XCB)
#include <xcb/xcb.h>
#endif

namespace {

std::string environmentVariable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

bool xServerAnswers(const std::string& display) {
  if (display.empty()) return false;
#if defined(TAVIMO_WITH_XCB)
  xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
  const bool answers = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  return answers;
#else
  return true;
#endif
}

// A Wayland display is a socket, named absolutely or in XDG_RUNTIME_DIR.
bool waylandCompositorAnswers(const std::string& name) {
  if (name.empty()) return false;
  const std::string path = name[0] == '/' ? name : environmentVariable("XDG_RUNTIME_DIR") + '/' + name;
  sockaddr_un address{};
  if (path.size() >= sizeof address.sun_path) return false;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket < 0) return false;
  const bool answers = ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(socket);
  return answers;
}

std::string cannotOpen(const std::string& name, const char* variable) {
  return name + " (" + variable + ")";
}

}  // namespace

DisplayChoice ChooseDisplay(const DisplayEnvironment& e) {
  const bool wantsX = e.platform.empty() || e.platform == "xcb";
  const bool wantsWayland = e.platform.empty() || e.platform.rfind("wayland", 0) == 0;
  if (!wantsX && !wantsWayland) return {};  // offscreen, vnc and the like need no display
  if (wantsX && e.xReachable) return {e.platform.empty() ? "xcb" : "", ""};
  if (wantsWayland && e.waylandReachable) return {e.platform.empty() ? "wayland" : "", ""};
  std::string tried;
  if (wantsX && !e.display.empty()) tried = cannotOpen(e.display, "DISPLAY");
  if (wantsWayland && !e.waylandDisplay.empty()) {
    tried += (tried.empty() ? "" : ", nor ") + cannotOpen(e.waylandDisplay, "WAYLAND_DISPLAY");
  }
  if (!tried.empty()) return {"", "tavimo: cannot open the display " + tried};
  const char* unset = wantsX && wantsWayland ? "DISPLAY or WAYLAND_DISPLAY" : wantsX ? "DISPLAY" : "WAYLAND_DISPLAY";
  return {"", std::string("tavimo: no display to open the window on (") + unset + " is not set)"};
}

bool PrepareDisplay() {
  DisplayEnvironment environment{environmentVariable("QT_QPA_PLATFORM"), environmentVariable("DISPLAY"),
                                 environmentVariable("WAYLAND_DISPLAY")};
  environment.xReachable = xServerAnswers(environment.display);
  environment.waylandReachable = waylandCompositorAnswers(environment.waylandDisplay);
  const DisplayChoice choice = ChooseDisplay(environment);
  if (!choice.error.empty()) {
    std::fprintf(stderr, "%s\n", choice.error.c_str());
    return false;
  }
  if (!choice.platform.empty()) setenv("QT_QPA_PLATFORM", choice.platform.c_str(), 1);
  return true;
}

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

// The platform's style, with that arrow.
class ProgramStyle : public QProxyStyle {
 public:
  QIcon standardIcon(StandardPixmap kind, const QStyleOption* option, const QWidget* widget) const override {
    if (kind == SP_ToolBarHorizontalExtensionButton) return QIcon(new ExtensionArrow(this));
    return QProxyStyle::standardIcon(kind, option, widget);
  }
};

// A key, a button, a touch or the wheel: what can choose a command. (The
// pointer entering or crossing a window cannot.)
bool actsOnTheProgram(const QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::ContextMenu:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
      return true;
    default:
      return false;
  }
}

// Creates the About window once the main window's first paint has gone to
// the screen (building it takes about a millisecond, which the main window
// need not wait for), or at once when the user acts first.
class AboutBoxCreation : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (actsOnTheProgram(event)) {
      create();
    } else if (event->type() == QEvent::Paint && !posted_ && watched->isWidgetType() &&
               static_cast<QWidget*>(watched)->window() == Form1) {
      posted_ = true;  // runs after the paint has reached every control and the screen
      QMetaObject::invokeMethod(this, &AboutBoxCreation::create, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  void create() {
    qApp->removeEventFilter(this);
    CreateAboutBox(Form1);
  }

  bool posted_ = false;
};

}  // namespace

Startup::Startup() {
  QCoreApplication::setApplicationName(QString::fromUtf8(kApplicationTitle));
  QCoreApplication::setApplicationVersion(QString::fromUtf8(kProgramVersion));
  // Ties the windows to the installed desktop entry and its icon (Wayland app id).
  QGuiApplication::setDesktopFileName(QString::fromUtf8(kDesktopFileName));
  QApplication::setWindowIcon(ProgramIcon());  // every window's, none with a placeholder
  // The menu bar stays in the window, where the layout has it; nor is a
  // desktop-wide menu bar looked for on the session bus.
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
  QApplication::setStyle(new ProgramStyle);
  try {
    new TForm1();
  } catch (...) {
    Form1 = nullptr;
    throw;
  }
  Form1->show();
  Form1->activateWindow();  // a window manager would; without one the keys would go nowhere
  aboutBoxCreation_ = std::make_unique<AboutBoxCreation>();
  qApp->installEventFilter(aboutBoxCreation_.get());
}

Startup::~Startup() {
  delete AboutBox;
  AboutBox = nullptr;
  delete Form1;
  Form1 = nullptr;
}
