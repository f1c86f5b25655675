// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include "number_field.h"

#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionFrame>

#include "editing_state.h"
#include "error_box.h"
#include "keyboard.h"
#include "windows_1252.h"

namespace {

constexpr char kBackspace = 8;

bool isCaretKey(int key) {
  return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Home || key == Qt::Key_End;
}

Qt::KeyboardModifiers shiftCtrlAltMeta(const QKeyEvent& event) {
  return event.modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
}

// Alt (its press carries its own modifier) or F10, on its own.
bool isMenuBarKey(const QKeyEvent& event) {
  const Qt::KeyboardModifiers modifiers = shiftCtrlAltMeta(event);
  return (event.key() == Qt::Key_Alt && (modifiers & ~Qt::AltModifier) == Qt::NoModifier) ||
         (event.key() == Qt::Key_F10 && modifiers == Qt::NoModifier);
}

// A surrogate pair is one character.
qsizetype characterLength(QStringView text, qsizetype at) {
  return at + 1 < text.size() && text[at].isHighSurrogate() && text[at + 1].isLowSurrogate() ? 2 : 1;
}

// What edits the text or places the caret by it. (A paint that shows the
// caret or a text takes the font too; the caret's place reported to the
// input method is brought up to date with it.)
bool needsFont(QEvent::Type type) {
  switch (type) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::ContextMenu:
      return true;
    default:
      return false;
  }
}

qsizetype characterCount(QStringView text) {
  qsizetype count = 0;
  for (qsizetype at = 0; at < text.size(); at += characterLength(text, at)) ++count;
  return count;
}

}  // namespace

NumberField::NumberField(QWidget* parent, tavimo::LengthUnit unit) : QLineEdit(parent), unit_(unit) {
  setAcceptDrops(false);
  connect(this, &QLineEdit::textChanged, this, [this] {
    if (writing_) return;
    if (++editsSinceRewrite_ == kEditsKept) {
      // Not from within the line edit's own change.
      QMetaObject::invokeMethod(this, [this] { dropEditHistory(); }, Qt::QueuedConnection);
    }
    if (OnChange) OnChange(this);
  });
}

// The line edit keeps every edit for its undo, which no key or command of
// the field reaches, and drops them only when its text is set: the text is
// set again as it stands, with the user's caret and selection. Never while
// an input method composes, which a new text would end.
void NumberField::dropEditHistory() {
  if (composing_) {
    editsSinceRewrite_ = kEditsKept - 1;  // again at the next edit
    return;
  }
  const EditingState state = EditingState::Of(*this, enteredByKeyboard_);
  writing_ = true;
  setText(text());
  writing_ = false;
  state.ApplyTo(*this);
  editsSinceRewrite_ = 0;
}

qsizetype NumberField::roomFor(qsizetype length) const {
  const qsizetype kept = characterCount(text()) - characterCount(selectedText());
  return std::clamp<qsizetype>(kLengthLimit - kept, 0, length);
}

void NumberField::pasteWithinLimit(const QString& text) {
  if (text.isEmpty()) return;
  // The leading characters of the first line that fit, never half a pair.
  qsizetype room = roomFor(kLengthLimit), end = 0;
  for (; room > 0 && end < text.size() && text[end] != u'\n' && text[end] != u'\r'; --room) {
    end += characterLength(text, end);
  }
  if (end == 0 && !hasSelectedText()) return;
  insert(text.left(end));
}

void NumberField::setFontAfterFirstPaint(const QFont& font) { deferredFont_ = font; }

void NumberField::takeDeferredFont() {
  if (!deferredFont_) return;
  setFont(*deferredFont_);
  deferredFont_.reset();
  updateMicroFocus();
}

