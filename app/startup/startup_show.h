// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// How the main window first shows: normal, or as the program was asked to
// start (on Windows by the show command a shortcut or "start" gives it).
#pragma once

class QWidget;

enum class StartupShow { Normal, Maximized, MinimizedInactive };

// The request for a Windows show command (-1: none given). Maximised for
// SW_SHOWMAXIMIZED; minimised without activation for every minimising
// command, since shortcuts send SW_SHOWMINNOACTIVE while wine's and other
// launchers' "start /min" send SW_SHOWMINIMIZED; normal otherwise, also
// for SW_HIDE: the program has no other window to show.
StartupShow StartupShowForCommand(int showCommand);

// Shows the window as requested; a normal or maximised window is activated,
// a minimised one is not.
void ShowMainWindow(QWidget* window, StartupShow request);
