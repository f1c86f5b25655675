// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include "keyboard.h"

#include <QKeyEvent>

#include "x11/x11_window.h"

namespace platform {

bool KeyStillDown(const QKeyEvent& release) { return x11::KeyIsDown(release.nativeScanCode()); }

}  // namespace platform
