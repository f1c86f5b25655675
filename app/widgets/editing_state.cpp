// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include "editing_state.h"

#include <algorithm>

// Takes a snapshot of caret and selection as plain positions, so Of must run before the text is
// replaced and ApplyTo after it.
EditingState EditingState::Of(const QLineEdit& field, bool enteredByKeyboard) {
  const int length = static_cast<int>(field.text().size());
  const int cursor = field.cursorPosition();
  if (!field.hasSelectedText()) return {length == 0 && enteredByKeyboard, cursor, cursor};
  const int start = field.selectionStart(), end = start + field.selectionLength();
  // The anchor is the end opposite the caret: 2 to 5 selected with the caret at 2 gives anchor 5.
  return {start == 0 && end == length, cursor == start ? end : start, cursor};
}

void EditingState::ApplyTo(QLineEdit& field) const {
  if (whole_) {
    field.selectAll();
    return;
  }
  const int length = static_cast<int>(field.text().size());
  auto clamped = [length](int at) { return std::clamp(at, 0, length); };
  const int anchor = clamped(anchor_), cursor = clamped(cursor_);
  // Clamping can collapse a selection: 4 to 6 on a three-character text becomes a caret at 3.
  if (anchor == cursor) {
    field.setCursorPosition(cursor);
  } else {
    field.setSelection(anchor, cursor - anchor);  // the caret ends at anchor + length
  }
}

void EditingState::ShowFromStart(QLineEdit& field) {
  field.deselect();
  field.setCursorPosition(0);
}
