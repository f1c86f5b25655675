#include "startup.h"

#include <QApplication>

#include "error_box.h"
#include "unit1.h"
#include "unit2.h"

Startup::Startup() {
  QCoreApplication::setApplicationName(QString::fromUtf8(kApplicationTitle));
  QCoreApplication::setApplicationVersion(QStringLiteral("1.0.6.0"));
  // The menu bar stays in the window, where the layout has it; nor is a
  // desktop-wide menu bar looked for on the session bus.
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
  try {
    new TForm1();
  } catch (...) {
    Form1 = nullptr;
    throw;
  }
  try {
    new TAboutBox(Form1);
  } catch (...) {
    AboutBox = nullptr;
    throw;
  }
  Form1->show();
  Form1->activateWindow();  // a window manager would; without one the keys would go nowhere
}

Startup::~Startup() {
  delete AboutBox;
  AboutBox = nullptr;
  delete Form1;
  Form1 = nullptr;
}
