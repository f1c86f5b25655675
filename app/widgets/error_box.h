// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// The error box: how an exception that escapes an event handler reaches the
// user. Handlers run their bodies through RunGuarded; the program goes on.
#pragma once

#include <QString>
#include <exception>
#include <functional>

// Raised only to cancel an operation silently; never shown.
class EAbort : public std::exception {
 public:
  const char* what() const noexcept override { return "Operation abgebrochen"; }
};

// The caption of error boxes and the text of the task-bar entry.
inline constexpr const char* kApplicationTitle = "tavimo";

// The message as the box shows it: "." is appended when the message is not
// empty and its last character sorts after ".".
QString ErrorBoxText(const QString& message);

// Shows the box: critical icon, caption "tavimo", one OK button, modal for
// the application. Afterwards the window that was active is active again.
void ShowErrorBox(const QString& message);

// Runs a handler; an exception escaping it is shown in the error box (an
// EAbort is not shown).
void RunGuarded(const std::function<void()>& handler);
