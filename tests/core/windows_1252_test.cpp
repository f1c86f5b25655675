// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include "tavimo/windows_1252.h"

#include <gtest/gtest.h>

namespace {

using tavimo::FirstUtf8Character;

// Checks the decoder one character at a time, over sequences of one to four bytes and malformed
// ones. A malformed start must give its first byte as the code, with size 1 and valid false, so a
// caller can step past it and go on.
TEST(Windows1252, FirstUtf8CharacterDecodesOrTakesOneByte) {
  const struct {
    const char* text;
    char32_t code;
    std::size_t size;
    // Tells a raw byte from a real character with the same number: the lone byte FF gives code
    // 0xFF, which is also U+00FF.
    bool valid;
  } cases[] = {
      {"a", U'a', 1, true},
      {"\xC2\xB5m", U'\u00B5', 2, true},
      {"\xE2\x82\xAC", U'\u20AC', 3, true},
      {"\xF0\x9F\x98\x80", U'\U0001F600', 4, true},
      {"\xF4\x8F\xBF\xBF", U'\U0010FFFF', 4, true},
      {"\x80", 0x80, 1, false},              // a continuation byte alone
      {"\xC0\xAF", 0xC0, 1, false},          // overlong
      {"\xE0\x80\xAF", 0xE0, 1, false},      // overlong
      {"\xED\xA0\x80", 0xED, 1, false},      // a surrogate
      {"\xF4\x90\x80\x80", 0xF4, 1, false},  // beyond U+10FFFF
      {"\xE2\x82", 0xE2, 1, false},          // cut off
      {"\xC2" "a", 0xC2, 1, false},          // no continuation
      {"\xFF", 0xFF, 1, false},
  };
  for (const auto& c : cases) {
    const tavimo::Utf8Character got = FirstUtf8Character(c.text);
    EXPECT_EQ(got.code, c.code) << c.text;
    EXPECT_EQ(got.size, c.size) << c.text;
    EXPECT_EQ(got.valid, c.valid) << c.text;
  }
  // Empty text has no byte to take, so the size is 0, not the 1 of a malformed byte.
  EXPECT_EQ(FirstUtf8Character("").size, 0u);
}

TEST(Windows1252, Utf8BecomesNumberTextAsAFieldHoldsIt) {
  EXPECT_EQ(tavimo::Windows1252FromUtf8("12,5 mm"), "12,5 mm");
  EXPECT_EQ(tavimo::Windows1252FromUtf8("\xC2\xB5m\xE2\x82\xAC\xC3\xA4"), "\xB5m\x80\xE4");
  // U+2212 and U+4E00 take three bytes each but give one question mark each. The literal is split
  // because a hex escape would otherwise take in the digit 2.
  EXPECT_EQ(tavimo::Windows1252FromUtf8("1\xE2\x88\x92\xE4\xB8\x80" "2"), "1??2") << "outside the code page";
  EXPECT_EQ(tavimo::Windows1252FromUtf8("\xF0\x9F\x98\x80"), "??") << "two UTF-16 units";
  EXPECT_EQ(tavimo::Windows1252FromUtf8("1\xB5" "2"), "1?2") << "a malformed byte";
  EXPECT_EQ(tavimo::Utf8FromWindows1252("\xB5m\x80\x9F"), "\xC2\xB5m\xE2\x82\xAC\xC5\xB8");
  for (int byte = 0; byte < 256; ++byte) {
    if (byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D) continue;  // unassigned
    // The count constructor keeps byte 0 as a string of length one, so NUL must survive the round
    // trip too.
    const std::string one(1, static_cast<char>(byte));
    EXPECT_EQ(tavimo::Windows1252FromUtf8(tavimo::Utf8FromWindows1252(one)), one) << byte;
  }
}

}  // namespace
