// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// The system clipboard as the edit commands read it.
//
// On X11 the text comes from another program, which may be slow, hung or
// answer nonsense. Qt's clipboard waits up to 5 s for each of its requests
// (the list of formats, the text, a fallback format) and takes whatever
// comes; so on xcb the reader asks the owner itself, on a connection of its
// own: whether the clipboard holds text is answered from what is known and
// never waits, one paste waits at most once, at most kTimeoutMs in all, and
// only the first characters of a text of a format it asked for are read.
// What it learnt (also that the owner failed) holds until the owner changes.
// Elsewhere, and while the program owns the clipboard itself, Qt's
// clipboard answers.
#pragma once

#include <QMetaObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QKeyEvent;

class ClipboardReader {
 public:
  static constexpr int kTimeoutMs = 5000;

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
  // X server.
  bool queuedBehindRead(const QKeyEvent& press) const;

 private:
  void changed();
  struct X11;
  X11* x11();
  std::unique_ptr<X11> x11_;
  enum class Known { Nothing, Text, NoText, Unreadable } known_ = Known::Nothing;
  std::optional<QString> text_;  // the text's first characters, once read from another program
  std::function<void(bool)> answered_;
  QMetaObject::Connection changed_;
};
