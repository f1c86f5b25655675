// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include "menu_bar.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QStyleOptionMenuItem>

MenuBar::MenuBar(QWidget* parent) : QMenuBar(parent) {
  MakeMenuBarItemsAccessible();
  connect(this, &QMenuBar::triggered, this, [this] { leaveKeyboardMode(); });
}

QList<QAction*> MenuBar::items() const {
  QList<QAction*> shown;
  for (QAction* action : actions()) {
    if (action->isVisible() && !action->isSeparator()) shown.append(action);
  }
  return shown;
}

void MenuBar::enterKeyboardMode(QWidget* returnTo) {
  const QList<QAction*> shown = items();
  if (shown.isEmpty()) return;
  returnTo_ = returnTo;
  keysDown_.clear();
  setFocus(Qt::MenuBarFocusReason);  // first: a screen reader hears of the bar, then of its item
  highlight(shown.front());
}

// A screen reader is told that the highlighted item has the focus.
void MenuBar::highlight(QAction* item) {
  highlighted_ = item;
  update();
  if (!item) return;
  QAccessibleEvent focused(item, QAccessible::Focus);
  QAccessible::updateAccessibility(&focused);
}

void MenuBar::leaveKeyboardMode() {
  if (!highlighted_) return;
  highlight(nullptr);
  if (returnTo_ && hasFocus()) returnTo_->setFocus(Qt::MenuBarFocusReason);
  returnTo_ = nullptr;
}

void MenuBar::choose(QAction* item) {
  leaveKeyboardMode();
  item->trigger();
}

// Qt's own Alt handling takes the keyboard when Alt is released, before the
// field sees that release; here the field runs its update first and then
// asks for the keyboard mode.
bool MenuBar::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Alt || key == Qt::Key_Meta) return false;
  }
  return QMenuBar::eventFilter(watched, event);
}

void MenuBar::keyPressEvent(QKeyEvent* event) {
  if (!highlighted_) {
    QMenuBar::keyPressEvent(event);
    return;
  }
  event->accept();
  if (!event->isAutoRepeat()) keysDown_.append(event->nativeScanCode());
  const QList<QAction*> shown = items();
  const qsizetype at = shown.indexOf(highlighted_);
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Backtab:
      highlight(shown[(at + shown.size() - 1) % shown.size()]);
      return;
    case Qt::Key_Right:
    case Qt::Key_Tab:
      highlight(shown[(at + 1) % shown.size()]);
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      choose(highlighted_);
      return;
    case Qt::Key_Escape:
    case Qt::Key_Alt:
    case Qt::Key_F10:
      leaveKeyboardMode();
      return;
    default:
      break;
  }
  // An item's underlined letter chooses it, with or without Alt.
  for (QAction* item : shown) {
    const QKeySequence mnemonic = QKeySequence::mnemonic(item->text());
    if (!mnemonic.isEmpty() && mnemonic[0].key() == event->key()) {
      choose(item);
      return;
    }
  }
}

// The release of a key that went down neither here nor while Alt was held
// in the field: the desktop took that key, and the Alt tap before it was
// part of its shortcut (mutter's Alt+F10 sends the release of F10, never its
// press, and may send it after Alt's). Modifiers held across the tap are no
// such sign.
void MenuBar::keyReleaseEvent(QKeyEvent* event) {
  QMenuBar::keyReleaseEvent(event);
  if (!highlighted_ || event->isAutoRepeat() || event->nativeScanCode() == 0) return;
  if (keysDown_.removeOne(event->nativeScanCode())) return;
  switch (event->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R: return;
    default: leaveKeyboardMode();
  }
}

// Another window or a click elsewhere took the keyboard. When the window
// gets it back, it goes to the field, not to a bar out of keyboard mode.
void MenuBar::focusOutEvent(QFocusEvent* event) {
  QMenuBar::focusOutEvent(event);
  if (!highlighted_) return;
  highlight(nullptr);
  if (returnTo_ && !window()->isActiveWindow()) returnTo_->setFocus(Qt::MenuBarFocusReason);
  returnTo_ = nullptr;
}

// In keyboard mode only the highlighted item is drawn selected, as an open
// menu's item is; the item under the pointer is not.
void MenuBar::initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const {
  QMenuBar::initStyleOption(option, action);
  if (!highlighted_) return;
  if (action == highlighted_) {
    option->state |= QStyle::State_Selected | QStyle::State_Sunken;
  } else {
    option->state &= ~(QStyle::State_Selected | QStyle::State_Sunken);
  }
}
