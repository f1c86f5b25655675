// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// Whether a write to the clipboard took. On X11 the server refuses the
// selection to a program whose time is earlier than the time another
// program took it at; Qt then reports nothing but a line on stderr and
// answers as if it owned the clipboard.
#pragma once

namespace platform {

// Whether the program owns the clipboard now: true on X11 when a window of
// the program's connection is the CLIPBOARD selection's owner, and always
// elsewhere (a write there does not fail this way).
bool OwnsClipboard();

}  // namespace platform
