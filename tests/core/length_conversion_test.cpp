// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include "tavimo/length_conversion.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "extended_notation.h"

namespace tavimo {
namespace {

using U = LengthUnit;

// What one conversion delivered, in order.
struct Delivered {
  // Kept beside the map because a unit delivered twice would leave just one entry there.
  std::vector<U> order;
  std::map<U, std::string> texts;
};

// Uses the parsed value and ignores ErrorPosition, so a text that breaks off converts by the
// number read up to that point: "1.5-" inches gives 38.1 mm, and an empty text gives zeros.
Delivered convert(U source, std::string_view text) {
  Delivered result;
  ConvertLength(source, ParseNumber(text).value, Extended::fromBits(MmPerInch), [&](U target, std::string_view t) {
    result.order.push_back(target);
    // Copies the characters, so the result does not depend on how long the buffer behind the view
    // lives.
    result.texts[target] = std::string(t);
  });
  return result;
}

// A nullptr marks the column of the source unit, for which no text is expected.
struct ConversionRow {
  U source;
  const char* text;
  const char* inch;
  const char* mm;
  const char* mil;
  const char* micron;
};

// Inches and millimetres are expected with seven decimals, mils with three and micrometres with
// none, so 1 mil shows as "25" micrometres, not 25.4. An infinite input passes through as "+Inf"
// or "-Inf" without an error.
const ConversionRow kRows[] = {
    {U::Inch, "1", nullptr, "25.4000000", "1000.000", "25400"},
    {U::Millimetre, "1", "0.0393701", nullptr, "39.370", "1000"},
    {U::Micrometre, "1", "0.0000394", "0.0010000", "0.039", nullptr},
    {U::Mil, "1", "0.0010000", "0.0254000", nullptr, "25"},
    {U::Millimetre, "25.4", "1.0000000", nullptr, "1000.000", "25400"},
    {U::Mil, "0.001", "0.0000010", "0.0000254", nullptr, "0"},
    {U::Inch, "-1", nullptr, "-25.4000000", "-1000.000", "-25400"},
    {U::Inch, "-0", nullptr, "-0.0000000", "-0.000", "-0"},
    {U::Inch, "", nullptr, "0.0000000", "0.000", "0"},
    {U::Inch, "-", nullptr, "0.0000000", "0.000", "0"},
    {U::Inch, "1.5-", nullptr, "38.1000000", "1500.000", "38100"},
    {U::Inch, "999999999999999", nullptr, "25399999999999974.6000000", "999999999999999000.000",
     "25399999999999974600"},
    {U::Micrometre, "999999999999999", "39370078740.1574409", "999999999999.9990000", "39370078740157.441",
     nullptr},
    {U::Inch, "1e40", nullptr, " 2.5E+0041", " 1.0E+0043", " 2.5E+0044"},
    {U::Inch, "1e5120", nullptr, "+Inf", "+Inf", "+Inf"},
    {U::Inch, "-1e5120", nullptr, "-Inf", "-Inf", "-Inf"},
    {U::Millimetre, "12,5 mm", "0.4921260", nullptr, "492.126", "12500"},
};

TEST(ConvertLength, TableRows) {
  for (const ConversionRow& row : kRows) {
    const Delivered d = convert(row.source, row.text);
    // An assertion that ends the test, since at() below would throw for a missing unit.
    ASSERT_EQ(d.texts.size(), 3u) << row.text;
    EXPECT_EQ(d.texts.count(row.source), 0u) << "the source is never written";
    auto expect = [&](U unit, const char* text) {
      if (text) EXPECT_EQ(d.texts.at(unit), text) << row.text << " -> unit " << static_cast<int>(unit);
    };
    expect(U::Inch, row.inch);
    expect(U::Millimetre, row.mm);
    expect(U::Mil, row.mil);
    expect(U::Micrometre, row.micron);
  }
}

// The order is part of the contract: when a step overflows, it decides which units have already
// been delivered.
TEST(ConvertLength, StepsInTheirOrder) {
  EXPECT_EQ(convert(U::Inch, "1").order, (std::vector{U::Millimetre, U::Mil, U::Micrometre}));
  EXPECT_EQ(convert(U::Millimetre, "1").order, (std::vector{U::Inch, U::Mil, U::Micrometre}));
  EXPECT_EQ(convert(U::Micrometre, "1").order, (std::vector{U::Inch, U::Mil, U::Millimetre}));
  EXPECT_EQ(convert(U::Mil, "1").order, (std::vector{U::Millimetre, U::Inch, U::Micrometre}));
  // MmPerInch * 1000 rounds to exactly 25400.
  EXPECT_EQ(Notation(Extended::fromBits(MmPerInch) * Extended::fromInteger(1000)), "400D C670000000000000");
}

TEST(ConvertLength, OverflowAtAStepKeepsTheEarlierSteps) {
  // Declared outside the call so that the texts survive the exception; convert() would lose its
  // result.
  Delivered d;
  // 1e4930 mm is about 3.9e4928 inches and 3.9e4931 mils, both still finite, but 1e4933
  // micrometres exceeds the largest value of about 1.19e4932. The third step therefore throws
  // before its text is delivered.
  EXPECT_THROW(ConvertLength(U::Millimetre, ParseNumber("1e4930").value, Extended::fromBits(MmPerInch),
                             [&](U target, std::string_view text) { d.texts[target] = std::string(text); }),
               EOverflow);
  ASSERT_EQ(d.texts.size(), 2u);
  EXPECT_EQ(d.texts[U::Inch], " 3.9E+4928");
  EXPECT_EQ(d.texts[U::Mil], " 3.9E+4931");
}

}  // namespace
}  // namespace tavimo
