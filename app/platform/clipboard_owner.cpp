// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include "clipboard_owner.h"

#include "x11/x11_clipboard.h"

namespace platform {

bool OwnsClipboard() { return x11::OwnsClipboard(); }

}  // namespace platform
