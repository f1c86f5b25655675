// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// The text a task bar shows for a window. Qt gives the window manager the
// EWMH icon name only; task bars that follow the older ICCCM read
// WM_ICON_NAME, which is set here too, on X11.
#pragma once

#include <QString>

class QWidget;

// Sets the window's icon text, now and whenever its native window is made
// again.
void SetIconText(QWidget* window, const QString& text);
