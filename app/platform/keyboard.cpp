// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include "keyboard.h"

#include <QKeyEvent>

#include "x11/x11_event_reader.h"

namespace platform {

// X server times are 32 bits wide, so Qt's 64-bit timestamp is narrowed to match.
bool ReleaseRepeats(const QKeyEvent& release) {
  return x11::ReleaseRepeats(release.nativeScanCode(), static_cast<std::uint32_t>(release.timestamp()));
}

}  // namespace platform
