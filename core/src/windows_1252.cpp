// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include "tavimo/windows_1252.h"

#include <array>

namespace tavimo {

namespace {

// The characters of the bytes 0x80 to 0x9F; 0 where the code page has none.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Takes the shortest UTF-8 form by range. U+20AC, for example, goes to the last branch: 0xE0 |
// 0x2, 0x80 | 0x02 and 0x80 | 0x2C give the bytes E2 82 AC.
void appendUtf8(std::string& out, char32_t c) {
  auto byte = [&out](char32_t b) { out.push_back(static_cast<char>(b)); };
  if (c < 0x80) {
    byte(c);
  } else if (c < 0x800) {
    byte(0xC0 | (c >> 6));
    byte(0x80 | (c & 0x3F));
  } else {  // every character of the code page lies below U+10000
    byte(0xE0 | (c >> 12));
    byte(0x80 | ((c >> 6) & 0x3F));
    byte(0x80 | (c & 0x3F));
  }
}

}  // namespace

char Windows1252FromUnicode(char32_t c) {
  // U+0080 to U+009F do not pass as they are: they go on to the table, find nothing there and end
  // as '?'. A NUL returns here too, so the zeros that mark the table's gaps can match no
  // character.
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  for (std::size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == c) return static_cast<char>(0x80 + i);
  }
  return '?';
}

char32_t UnicodeFromWindows1252(unsigned char byte) {
  // A byte in one of the table's gaps stands for itself, so 0x81 gives U+0081.
  return byte >= 0x80 && byte < 0xA0 && kHighControls[byte - 0x80] ? kHighControls[byte - 0x80] : byte;
}

Utf8Character FirstUtf8Character(std::string_view text) {
  if (text.empty()) return {};
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x80) return {lead, 1, true};
  std::size_t size = 0;
  char32_t code = 0;
  char32_t least = 0;  // below this the sequence is overlong
  // 0xC0 and 0xC1 are left out because they could only begin overlong sequences, and 0xF5 and
  // above because they would pass U+10FFFF.
  if (lead >= 0xC2 && lead <= 0xDF) {
    size = 2, code = lead & 0x1Fu, least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    size = 3, code = lead & 0x0Fu, least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    size = 4, code = lead & 0x07u, least = 0x10000;
  } else {
    return {lead, 1, false};
  }
  // A broken sequence counts as one byte, so the caller tries again at the very next byte and
  // loses no good character behind it.
  if (text.size() < size) return {lead, 1, false};
  for (std::size_t i = 1; i < size; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) return {lead, 1, false};
    code = (code << 6) | (next & 0x3Fu);
  }
  // The bytes E0 80 80 give 0, below the least of 0x800; ED A0 80 give the surrogate 0xD800. Both
  // are refused.
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {lead, 1, false};
  return {code, size, true};
}

std::string Windows1252FromUtf8(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  while (!text.empty()) {
    const Utf8Character c = FirstUtf8Character(text);
    if (c.valid) {
      bytes.append(NumberTextSizeOf(c), Windows1252FromUnicode(c.code));
    } else {
      bytes.push_back('?');
    }
    // The size is at least 1 for a text that is not empty, valid or not, so the loop ends.
    text.remove_prefix(c.size);
  }
  return bytes;
}

std::string Utf8FromWindows1252(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char byte : text) appendUtf8(out, UnicodeFromWindows1252(static_cast<unsigned char>(byte)));
  return out;
}

}  // namespace tavimo
