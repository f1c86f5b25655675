// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// The clipboard of another program, read on a connection of the platform
// layer's own where the platform's clipboard would wait for a slow, hung or
// broken owner (X11: Qt's clipboard waits up to 5 s for each request and
// takes whatever comes). Elsewhere there is none, and Qt's clipboard answers.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QKeyEvent;

namespace platform {

class ForeignClipboard {
 public:
  static constexpr int kTimeoutMs = 5000;

  enum class Formats { Text, NoText, Unreadable };

  // Where the platform needs one and it can be opened; null otherwise.
  static std::unique_ptr<ForeignClipboard> Open();
  virtual ~ForeignClipboard() = default;

  // Called when the owner's list of formats has come, or its wait ended.
  std::function<void(Formats)> formatsKnown;

  // Whether any program owns the clipboard.
  virtual bool hasOwner() = 0;
  // Asks the owner for its formats; never waits.
  virtual void askFormats() = 0;
  // Whether that answer is still coming.
  virtual bool asking() const = 0;
  // The first characters of the text (a surrogate pair counts once), in
  // the best text format the owner offers; the formats first if they are
  // still coming: one wait in all, at most kTimeoutMs. None when the owner
  // failed or offers no text.
  virtual std::optional<QString> readText(int characters) = 0;
  // A key press queued while a read of text was under way: a repeat of a
  // held key that the user did not see answered.
  virtual bool queuedBehindRead(const QKeyEvent& press) const = 0;
  // A new owner: what was asked of the old one is dropped.
  virtual void forget() = 0;
};

}  // namespace platform
