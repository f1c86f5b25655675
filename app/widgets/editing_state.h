// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// The caret and selection that the user has made in a field, kept across a
// text that the program writes into it. A fast typist's key is released
// after Tab or a click has moved on, and the late conversion rewrites the
// field just entered: the next keystroke must land where the user expects.
#pragma once

#include <QLineEdit>

class EditingState {
 public:
  // The state the user left in the field. enteredByKeyboard: the focus came
  // by Tab or Shift+Tab and the user has not clicked since, so that an empty
  // field counts as wholly selected too.
  static EditingState Of(const QLineEdit& field, bool enteredByKeyboard);

  // Puts the state onto the field's new text: all selected stays all
  // selected; a caret or a part selection stays where it was, clamped to
  // the new text, with the caret at the same end.
  void ApplyTo(QLineEdit& field) const;

  // A field the user is not in shows its text from the first character:
  // caret at the start, nothing selected, as a native field shows a value
  // set into it.
  static void ShowFromStart(QLineEdit& field);

 private:
  EditingState(bool whole, int anchor, int cursor) : whole_(whole), anchor_(anchor), cursor_(cursor) {}
  bool whole_;
  int anchor_;  // the fixed end of the selection; equal to cursor_ without one
  int cursor_;
};
