// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// What the platform tells of a key beyond Qt's event.
#pragma once

class QKeyEvent;

namespace platform {

// Whether a key is still held down when its release arrives. A held key on
// X11 repeats as pairs of a release and a press with the same time; Qt
// marks such a release as a repeat only when the press has already been
// read from the server, which it sometimes has not. The server's key map
// tells: during a repeat the key is down, after a real release it is up.
// False for events that did not come from the X server, and elsewhere.
bool KeyStillDown(const QKeyEvent& release);

}  // namespace platform
