// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// What a screen reader is told a widget of the program's own is: Qt reports
// a plain widget as a filler, so the main window would be no frame, the
// About window no dialog and the logos no images; and the About panel,
// which takes the focus by the arrow keys only, would not be focusable.
#pragma once

#include <QAccessible>

class QWidget;

// Call before anything asks for the widget's accessible interface: in its
// constructor.
void SetAccessibleRole(QWidget* widget, QAccessible::Role role, bool focusable = false);
