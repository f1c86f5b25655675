// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include "console.h"

#include <cstdio>

#ifdef _WIN32
#include <windows.h>
// after windows.h, which it needs
#include <io.h>
#include <shellapi.h>
#else
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32

std::string utf8FromWide(const wchar_t* text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return {};
  std::string result(static_cast<std::size_t>(size - 1), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, result.data(), size, nullptr, nullptr);
  return result;
}

// A console takes UTF-16, whatever its code page; a pipe or a file the
// bytes, in text mode (lines end in "\r\n").
void write(FILE* stream, DWORD handleId, std::string_view utf8) {
  HANDLE handle = GetStdHandle(handleId);
  DWORD mode = 0;
  if (!utf8.empty() && GetConsoleMode(handle, &mode)) {
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
    std::fflush(stream);
    DWORD written = 0;
    WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    return;
  }
  std::fwrite(utf8.data(), 1, utf8.size(), stream);
}

bool inputIsTerminal() { return _isatty(_fileno(stdin)) != 0; }

#else

void write(FILE* stream, int, std::string_view utf8) { std::fwrite(utf8.data(), 1, utf8.size(), stream); }

bool inputIsTerminal() { return isatty(STDIN_FILENO) != 0; }

#endif

}  // namespace

std::vector<std::string> Utf8Arguments([[maybe_unused]] int argc, [[maybe_unused]] char** argv) {
  std::vector<std::string> arguments;
#ifdef _WIN32
  // argv is in the ANSI code page, which loses a "µ" on some systems.
  int count = 0;
  if (wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
    for (int i = 1; i < count; ++i) arguments.push_back(utf8FromWide(wide[i]));
    LocalFree(wide);
    return arguments;
  }
#endif
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  return arguments;
}

bool ReadInputLine(std::string& line) {
  line.clear();
  int c = 0;
  while ((c = std::getc(stdin)) != EOF && c != '\n') line.push_back(static_cast<char>(c));
  if (c == EOF && line.empty()) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

void WriteOutput(std::string_view utf8) {
#ifdef _WIN32
  write(stdout, STD_OUTPUT_HANDLE, utf8);
#else
  write(stdout, 1, utf8);
#endif
}

void WriteError(std::string_view utf8) {
#ifdef _WIN32
  write(stderr, STD_ERROR_HANDLE, utf8);
#else
  write(stderr, 2, utf8);
#endif
}

void FlushOutputForTerminal() {
  static const bool terminal = inputIsTerminal();
  if (terminal) std::fflush(stdout);
}

bool FinishOutput() { return std::fflush(stdout) == 0 && !std::ferror(stdout); }
