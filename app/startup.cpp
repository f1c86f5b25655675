// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include "startup.h"

#include <QApplication>
#include <QFont>

#include "error_box.h"
#include "unit1.h"
#include "unit2.h"
#include "version.h"

Startup::Startup() {
  Q_INIT_RESOURCE(resources);  // the resources live in a static library
  QCoreApplication::setApplicationName(QString::fromUtf8(kApplicationTitle));
  QCoreApplication::setApplicationVersion(QString::fromUtf8(kProgramVersion));
  // Ties the windows to the installed desktop entry and its icon (Wayland app id).
  QGuiApplication::setDesktopFileName(QString::fromUtf8(kDesktopFileName));
  // Liberation Sans has Arial's metrics.
  QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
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
