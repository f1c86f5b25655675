// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// The main window's menu bar, with the keyboard mode of a native one: Alt or
// F10 on its own in a field highlights the first item, whatever the mouse
// pointer rests on; Left and Right move the highlight, Enter or Space or an
// item's letter chooses, Escape, Alt or F10 leave. The keyboard then goes
// back to the field it came from, with its selection.
#pragma once

#include <QMenuBar>
#include <QPointer>

#include "accessible_menu_item.h"

class MenuBar : public QMenuBar, public MenuBarKeyboardMode {
 public:
  explicit MenuBar(QWidget* parent);

  void enterKeyboardMode(QWidget* returnTo);
  bool inKeyboardMode() const override { return highlighted_ != nullptr; }
  QAction* highlightedItem() const override { return highlighted_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override;

 private:
  QList<QAction*> items() const;
  void highlight(QAction* item);
  void leaveKeyboardMode();
  void choose(QAction* item);

  QAction* highlighted_ = nullptr;
  QPointer<QWidget> returnTo_;
  QList<quint32> keysDown_;  // the native key codes of the keys pressed in keyboard mode, not yet released
};
