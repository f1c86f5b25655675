// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// A unit field: a single-line edit field that takes at most 15 characters
// from the user (typed, committed by an input method, pasted) while the
// program may write texts of any length into it. Every key press passes the
// shortcut dispatch, the focus keys, the field's own caret and delete keys,
// then the key-press filter; every key release goes to OnKeyUp.
#pragma once

#include <QFont>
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
  // The key-release handler: once per key, at its real release.
  std::function<void(NumberField*)> OnKeyUp;
  // Offered every key press first; returns true when it took the key.
  std::function<bool(QKeyEvent*)> OnShortcut;
  // Alt or F10 pressed and released with no other key between, after
  // OnKeyUp has run for that release: the menu bar's keyboard mode.
  std::function<void(NumberField*)> OnMenuBarKey;
  // The text changed by any means but writeText.
  std::function<void(NumberField*)> OnChange;

  // How many leading characters of a text of length characters fit within
  // the limit in place of the selection. Characters, not UTF-16 units: an
  // emoji counts once.
  qsizetype roomFor(qsizetype length) const;
  // Pastes the first line of text, as many of its leading characters as fit
  // within the limit in place of the selection; a full field with nothing
  // selected takes nothing, and an empty text changes nothing.
  void pasteWithinLimit(const QString& text);

  // The field's context menu; shown at the release of the right button, on
  // the menu key and on Shift+F10.
  std::function<void(NumberField*, QPoint globalPosition)> OnContextMenu;
  // A menu opened from the keyboard takes the keyboard: the release of the
  // key that opened it, and of a key held meanwhile, reach the menu. Key
  // releases in menu count as this field's.
  void takeKeyReleasesOf(QWidget* menu);

  // The text an update last read from this field as its source or wrote
  // into it; none before the first.
  std::optional<QString> convertedText;

  // Takes font once the field's first paint has reached the screen, where
  // that paint shows no text and no caret, or at once when an edit or a paint
  // that shows them comes first: loading a font delays the first frame.
  void setFontAfterFirstPaint(const QFont& font);

  // Writes a text from the program: no limit, not written when equal. The
  // field the user is in keeps the user's caret and selection; any other
  // shows the text from its first character.
  void writeText(const QString& text);

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void typeCharacter(char key);
  void dropEditHistory();
  static constexpr int kEditsKept = 64;  // edits the line edit keeps at most before they are dropped
  int editsSinceRewrite_ = 0;
  bool composing_ = false;  // an input method's text is shown, not yet committed
  void keyReleased(const QKeyEvent& event);
  void openContextMenuAtTextArea();
  tavimo::LengthUnit unit_;
  bool writing_ = false;
  bool enteredByKeyboard_ = false;  // by Tab or Shift+Tab, not clicked since
  void forgetMenuBarKey();
  void takeDeferredFont();
  std::optional<QFont> deferredFont_;
  bool fontPosted_ = false;
  int menuBarKey_ = 0;  // Alt or F10 while pressed alone
  QList<quint32> keysDown_;  // the native key codes of the keys pressed here and not yet released
};
