// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include "edit_commands.h"

#include <QApplication>

#include "clipboard_owner.h"
#include "number_field.h"

// Takes the code apart: modifier bits first, in the fixed order Shift, Ctrl, Alt, then the low
// byte as the key. So 0x4058 (Ctrl and 0x58) gives "Strg+X", and 0x202E (Shift and 46) gives
// "Umsch+Entf".
QString ShortcutText(std::uint16_t code) {
  QString text;
  if (code & ShortcutCode::kShift) text += QStringLiteral("Umsch+");
  if (code & ShortcutCode::kCtrl) text += QStringLiteral("Strg+");
  if (code & ShortcutCode::kAlt) text += QStringLiteral("Alt+");
  const int key = code & 0xFF;
  if (key == ShortcutCode::kDeleteKey) return text + QStringLiteral("Entf");
  return text + QChar(key);
}

std::uint16_t ShortcutCodeOf(int key, Qt::KeyboardModifiers modifiers) {
  std::uint16_t code = 0;
  if (key >= Qt::Key_A && key <= Qt::Key_Z) {
    code = static_cast<std::uint16_t>(key);  // Qt's letter keys are their upper-case ASCII codes
  } else if (key == Qt::Key_Delete) {
    code = ShortcutCode::kDeleteKey;
  } else {
    // Zero even with modifiers held, so that a modifier bit alone never passes for a shortcut.
    return 0;
  }
  // Other modifiers, such as Meta or the keypad flag, leave no trace in the code: Ctrl+C is 0x4043
  // with or without them.
  if (modifiers & Qt::ShiftModifier) code |= ShortcutCode::kShift;
  if (modifiers & Qt::ControlModifier) code |= ShortcutCode::kCtrl;
  if (modifiers & Qt::AltModifier) code |= ShortcutCode::kAlt;
  return code;
}

EditCommand::EditCommand(const char* componentName, EditCommandKind commandKind, const char* captionText,
                         const char* hintText, int image, std::uint16_t shortcutCode, ClipboardReader& clipboard)
    : name(QString::fromLatin1(componentName)),
      kind(commandKind),
      caption(QString::fromUtf8(captionText)),
      hint(QString::fromUtf8(hintText)),
      imageIndex(image),
      shortcut(shortcutCode),
      clipboard_(clipboard) {}

NumberField* FocusedField() { return dynamic_cast<NumberField*>(QApplication::focusWidget()); }

void EditCommand::update() {
  // Counted before the focus is looked at, so that an update that finds no field also outdates a
  // pending clipboard answer, which could otherwise enable Paste again.
  const unsigned update = ++updates_;
  const NumberField* target = FocusedField();
  if (!target) {
    if (disableIfNoTarget) setEnabled(false);
    return;
  }
  if (kind == EditCommandKind::Paste) {
    setEnabled(clipboard_.holdsText([this, update](bool holds) {
      if (update == updates_) setEnabled(holds);
    }));
  } else {
    setEnabled(target->hasSelectedText());
  }
}

bool EditCommand::execute() {
  // Focus, selection and clipboard may have changed since the last update, so the enabled state is
  // renewed before it decides.
  update();
  NumberField* target = FocusedField();
  if (!enabled_ || !target) return false;
  switch (kind) {
    case EditCommandKind::Cut:
      // The text leaves the field only once the clipboard holds it.
      target->copy();
      if (platform::OwnsClipboard()) target->del();
      break;
    case EditCommandKind::Copy: target->copy(); break;
    case EditCommandKind::Delete: target->del(); break;
    case EditCommandKind::Paste:
      // A full field with nothing selected takes nothing: no need to ask.
      if (target->hasSelectedText() || target->roomFor(1) > 0) {
        // No paste inserts more than the limit, so no more characters are asked for. This call may
        // wait for the clipboard's owner.
        target->pasteWithinLimit(clipboard_.text(NumberField::kLengthLimit));
      }
      break;
  }
  return true;
}

QAction* EditCommand::bindItem(QObject* parent, const char* itemName) {
  // Menus show what follows the tab as the shortcut. The action itself gets no key sequence, so
  // key presses run commands through executeShortcut.
  auto* item = new QAction(caption + u'\t' + ShortcutText(shortcut), parent);
  item->setObjectName(QString::fromLatin1(itemName));
  item->setToolTip(hint);
  item->setStatusTip(hint);
  item->setEnabled(enabled_);
  // Kept as a bare pointer that setEnabled uses later: the item must live as long as the command
  // is updated.
  items_.append(item);
  return item;
}

void EditCommand::setEnabled(bool enabled) {
  enabled_ = enabled;
  for (QAction* item : items_) item->setEnabled(enabled);
}

bool ActionList::executeShortcut(std::uint16_t code) const {
  for (EditCommand* command : commands) {
    // The first match ends the search, even if its command is disabled and returns false.
    if (command->shortcut == code) return command->execute();
  }
  return false;
}
