// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include "tavimo/field_conversion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extended_notation.h"

namespace tavimo {
namespace {

using U = LengthUnit;

// Four stored values that start at a marker, so that a value left alone shows.
struct Fields {
  // Indexed by the LengthUnit value: 0 inch, 1 millimetre, 2 micrometre, 3 mil, the same order as
  // the texts.
  std::array<Extended, 4> values;
  Extended mmPerInch = Extended::fromBits(MmPerInch);
  std::int32_t errorPosition = -1;
  Fields() { values.fill(Extended::fromInteger(7)); }
  // The state points into this object, so the Fields must outlive it and stay where it is.
  FieldState state() { return {{&values[0], &values[1], &values[2], &values[3]}, &mmPerInch, &errorPosition}; }
  std::string notation(U unit) const { return Notation(values[static_cast<std::size_t>(unit)]); }
};

// 7 = 1.75 * 2^2: exponent 3FFF + 2, significand E000000000000000.
const std::string kSeven = "4001 E000000000000000";
const std::string kTwo = "4000 8000000000000000";

TEST(ReadFields, ReadsEveryGivenTextAndLeavesTheOthers) {
  Fields f;
  FieldTexts texts{};
  texts[0] = "2";
  texts[2] = "1x";  // stops at the x: 1, error position 2
  ReadFields(U::Inch, texts, f.state());
  EXPECT_EQ(f.notation(U::Inch), kTwo);
  EXPECT_EQ(f.notation(U::Millimetre), kSeven);
  EXPECT_EQ(f.notation(U::Micrometre), "3FFF 8000000000000000");
  EXPECT_EQ(f.notation(U::Mil), kSeven);
  EXPECT_EQ(f.errorPosition, 2) << "the last parse's";
}

// The largest extended value is about 1.19e4932, so 1e4933 overflows. Fields are read in index
// order: the inch is stored by then, the micrometre and mil are never reached.
TEST(ReadFields, OverflowInTheSourceAbandonsTheReadAfterTheFieldsBeforeIt) {
  Fields f;
  const FieldTexts texts{"2", "1e4933", "2", "2"};
  EXPECT_THROW(ReadFields(U::Millimetre, texts, f.state()), EOverflow);
  EXPECT_EQ(f.notation(U::Inch), kTwo);
  EXPECT_EQ(f.notation(U::Millimetre), kSeven);
  EXPECT_EQ(f.notation(U::Micrometre), kSeven);
  EXPECT_EQ(f.notation(U::Mil), kSeven);
}

TEST(ReadFields, OverflowInATargetKeepsItsValueAndReadsOn) {
  Fields f;
  // The same overflowing text, now outside the source field, so it must not throw.
  const FieldTexts texts{"1e4933", "2", "2", "2"};
  ReadFields(U::Mil, texts, f.state());
  EXPECT_EQ(f.notation(U::Inch), kSeven);
  EXPECT_EQ(f.notation(U::Mil), kTwo);
}

TEST(UpdateFields, ConvertsFromTheSourceWhateverTheOtherTextsHold) {
  Fields f;
  const FieldTexts texts{"abc", "1e4933", "3", "1"};
  std::vector<std::string> written;
  // The callback ignores the unit, so the vector checks the order of the writes too, and that the
  // source gets none. 1 mil is 25.4 micrometres, shown as 25.
  UpdateFields(U::Mil, texts, f.state(), [&](U, std::string_view text) { written.emplace_back(text); });
  EXPECT_EQ(written, (std::vector<std::string>{"0.0254000", "0.0010000", "25"}));
}

TEST(ConvertFieldText, TheFourTextsInUtf8) {
  // The comma is a decimal separator and the blank, the fifth character, ends the number: 12.5 /
  // 25.4 = 0.4921260.
  const FieldConversion c = ConvertFieldText(U::Millimetre, "12,5 mm");
  EXPECT_EQ(c.text(U::Millimetre), "12,5 mm") << "the source as given";
  EXPECT_EQ(c.text(U::Inch), "0.4921260");
  EXPECT_EQ(c.text(U::Mil), "492.126");
  EXPECT_EQ(c.text(U::Micrometre), "12500");
  EXPECT_EQ(c.errorPosition, 5);
  // The micro sign stops the number: the second character.
  EXPECT_EQ(ConvertFieldText(U::Micrometre, "1µm").errorPosition, 2);
  // Far beyond the range the result is an infinity, where 1e4933 throws.
  EXPECT_EQ(ConvertFieldText(U::Inch, "1e5120").text(U::Micrometre), "+Inf");
}

TEST(ConvertFieldText, OverflowDeliversNothing) {
  EXPECT_THROW(ConvertFieldText(U::Inch, "1e4933"), EOverflow);
  // 1e4930 itself fits; times 1000 it is 1e4933.
  EXPECT_THROW(ConvertFieldText(U::Millimetre, "1e4930"), EOverflow) << "the micrometre step overflows";
}

}  // namespace
}  // namespace tavimo
