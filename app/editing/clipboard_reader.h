// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// The system clipboard as the edit commands read it. Whether it holds text
// is answered from what is known and never waits; one paste waits at most
// once; only the first characters of a text are taken, and only text: no
// NUL or other control character but tab and the line breaks. What was
// learnt of another program's clipboard (also that its owner failed) holds
// until the owner changes. Another program's clipboard is read through the
// platform layer where the platform's own clipboard would wait for a slow
// owner; elsewhere, and while the program owns the clipboard itself, Qt's
// clipboard answers.
#pragma once

#include <QMetaObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "foreign_clipboard.h"

class QKeyEvent;

class ClipboardReader {
 public:
  static constexpr int kTimeoutMs = platform::ForeignClipboard::kTimeoutMs;

  ClipboardReader();
  ~ClipboardReader();
  ClipboardReader(const ClipboardReader&) = delete;
  ClipboardReader& operator=(const ClipboardReader&) = delete;

  // Whether the clipboard holds text, from what is known; never waits.
  // While that is not known yet it says true, asks the owner, and calls
  // answered with the answer when it comes (unless a later call replaced it).
  bool holdsText(std::function<void(bool)> answered = {});
  // At least the first characters of the text, up to characters of them
  // (a surrogate pair counts once); may wait once, at most kTimeoutMs.
  // Empty when the clipboard holds no text or it cannot be read.
  QString text(int characters);
  // A key press queued while a read of text was under way: a repeat of a
  // held key that the user did not see answered. Only for events from the
  // window system.
  bool queuedBehindRead(const QKeyEvent& press) const;

 private:
  void changed();
  platform::ForeignClipboard* foreign();
  std::unique_ptr<platform::ForeignClipboard> foreign_;
  bool foreignOpened_ = false;
  enum class Known { Nothing, Text, NoText, Unreadable } known_ = Known::Nothing;
  // The text's first characters, once read from another program, and how
  // many were asked for.
  std::optional<QString> text_;
  int textCharacters_ = 0;
  std::function<void(bool)> answered_;
  QMetaObject::Connection changed_;
};
