// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>

#include "foreign_clipboard.h"

namespace x11 {

#if defined(TAVIMO_WITH_XCB)
// A clipboard reader on a connection of its own to the display Qt uses;
// null when it cannot connect.
std::unique_ptr<platform::ForeignClipboard> OpenClipboard();

// Whether a key press of the server time pressTime was queued while a read
// that ended at readEnded was under way: at or before that time. X times
// are milliseconds that wrap around.
bool PressQueuedBehindRead(std::uint32_t pressTime, std::uint32_t readEnded);

// Whether a window of Qt's connection owns the CLIPBOARD selection; true
// where the program does not run on X11.
bool OwnsClipboard();
#else
inline std::unique_ptr<platform::ForeignClipboard> OpenClipboard() { return nullptr; }
inline bool OwnsClipboard() { return true; }
#endif

}  // namespace x11
