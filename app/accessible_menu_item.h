// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// A menu-bar item that a screen reader names by a name of its own instead of
// its caption: the item reads "Info" while it shows "?".
#pragma once

#include <QAction>
#include <QString>

// Gives the item the name; the bar shows the caption unchanged.
void SetAccessibleName(QAction* item, const QString& name);
