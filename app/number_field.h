// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// A unit field: a single-line edit field that takes at most 15 characters
// from the user (typed, committed by an input method, pasted) while the
// program may write texts of any length into it. Every key press passes the
// shortcut dispatch, the focus keys, the field's own caret and delete keys,
// then the key-press filter; every key release goes to OnKeyUp.
#pragma once

#include <QLineEdit>
#include <functional>
#include <optional>

#include "tavimo/length_conversion.h"

class NumberField : public QLineEdit {
 public:
  static constexpr int kLengthLimit = 15;

  NumberField(QWidget* parent, tavimo::LengthUnit unit);

  tavimo::LengthUnit unit() const { return unit_; }

  // The key-press filter: may replace the character (a single byte) or set
  // it to 0 to drop it.
  std::function<void(NumberField*, char&)> OnKeyPress;
  // The key-release handler.
  std::function<void(NumberField*)> OnKeyUp;
  // Offered every key press first; returns true when it took the key.
  std::function<bool(QKeyEvent*)> OnShortcut;

  // How many leading characters of text fit within the limit in place of
  // the selection.
  qsizetype roomFor(qsizetype length) const;
  // Pastes the first line of text, as many of its leading characters as fit
  // within the limit in place of the selection; a full field with nothing
  // selected takes nothing.
  void pasteWithinLimit(const QString& text);

  // The field's context menu; shown at the release of the right button or
  // on the keyboard's context-menu request.
  std::function<void(NumberField*, QPoint globalPosition)> OnContextMenu;

  // The text an update last read from this field or wrote into it; a key
  // release on that same text converts nothing.
  std::optional<QString> convertedText;

  // Writes a text from the program: no limit, and not written when equal.
  void writeText(const QString& text);

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void typeCharacter(char key);
  tavimo::LengthUnit unit_;
};
