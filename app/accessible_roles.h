// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// What a screen reader is told each of the program's own widgets is: Qt
// reports a plain widget as a filler, so the main window would be no frame,
// the About window no dialog and the logos no images; and the About panel,
// which takes the focus by the arrow keys only, would not be focusable.
#pragma once

// Installs the interfaces for the main window (a frame), the About window
// (a dialog), the logos (images) and the About panel (a focusable panel).
void InstallAccessibleRoles();
