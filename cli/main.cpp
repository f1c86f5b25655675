// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// tavimo-convert: Tavimo's conversion from a terminal, without the windows.
#include <string>
#include <vector>

#include "console.h"
#include "convert_command.h"
#include "tavimo/extended.h"

int main(int argc, char* argv[]) {
  tavimo::ApplyFloatingPointSetting();
  const std::vector<std::string> arguments = Utf8Arguments(argc, argv);
  const CommandStreams streams{ReadInputLine, InputFailed,           WriteOutput,
                               WriteError,    FlushOutputForTerminal, FinishOutput};
  return RunConvertCommand(arguments, streams);
}
