// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include "console.h"

#include <cstdio>

#ifdef _WIN32
#include <windows.h>
// after windows.h, which it needs
#include <fcntl.h>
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
bool write(FILE* stream, DWORD handleId, std::string_view utf8) {
  HANDLE handle = GetStdHandle(handleId);
  DWORD mode = 0;
  if (!utf8.empty() && GetConsoleMode(handle, &mode)) {
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
    if (std::fflush(stream) != 0) return false;
    DWORD written = 0;
    return WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr) != 0;
  }
  return std::fwrite(utf8.data(), 1, utf8.size(), stream) == utf8.size() && !std::ferror(stream);
}

bool inputIsTerminal() { return _isatty(_fileno(stdin)) != 0; }

// A pipe or a file is read in binary mode, so that its line ends are the
// reader's own ("\r\r\n" is a CR and a CR LF, as on Linux) and a Ctrl+Z is a
// character like others; a console keeps text mode, where Ctrl+Z ends the
// input.
void prepareInput() {
  [[maybe_unused]] static const bool binary = !inputIsTerminal() && _setmode(_fileno(stdin), _O_BINARY) != -1;
}

#else

bool write(FILE* stream, int, std::string_view utf8) {
  return std::fwrite(utf8.data(), 1, utf8.size(), stream) == utf8.size() && !std::ferror(stream);
}

bool inputIsTerminal() { return isatty(STDIN_FILENO) != 0; }

void prepareInput() {}

#endif

// A CR ends its line at once, without waiting for the next character (a
// terminal in raw mode sends nothing after Enter's CR); an LF that then
// comes first is the rest of a CR LF.
bool lineEndedInCr = false;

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
  prepareInput();
  line.clear();
  int c = std::getc(stdin);
  if (c == '\n' && lineEndedInCr) c = std::getc(stdin);
  while (c != EOF && c != '\n' && c != '\r') {
    line.push_back(static_cast<char>(c));
    c = std::getc(stdin);
  }
  lineEndedInCr = c == '\r';
  if (c == EOF) return !line.empty() && !InputFailed();
  return true;
}

bool InputFailed() { return std::ferror(stdin) != 0; }

bool WriteOutput(std::string_view utf8) {
#ifdef _WIN32
  return write(stdout, STD_OUTPUT_HANDLE, utf8);
#else
  return write(stdout, 1, utf8);
#endif
}

void WriteError(std::string_view utf8) {
#ifdef _WIN32
  write(stderr, STD_ERROR_HANDLE, utf8);
#else
  write(stderr, 2, utf8);
#endif
}

bool FlushOutputForTerminal() {
  static const bool terminal = inputIsTerminal();
  return !terminal || std::fflush(stdout) == 0;
}

bool FinishOutput() { return std::fflush(stdout) == 0 && !std::ferror(stdout); }
