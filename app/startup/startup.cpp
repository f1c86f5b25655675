// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include "startup.h"

#include <QApplication>

#include "display_start.h"
#include "error_box.h"
#include "form_creation.h"
#include "pictures.h"
#include "program_style.h"
#include "startup_show.h"
#include "tavimo/extended.h"
#include "unit1.h"
#include "unit2.h"
#include "version.h"
#include "window_frame.h"

namespace {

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
  // Ties the windows to the installed desktop entry and its icon (the app id).
  QGuiApplication::setDesktopFileName(QString::fromUtf8(kDesktopFileName));
  QApplication::setWindowIcon(ProgramIcon());  // every window's, none with a placeholder
  // The menu bar stays in the window, where the layout has it; nor is a
  // desktop-wide menu bar looked for on the session bus.
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
  QApplication::setStyle(new ProgramStyle);
  CreateForm(Form1);
  ShowMainWindow(Form1, platform::StartupShowRequest());
  aboutBoxCreation_ = std::make_unique<AboutBoxCreation>();
  qApp->installEventFilter(aboutBoxCreation_.get());
}

Startup::~Startup() {
  delete AboutBox;
  AboutBox = nullptr;
  delete Form1;
  Form1 = nullptr;
}

int RunProgram(int argc, char* argv[], const StartupSteps& steps) {
  tavimo::ApplyFloatingPointSetting();
  DisplayStart display;
  if (!display.ready()) return 1;
  QApplication application(argc, argv);
  display.applicationCreated();
  if (steps.applicationCreated) {
    if (const int status = steps.applicationCreated(); status != 0) return status;
  }
  Startup startup;
  display.windowsCreated();
  if (steps.windowsCreated) steps.windowsCreated();
  return QApplication::exec();
}
