// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include "windows_1252.h"

#include "tavimo/windows_1252.h"

// Carries text between Qt strings and single bytes, one UTF-16 unit per byte, with the core
// choosing each character.
char ToWindows1252(QChar c) { return tavimo::Windows1252FromUnicode(c.unicode()); }

std::string ToWindows1252(const QString& text) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  for (QChar c : text) bytes.push_back(ToWindows1252(c));
  return bytes;
}

QString FromWindows1252(std::string_view text) {
  QString result;
  result.reserve(static_cast<qsizetype>(text.size()));
  for (char byte : text) {
    // Without the unsigned char cast, bytes from 0x80 up would be negative where char is signed.
    result.append(QChar(static_cast<char16_t>(tavimo::UnicodeFromWindows1252(static_cast<unsigned char>(byte)))));
  }
  return result;
}
