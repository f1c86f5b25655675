// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// How the program was asked to show its main window at start: on Windows by
// the show command a shortcut or "start" gives it; normal elsewhere.
#pragma once

namespace platform {

enum class StartupShow { Normal, Maximized, MinimizedInactive };

StartupShow StartupShowRequest();

// The request for a Windows show command (-1: none given). Maximised for
// SW_SHOWMAXIMIZED; minimised without activation for every minimising
// command, since shortcuts send SW_SHOWMINNOACTIVE while wine's and other
// launchers' "start /min" send SW_SHOWMINIMIZED; normal otherwise, also
// for SW_HIDE: the program has no other window to show.
StartupShow StartupShowForCommand(int showCommand);

}  // namespace platform
