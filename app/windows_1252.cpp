// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include "windows_1252.h"

#include <array>

namespace {

// The characters of the bytes 0x80 to 0x9F; 0 where the code page has none.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

}  // namespace

char ToWindows1252(QChar c) {
  const char16_t u = c.unicode();
  // Here the byte equals the code unit: U+00E9 is 0xE9. Zero also returns here.
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<char>(u);
  for (std::size_t i = 0; i < kHighControls.size(); ++i) {
    // The index gives the byte: U+20AC at 0 becomes 0x80, U+0178 at 31 becomes 0x9F. Empty entries
    // must not match.
    if (kHighControls[i] == u && u != 0) return static_cast<char>(0x80 + i);
  }
  // Each half of a surrogate pair ends here, so an emoji gives two question marks.
  return '?';
}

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
    const auto b = static_cast<unsigned char>(byte);
    // A byte whose entry is 0 keeps its own value: 0x80 becomes U+20AC, but 0x81 becomes U+0081.
    const char16_t u = b >= 0x80 && b < 0xA0 && kHighControls[b - 0x80] ? kHighControls[b - 0x80] : b;
    result.append(QChar(u));
  }
  return result;
}
