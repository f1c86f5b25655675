// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include "windows_1252.h"

#include <gtest/gtest.h>

namespace {

TEST(Windows1252, FieldTextBecomesNumberTextByteForByte) {
  EXPECT_EQ(ToWindows1252(QString::fromUtf8("12,5 mm")), "12,5 mm");
  EXPECT_EQ(ToWindows1252(QString::fromUtf8("µm€ä")), "\xB5m\x80\xE4");
  EXPECT_EQ(ToWindows1252(QString::fromUtf8("1\u2212\u4E002")), "1??2") << "outside the code page";
  // The character is a surrogate pair, and each half becomes its own question mark.
  EXPECT_EQ(ToWindows1252(QString::fromUtf8("\U0001F600")), "??") << "one byte per UTF-16 unit";
  EXPECT_EQ(FromWindows1252("\xB5m\x80\x9F"), QString::fromUtf8("µm€Ÿ"));
  // Each assigned byte must survive the way to UTF-16 and back.
  for (int byte = 0; byte < 256; ++byte) {
    if (byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D) continue;  // unassigned
    // The explicit length keeps byte 0 as a character; a C string would end there.
    const std::string one(1, static_cast<char>(byte));
    EXPECT_EQ(ToWindows1252(FromWindows1252(one)), one) << byte;
  }
}

}  // namespace
