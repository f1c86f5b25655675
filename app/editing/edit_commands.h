// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// The clipboard edit commands of the main window: cut, copy, paste and
// delete, each acting on the field that has the keyboard focus.
#pragma once

#include <QAction>
#include <QList>
#include <QString>
#include <cstdint>
#include <vector>

#include "clipboard_reader.h"

class NumberField;

enum class EditCommandKind { Cut, Copy, Paste, Delete };

// Shortcut codes: the key's virtual-key code in the low byte (a letter by its
// upper-case ASCII code, Delete 46), plus 0x2000 for Shift, 0x4000 for Ctrl,
// 0x8000 for Alt.
namespace ShortcutCode {
constexpr std::uint16_t kShift = 0x2000, kCtrl = 0x4000, kAlt = 0x8000;
constexpr std::uint16_t kDeleteKey = 46;
}  // namespace ShortcutCode

// "Umsch+", "Strg+", "Alt+", then the key's name: the letter, or "Entf".
QString ShortcutText(std::uint16_t code);

// The code of a key press with its whole Shift, Ctrl and Alt state; 0 for a
// key no command could have.
std::uint16_t ShortcutCodeOf(int key, Qt::KeyboardModifiers modifiers);

class EditCommand {
 public:
  EditCommand(const char* componentName, EditCommandKind commandKind, const char* captionText, const char* hintText,
              int image, std::uint16_t shortcutCode, ClipboardReader& clipboard);

  const QString name;
  const EditCommandKind kind;
  const QString category = QStringLiteral("Bearbeiten");
  const QString caption;
  const QString hint;
  const int imageIndex;
  const std::uint16_t shortcut;
  const bool disableIfNoTarget = true;

  bool enabled() const { return enabled_; }

  // Sets enabled from the field that has the focus: Cut, Copy and Delete
  // need a selection, Paste text on the clipboard; no such field disables.
  // Never waits for another program: while the clipboard's answer is
  // coming, Paste is enabled and follows the answer when it comes.
  void update();
  // Runs update, then the operation if enabled; true when it ran.
  bool execute();

  // A menu item bound to the command: its caption, a tab and the shortcut
  // text; it follows the command's enabled state.
  QAction* bindItem(QObject* parent, const char* itemName);

 private:
  void setEnabled(bool enabled);
  ClipboardReader& clipboard_;
  bool enabled_ = true;
  unsigned updates_ = 0;  // a late answer belongs to the last update only
  QList<QAction*> items_;
};

// The field that has the keyboard focus, if it is a unit field.
NumberField* FocusedField();

// The window's command list, in the order it holds its commands.
class ActionList {
 public:
  std::vector<EditCommand*> commands;

  // Executes the first command whose shortcut is code; true when it ran.
  bool executeShortcut(std::uint16_t code) const;
};
