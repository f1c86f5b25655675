// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// The items of the main window's menu bar as a screen reader sees them: in
// the bar's keyboard mode the highlighted item is the focused one, and an
// item may have a name of its own instead of its caption: the item reads
// "Info" while it shows "?".
#pragma once

#include <QAction>
#include <QString>

// A menu bar with a keyboard mode of its own, which its items' accessible
// interface asks.
class MenuBarKeyboardMode {
 public:
  virtual bool inKeyboardMode() const = 0;
  // The item the keyboard mode highlights; none outside it.
  virtual QAction* highlightedItem() const = 0;

 protected:
  ~MenuBarKeyboardMode() = default;
};

// Makes a screen reader see the items of every menu bar with a keyboard
// mode so; once is enough.
void MakeMenuBarItemsAccessible();

// Gives the item of such a bar the name; the bar shows the caption unchanged.
void SetAccessibleName(QAction* item, const QString& name);
