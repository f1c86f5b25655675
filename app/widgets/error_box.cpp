// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include "error_box.h"

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QPointer>
#include <QWindow>
#include <new>

#include "window_frame.h"

QString ErrorBoxText(const QString& message) {
  if (!message.isEmpty() && message.back() > QChar(u'.')) return message + u'.';
  return message;
}

void ShowErrorBox(const QString& message) {
  QPointer<QWidget> activeWindow = QApplication::activeWindow();
  QPointer<QWidget> focus = QApplication::focusWidget();
  QMessageBox box(QMessageBox::Critical, QString::fromUtf8(kApplicationTitle), ErrorBoxText(message),
                  QMessageBox::Ok, activeWindow);
  box.setObjectName(QStringLiteral("ErrorBox"));
  box.setWindowModality(Qt::ApplicationModal);
  platform::UseDialogFrame(&box);
  // A desktop that raises a window at a click, modal box or not (sway),
  // would bury the box under the window it blocks: the box is brought
  // back above it at once. The box runs in a loop of its own, which a
  // hiding and showing again does not end.
  QObject::connect(qApp, &QGuiApplication::focusWindowChanged, &box, [&box](QWindow* focused) {
    if (!focused || focused == box.windowHandle() || !box.isVisible()) return;
    if (QGuiApplication::modalWindow() == box.windowHandle()) platform::BringToFront(&box);
  });
  QEventLoop loop;
  QObject::connect(&box, &QDialog::finished, &loop, &QEventLoop::quit);
  box.show();
  loop.exec(QEventLoop::DialogExec);
  // With no window manager nothing would be active after the box, and keys
  // would be lost: give the activation and the focus back.
  if (activeWindow) {
    activeWindow->activateWindow();
    if (focus) focus->setFocus(Qt::OtherFocusReason);
  }
}

void RunGuarded(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const EAbort&) {
  } catch (const std::bad_alloc&) {
    ShowErrorBox(QStringLiteral("Zu wenig Arbeitsspeicher"));
  } catch (const std::exception& error) {
    ShowErrorBox(QString::fromUtf8(error.what()));
  }
}
