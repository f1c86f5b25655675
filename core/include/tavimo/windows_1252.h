// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// Number text is single-byte Windows-1252; the fields hold UTF-16 and a
// terminal speaks UTF-8. One mapping for both, so that a text reads alike
// in the window and on the command line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tavimo {

// The byte of a character in the code page, or "?" (which fits no number)
// where the code page has none.
char Windows1252FromUnicode(char32_t character);

// The character of a byte; the five bytes the code page leaves unassigned
// stand for the C1 controls of their value.
char32_t UnicodeFromWindows1252(unsigned char byte);

// The first character of a UTF-8 text: its code, its length in bytes, and
// whether it was well formed. A malformed or cut-off sequence is one
// invalid character of one byte.
struct Utf8Character {
  char32_t code = 0;
  std::size_t size = 0;
  bool valid = false;
};
Utf8Character FirstUtf8Character(std::string_view text);

// How many bytes of number text a character of a field takes: one per UTF-16
// unit, so two for a character beyond U+FFFF (each a "?").
inline std::size_t NumberTextSizeOf(const Utf8Character& c) { return c.valid && c.code > 0xFFFF ? 2 : 1; }

// UTF-8 text to number text as a field holding the same characters gives
// it; a malformed byte becomes "?".
std::string Windows1252FromUtf8(std::string_view text);

// Number text to UTF-8.
std::string Utf8FromWindows1252(std::string_view text);

}  // namespace tavimo
