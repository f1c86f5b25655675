// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include "error_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <new>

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
  box.exec();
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
