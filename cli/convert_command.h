// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// tavimo-convert: its options, its output and its exit status, on streams
// the caller gives (UTF-8 text throughout).
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

// Exit statuses; the last three are those of BSD's sysexits.
inline constexpr int kExitConverted = 0;
inline constexpr int kExitOverflow = 2;
inline constexpr int kExitUsage = 64;       // EX_USAGE
inline constexpr int kExitNotANumber = 65;  // EX_DATAERR, under --strict
inline constexpr int kExitInputOutput = 74;  // EX_IOERR: standard input or output failed

struct CommandStreams {
  // The next line of standard input without its line end; false at its end
  // and when it cannot be read.
  std::function<bool(std::string& line)> readLine;
  // After readLine returned false: whether reading failed.
  std::function<bool()> inputFailed = [] { return false; };
  // Each false once standard output cannot be written.
  std::function<bool(std::string_view)> out;
  std::function<void(std::string_view)> err;
  // Called after each result read from standard input, so that a reader at
  // the other end of a pipe gets it at once when that matters.
  std::function<bool()> resultDone = [] { return true; };
  // Called last, to hand on all that was written.
  std::function<bool()> finish = [] { return true; };
};

// The arguments without the program's name.
int RunConvertCommand(std::span<const std::string> arguments, const CommandStreams& streams);
