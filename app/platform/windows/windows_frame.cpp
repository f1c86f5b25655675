// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include "windows_frame.h"

#include <QWidget>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace windows {

// Qt's windows plug-in gives this hint the dialog frame (WS_DLGFRAME instead
// of WS_THICKFRAME); the fixed size already leaves out the maximise box.
void UseFixedDialogFrame(QWidget* window) {
  window->setWindowFlags(window->windowFlags() | Qt::MSWindowsFixedSizeDialogHint);
}

// Qt::Tool is WS_EX_TOOLWINDOW there; the plug-in sets an owner only for a
// transient parent, which a parentless widget has not.
void UseToolWindowFrame(QWidget* window) {
  window->setWindowFlags((window->windowFlags() & ~Qt::WindowType_Mask) | Qt::Tool);
}

// Qt 6.4 reads no show command: its first ShowWindow asks for the normal
// state, which Windows replaces by the start-up one only in some cases.
int StartupShowCommand() {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  GetStartupInfoW(&startup);
  return (startup.dwFlags & STARTF_USESHOWWINDOW) ? startup.wShowWindow : -1;
}

}  // namespace windows