void NumberField::writeText(const QString& text) {
  takeDeferredFont();
  convertedText = text;
  if (this->text() == text) return;
  // The window's focus field, also while a menu or the menu bar has the keys.
  const bool userIsIn = window()->focusWidget() == this;
  const EditingState state = EditingState::Of(*this, enteredByKeyboard_);
  writing_ = true;
  setText(text);
  writing_ = false;
  editsSinceRewrite_ = 0;
  if (userIsIn) {
    state.ApplyTo(*this);
  } else {
    EditingState::ShowFromStart(*this);
  }
}

void NumberField::takeKeyReleasesOf(QWidget* menu) { menu->installEventFilter(this); }

bool NumberField::event(QEvent* event) {
  if (deferredFont_) {
    if (event->type() == QEvent::Paint && !fontPosted_ && text().isEmpty() && !hasFocus()) {
      // Nothing drawn in the font: it comes after the flush of the whole
      // window, which this paint is part of.
      fontPosted_ = true;
      QMetaObject::invokeMethod(this, &NumberField::takeDeferredFont, Qt::QueuedConnection);
    } else if (event->type() == QEvent::Paint || needsFont(event->type())) {
      takeDeferredFont();
    }
  }
  if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
    const auto& key = *static_cast<QKeyEvent*>(event);
    if (!isMenuBarKey(key)) {
      forgetMenuBarKey();
    } else if (!key.isAutoRepeat()) {
      menuBarKey_ = key.key();
    }
    if (event->type() == QEvent::KeyPress && !key.isAutoRepeat()) keysDown_.append(key.nativeScanCode());
  }
  // The line edit claims its own editing keys before shortcuts are looked
  // up; the field has none of them but what keyPressEvent lets through.
  if (event->type() == QEvent::ShortcutOverride) {
    event->ignore();
    return false;
  }
  return QLineEdit::event(event);
}

bool NumberField::eventFilter(QObject* watched, QEvent* event) {
  if (watched != this && event->type() == QEvent::KeyRelease) keyReleased(*static_cast<QKeyEvent*>(event));
  return QLineEdit::eventFilter(watched, event);
}

void NumberField::keyPressEvent(QKeyEvent* event) {
  bool taken = false;
  RunGuarded([&] { taken = OnShortcut && OnShortcut(event); });
  if (taken) return;

  const int key = event->key();
  const Qt::KeyboardModifiers modifiers = shiftCtrlAltMeta(*event);
  if (isCaretKey(key) && !(modifiers & (Qt::AltModifier | Qt::MetaModifier))) {
    QLineEdit::keyPressEvent(event);  // with Shift it selects, with Ctrl it moves by words
    return;
  }
  if (key == Qt::Key_Delete && modifiers == Qt::NoModifier) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  if (key == Qt::Key_F10 && modifiers == Qt::ShiftModifier) {
    event->accept();  // the keyboard's context-menu request, like the menu key
    openContextMenuAtTextArea();
    return;
  }
  char character = 0;
  if (key == Qt::Key_Backspace) {
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
      event->accept();  // Ctrl+Backspace and Alt+Backspace do nothing
      return;
    }
    character = kBackspace;
  } else if (!event->text().isEmpty()) {
    character = ToWindows1252(event->text().front());
  } else {
    event->ignore();  // not a character: for the window (menu keys and the like)
    return;
  }
  event->accept();
  // A control combination gives no character, even where the layout has
  // one for it (Ctrl+minus, Ctrl+1); AltGr, which some systems report as
  // Ctrl+Alt, gives no digit or sign either.
  if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return;
  typeCharacter(character);
}

// The key-press filter, then the insertion within the limit.
void NumberField::typeCharacter(char key) {
  RunGuarded([&] {
    if (OnKeyPress) OnKeyPress(this, key);
  });
  if (key == 0) return;
  if (key == kBackspace) {
    QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QLineEdit::keyPressEvent(&backspace);
    return;
  }
  if (static_cast<unsigned char>(key) < 0x20) return;  // other control characters do nothing
  if (roomFor(1) == 1) insert(FromWindows1252(std::string_view(&key, 1)));
}

