// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// What the platform tells of a key beyond Qt's event.
#pragma once

class QKeyEvent;

namespace platform {

// Whether a key release is one of a held key's repeats. A held key on X11
// repeats as pairs of a release and a press with the same time; Qt marks
// such a release as a repeat only when the press has already been read from
// the server, which it sometimes has not. The event that came right after
// the release tells. False for events that did not come from the X server,
// and elsewhere.
bool ReleaseRepeats(const QKeyEvent& release);

}  // namespace platform
