// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "foreign_clipboard.h"

namespace x11 {

#if defined(TAVIMO_WITH_XCB)
// A clipboard reader on a connection of its own to the display Qt uses;
// null when it cannot connect.
std::unique_ptr<platform::ForeignClipboard> OpenClipboard();
#else
inline std::unique_ptr<platform::ForeignClipboard> OpenClipboard() { return nullptr; }
#endif

}  // namespace x11
