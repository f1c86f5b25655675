// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// How the main window first shows: normal, or as the program was asked to
// start.
#pragma once

#include "startup_request.h"

class QWidget;

// Shows the window as requested; a normal or maximised window is activated,
// a minimised one is not.
void ShowMainWindow(QWidget* window, platform::StartupShow request);