void NumberField::keyReleaseEvent(QKeyEvent* event) {
  event->accept();
  keyReleased(*event);
}

// A held key repeats its press but is released once.
void NumberField::keyReleased(const QKeyEvent& event) {
  if (event.isAutoRepeat() || platform::ReleaseRepeats(event)) return;
  RunGuarded([&] {
    if (OnKeyUp) OnKeyUp(this);
  });
  // A key released here that went down elsewhere ends the menu key: an Alt
  // pressed in the menu bar, which it made leave its keyboard mode (both Alt
  // keys together leave the bar, and must not enter it again here), or a
  // key the desktop took for a shortcut of its own (mutter's Alt+F10), whose
  // press the program never saw.
  const bool pressedHere = keysDown_.removeOne(event.nativeScanCode());
  if (!pressedHere) forgetMenuBarKey();
  if (menuBarKey_ == 0 || event.key() != menuBarKey_) return;
  forgetMenuBarKey();
  if (OnMenuBarKey && hasFocus()) OnMenuBarKey(this);
}

void NumberField::forgetMenuBarKey() { menuBarKey_ = 0; }

// Committed input-method text is typed character by character.
void NumberField::inputMethodEvent(QInputMethodEvent* event) {
  composing_ = !event->preeditString().isEmpty();
  if (event->commitString().isEmpty() && event->replacementLength() == 0) {
    QLineEdit::inputMethodEvent(event);
    return;
  }
  QInputMethodEvent preeditOnly(event->preeditString(), event->attributes());
  QLineEdit::inputMethodEvent(&preeditOnly);
  for (QChar c : event->commitString()) typeCharacter(ToWindows1252(c));
}

// Pasting the mouse selection with the middle button is off: text enters a
// field only within its limit and through the edit commands.
void NumberField::mousePressEvent(QMouseEvent* event) {
  forgetMenuBarKey();  // Alt with a click is no menu key
  enteredByKeyboard_ = false;
  if (event->button() == Qt::MiddleButton) {
    event->accept();
    return;
  }
  QLineEdit::mousePressEvent(event);
}

void NumberField::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::MiddleButton) {
    event->accept();
    return;
  }
  if (event->button() == Qt::RightButton && rect().contains(event->position().toPoint())) {
    event->accept();
    if (OnContextMenu) OnContextMenu(this, event->globalPosition().toPoint());
    return;
  }
  QLineEdit::mouseReleaseEvent(event);
}

// The menu opens at the release of the right button (above); the keyboard's
// request opens it at the top-left corner of the text area. The line edit's
// own menu never shows.
void NumberField::contextMenuEvent(QContextMenuEvent* event) {
  event->accept();
  if (event->reason() != QContextMenuEvent::Mouse) openContextMenuAtTextArea();
}

void NumberField::openContextMenuAtTextArea() {
  if (!OnContextMenu) return;
  QStyleOptionFrame option;
  initStyleOption(&option);
  const QRect textArea = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
  OnContextMenu(this, mapToGlobal(textArea.topLeft()));
}

// Tab and Shift+Tab select the whole text; a focus that comes back to the
// field (from another window, a menu, the menu bar) leaves things as they
// were.
void NumberField::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  switch (event->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason: enteredByKeyboard_ = true; break;
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason: break;
    default: enteredByKeyboard_ = false; break;
  }
}

// The menu bar's keyboard mode gives the focus back to the field it took it
// from; the selection stays, as it does while a menu is open.
void NumberField::focusOutEvent(QFocusEvent* event) {
  forgetMenuBarKey();  // Alt+Tab to another window and back is no menu key
  keysDown_.clear();  // their releases go elsewhere
  if (event->reason() == Qt::MenuBarFocusReason) {
    QFocusEvent kept(QEvent::FocusOut, Qt::PopupFocusReason);
    QLineEdit::focusOutEvent(&kept);
    return;
  }
  QLineEdit::focusOutEvent(event);
}
