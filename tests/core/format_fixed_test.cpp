// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "extended_notation.h"
#include "tavimo/length_conversion.h"
#include "tavimo/number_text.h"

namespace tavimo {
namespace {

// Checks the text FormatFixed writes for extended values at several numbers of decimals. A table
// of exact bit patterns covers rounding, signs, the switch to the exponent form, infinities, NaNs
// and unusual encodings. A second test covers the limits on digits, decimals and length. The last
// one sends random finite values through FormatFixed and on to ParseNumber, so it ties the two
// functions together: a change to the output format must stay readable by the parser.
struct FormatCase {
  Extended value;
  const char* label;
  const char* sevenDecimals;
  const char* threeDecimals;
  const char* noDecimals;
};

// Ties go away from zero here, 0.5 to "1" and 2.5 to "3", unlike roundToWhole, which gives 0 and
// 2. Below 2^120 the text is in fixed form; from 2^120 on it is in exponent form, whatever the
// decimals, with a blank or a minus in front. That form keeps two digits: 1.29e39 gives 1.2, yet
// 9.96e40 carries to 1.0E+0041. A minus survives even when all digits shown are zero, but a NaN
// loses its sign.
std::vector<FormatCase> formatCases() {
  const Extended mmPerInch = Extended::fromBits(MmPerInch);
  const Extended one = Extended::fromInteger(1), thousand = Extended::fromInteger(1000);
  return {
      {X("4003 CB33333333333333"), "25.4", "25.4000000", "25.400", "25"},
      {X("3FF9 D013A92A30553261"), "0.0254", "0.0254000", "0.025", "0"},
      {one / mmPerInch, "1 / 25.4", "0.0393701", "0.039", "0"},
      {(one / mmPerInch) * thousand, "(1 / 25.4) * 1000", "39.3700787", "39.370", "39"},
      {mmPerInch * thousand, "25.4 * 1000", "25400.0000000", "25400.000", "25400"},
      {X("BFFF 8000000000000000"), "-1", "-1.0000000", "-1.000", "-1"},
      {X("0000 0000000000000000"), "0", "0.0000000", "0.000", "0"},
      {X("8000 0000000000000000"), "-0", "-0.0000000", "-0.000", "-0"},
      {X("BFFD CCCCCCCCCCCCCCCD"), "-0.4", "-0.4000000", "-0.400", "-0"},
      {X("3FE1 89705F4136B4A597"), "1e-9", "0.0000000", "0.000", "0"},
      {X("3FFE 8000000000000000"), "0.5", "0.5000000", "0.500", "1"},
      {X("4000 A000000000000000"), "2.5", "2.5000000", "2.500", "3"},
      {X("3FFB 8000000000000000"), "0.0625", "0.0625000", "0.063", "0"},
      {X("3FF7 8000000000000000"), "0.00390625", "0.0039063", "0.004", "0"},
      {X("3FE6 D6BF94D5E57A42BC"), "0.00000005", "0.0000001", "0.000", "0"},
      {X("3FE6 D6BF94D5E57A429D"), "0.0000000499999999999999999", "0.0000001", "0.000", "0"},
      {X("3FFE FFFFFFD50CE23B9F"), "0.99999999", "1.0000000", "1.000", "1"},
      {X("4002 9FFFFFF543388EE8"), "9.99999996", "10.0000000", "10.000", "10"},
      {X("4027 8FB8FD8265BA7525"), "1234567890123.4567", "1234567890123.4567000", "1234567890123.457",
       "1234567890123"},
      {X("4030 E35FA931A0000000"), "10^15", "1000000000000000.0000000", "1000000000000000.000",
       "1000000000000000"},
      {X("4041 D629D3F025E6CD87"), "123456789012345678901", "123456789012345678900.0000000",
       "123456789012345678900.000", "123456789012345678900"},
      {X("4076 C097CE7BC90715B3"), "10^36", "1000000000000000000000000000000000000.0000000",
       "1000000000000000000000000000000000000.000", "1000000000000000000000000000000000000"},
      {X("4076 FFFFFFFFFFFFFFFF"), "2^120 - 2^56", "1329227995784915873000000000000000000.0000000",
       "1329227995784915873000000000000000000.000", "1329227995784915873000000000000000000"},
      {X("4077 8000000000000000"), "2^120", " 1.3E+0036", " 1.3E+0036", " 1.3E+0036"},
      {X("4083 EB194F8E1AE525FD"), "10^40", " 1.0E+0040", " 1.0E+0040", " 1.0E+0040"},
      {X("C083 EB194F8E1AE525FD"), "-10^40", "-1.0E+0040", "-1.0E+0040", "-1.0E+0040"},
      {X("4080 F29F3D9EF0BF6CD6"), "1.29e39", " 1.2E+0039", " 1.2E+0039", " 1.2E+0039"},
      {X("4087 92595B1F801A2A35"), "9.96e40", " 1.0E+0041", " 1.0E+0041", " 1.0E+0041"},
      {X("7FFE FFFFFFFFFFFFFFFF"), "largest finite", " 1.1E+4932", " 1.1E+4932", " 1.1E+4932"},
      {X("7FFF 8000000000000000"), "+infinity", "+Inf", "+Inf", "+Inf"},
      {X("FFFF 8000000000000000"), "-infinity", "-Inf", "-Inf", "-Inf"},
      {X("7FFF C000000000000000"), "NaN", "Nan", "Nan", "Nan"},
      {X("FFFF C000000000000001"), "negative NaN", "Nan", "Nan", "Nan"},
      {X("7FFF 0000000000000000"), "pseudo-infinity", "Nan", "Nan", "Nan"},
      // Encodings no operation makes are read by their value.
      {X("4000 4000000000000000"), "unnormal 1", "1.0000000", "1.000", "1"},
      {X("0000 8000000000000000"), "pseudo-denormal", "0.0000000", "0.000", "0"},
      {X("4100 0000000000000000"), "unnormal 0", "0.0000000", "0.000", "0"},
  };
}

TEST(FormatFixed, DecimalsTable) {
  for (const FormatCase& c : formatCases()) {
    EXPECT_EQ(FormatFixed(c.value, 7), c.sevenDecimals) << c.label;
    EXPECT_EQ(FormatFixed(c.value, 3), c.threeDecimals) << c.label;
    EXPECT_EQ(FormatFixed(c.value, 0), c.noDecimals) << c.label;
  }
}

TEST(FormatFixed, DigitsBeyondTheEighteenthAreZeros) {
  const Extended third = Extended::fromInteger(1) / Extended::fromInteger(3);
  // One third yields 17 threes before the filling zeros, while the next value yields 19 digits in
  // all, so the number of digits produced depends on the value.
  EXPECT_EQ(FormatFixed(third, 20), "0.33333333333333333000");
  EXPECT_EQ(FormatFixed(X("4002 C587E6997B83D271"), 20), "12.34567890123456789000");
  // Decimals above 216 act as 216, which makes 218 characters with the leading "0.", and negative
  // ones act as 0.
  EXPECT_EQ(FormatFixed(third, 300), FormatFixed(third, 216));
  EXPECT_EQ(FormatFixed(third, 216).size(), 218u);
  EXPECT_EQ(FormatFixed(third, -3), "0");
  // The largest magnitude still in fixed form, made negative: a sign, 37 digits, the point and 216
  // decimals make 255 characters. A buffer of kMaxFormattedLength must hold this.
  const std::string longest = FormatFixed(X("C076 FFFFFFFFFFFFFFFF"), 216);
  EXPECT_EQ(longest.size(), kMaxFormattedLength);
  EXPECT_EQ(longest.substr(0, 21), "-13292279957849158730");
}

// Every text written for a finite value parses back whole, the leading blank
// of the exponent form included.
TEST(FormatFixed, FiniteTextsParseBack) {
  std::mt19937_64 random(42);
  for (int i = 0; i < 200000; ++i) {
    // The remainder is at most FFFE, so the negative infinity and NaN exponent FFFF never comes
    // up, and the next line skips 7FFF. Their texts, such as "+Inf", do not parse as numbers.
    const std::uint16_t se = static_cast<std::uint16_t>(random() % 0xFFFF) & 0xFFFF;
    if ((se & 0x7FFF) == 0x7FFF) continue;
    std::uint64_t significand = random();
    if (se & 0x7FFF) {
      significand |= soft::kLeadingBit;
    } else {
      // With exponent zero the leading bit may be clear, and the shift of 0 to 63 spreads the
      // values over the subnormal range. A shift by 64 would be undefined.
      significand >>= random() % 64;
    }
    const Extended value = Extended::fromBits(se, significand);
    for (int decimals : {0, 3, 7, 216}) {
      const std::string text = FormatFixed(value, decimals);
      ASSERT_LE(text.size(), kMaxFormattedLength);
      // This also relies on the exponent form cutting its second digit: the largest finite value,
      // about 1.19e4932, is written as 1.1E+4932, whereas 1.2E+4932 would lie beyond the range and
      // make ParseNumber throw.
      const ParsedNumber back = ParseNumber(text);
      ASSERT_EQ(back.ErrorPosition, 0) << Notation(value) << " -> \"" << text << '"';
      // Only the sign is compared, because the text may have dropped most digits: -0.4 without
      // decimals becomes "-0", which must come back as negative zero.
      ASSERT_EQ(back.value.isNegative(), value.isNegative()) << text;
    }
  }
}

}  // namespace
}  // namespace tavimo
