// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include "number_field.h"

#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QKeyEvent>
#include <QMouseEvent>

#include "error_box.h"
#include "windows_1252.h"

namespace {

constexpr char kBackspace = 8;

bool isCaretKey(int key) {
  return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Home || key == Qt::Key_End;
}

}  // namespace

NumberField::NumberField(QWidget* parent, tavimo::LengthUnit unit) : QLineEdit(parent), unit_(unit) {
  setAcceptDrops(false);
}

qsizetype NumberField::roomFor(qsizetype length) const {
  const qsizetype kept = text().size() - selectedText().size();
  return std::clamp<qsizetype>(kLengthLimit - kept, 0, length);
}

void NumberField::pasteWithinLimit(const QString& text) {
  qsizetype lineEnd = 0;
  while (lineEnd < text.size() && lineEnd <= kLengthLimit && text[lineEnd] != u'\n' && text[lineEnd] != u'\r') {
    ++lineEnd;
  }
  const qsizetype room = roomFor(lineEnd);
  if (room == 0 && !hasSelectedText()) return;
  insert(text.left(room));
}

void NumberField::writeText(const QString& text) {
  convertedText = text;
  if (this->text() != text) setText(text);
}

bool NumberField::event(QEvent* event) {
  // The line edit claims its own editing keys before shortcuts are looked
  // up; the field has none of them but what keyPressEvent lets through.
  if (event->type() == QEvent::ShortcutOverride) {
    event->ignore();
    return false;
  }
  return QLineEdit::event(event);
}

void NumberField::keyPressEvent(QKeyEvent* event) {
  bool taken = false;
  RunGuarded([&] { taken = OnShortcut && OnShortcut(event); });
  if (taken) return;

  const int key = event->key();
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
  if (isCaretKey(key) && !(modifiers & (Qt::AltModifier | Qt::MetaModifier))) {
    QLineEdit::keyPressEvent(event);  // with Shift it selects, with Ctrl it moves by words
    return;
  }
  if (key == Qt::Key_Delete && modifiers == Qt::NoModifier) {
    QLineEdit::keyPressEvent(event);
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
  if (modifiers & (Qt::AltModifier | Qt::MetaModifier)) return;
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
  if (event->isAutoRepeat()) return;  // a held key is released once
  RunGuarded([&] {
    if (OnKeyUp) OnKeyUp(this);
  });
}

// Committed input-method text is typed character by character.
void NumberField::inputMethodEvent(QInputMethodEvent* event) {
  if (event->commitString().isEmpty() && event->replacementLength() == 0) {
    QLineEdit::inputMethodEvent(event);
    return;
  }
  QInputMethodEvent preeditOnly(event->preeditString(), event->attributes());
  QLineEdit::inputMethodEvent(&preeditOnly);
  for (QChar c : event->commitString()) typeCharacter(ToWindows1252(c));
}

// The X11 selection paste by the middle button is off: text enters a field
// only within its limit and through the edit commands.
void NumberField::mousePressEvent(QMouseEvent* event) {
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
  if (event->reason() == QContextMenuEvent::Mouse || !OnContextMenu) return;
  QStyleOptionFrame option;
  initStyleOption(&option);
  const QRect textArea = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
  OnContextMenu(this, mapToGlobal(textArea.topLeft()));
}
