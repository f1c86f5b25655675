// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// The terminal in UTF-8: the arguments, standard input and output. Linux
// passes UTF-8 through as it is; on Windows the arguments come from the
// wide command line and a console is written in UTF-16, while pipes and
// files get UTF-8.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The arguments without the program's name.
std::vector<std::string> Utf8Arguments(int argc, char** argv);

// The next line of standard input without its line end: LF, CR LF or a CR
// alone, as a paste into a field ends its first line. False at the end of
// the input and when it cannot be read; a line cut off by a failed read is
// not handed on.
bool ReadInputLine(std::string& line);
// After ReadInputLine returned false: whether reading failed.
bool InputFailed();

// False when standard output cannot be written (any longer).
bool WriteOutput(std::string_view utf8);
void WriteError(std::string_view utf8);
// Hands what was written on to standard output's reader when standard input
// is a terminal, where a user waits for each result; false when that fails.
bool FlushOutputForTerminal();
// Hands on the rest; false when writing to standard output failed.
bool FinishOutput();
