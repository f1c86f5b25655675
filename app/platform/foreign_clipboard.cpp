// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include "foreign_clipboard.h"

#include "x11/x11_clipboard.h"

namespace platform {

std::unique_ptr<ForeignClipboard> ForeignClipboard::Open() { return x11::OpenClipboard(); }

}  // namespace platform
