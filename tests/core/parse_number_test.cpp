// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "extended_notation.h"
#include "powers_of_ten.h"
#include "tavimo/number_text.h"

namespace tavimo {
namespace {

constexpr const char* kPlusZero = "0000 0000000000000000";
constexpr const char* kMinusZero = "8000 0000000000000000";
constexpr const char* kPlusInfinity = "7FFF 8000000000000000";
constexpr const char* kMinusInfinity = "FFFF 8000000000000000";

struct ParseCase {
  std::string_view text;
  const char* value;
  int errorPosition;
};

// The grammar and where it stops. A text that breaks off keeps the number
// read before the stop, with its sign, separator and exponent digits.
const ParseCase kGrammar[] = {
    {"", kPlusZero, 1},
    {"   ", kPlusZero, 4},
    {" 12", "4002 C000000000000000", 0},
    {"12 ", "4002 C000000000000000", 3},
    {"+12", "4002 C000000000000000", 0},
    {"-12", "C002 C000000000000000", 0},
    {"-", kPlusZero, 2},
    {"+", kPlusZero, 2},
    {".", kPlusZero, 0},
    {"-.", kMinusZero, 0},
    {"-0", kMinusZero, 0},
    {"e5", kPlusZero, 0},
    {"+.E-3", kPlusZero, 0},
    {"1.e5", "400F C350000000000000", 0},
    {"1.5", "3FFF C000000000000000", 0},
    {"1.5e3", "4009 BB80000000000000", 0},
    {"12-3", "4002 C000000000000000", 3},
    {"1.5-", "3FFF C000000000000000", 4},
    {"-5-", "C001 A000000000000000", 3},
    {"--1", kPlusZero, 2},
    {"- 5", kPlusZero, 2},
    {"-.x", kPlusZero, 3},
    {"1.2.3", "3FFF 999999999999999A", 4},
    {"\t12", kPlusZero, 1},
    {"1e", "3FFF 8000000000000000", 3},
    {"1e+", "3FFF 8000000000000000", 4},
    {"1e5x", "400F C350000000000000", 4},
    {"-1e-3x", "BFF5 83126E978D4FDF3B", 6},
    {"1.5e", "3FFF C000000000000000", 5},
    {"1.5e-", "3FFF C000000000000000", 6},
    {"+Inf", kPlusZero, 2},
    {"-Inf", kPlusZero, 2},
    {"Nan", kPlusZero, 1},
    {std::string_view("1\0" "5", 3), "3FFF 8000000000000000", 0},  // a NUL ends the text
    {"\xB5m", kPlusZero, 1},
    // "," reads as the decimal separator, one separator at most.
    {"1,5", "3FFF C000000000000000", 0},
    {"12,5 mm", "4002 C800000000000000", 5},
    {"1,2.3", "3FFF 999999999999999A", 4},
    {"1.2,3", "3FFF 999999999999999A", 4},
    {"-0,001", "BFF5 83126E978D4FDF3B", 0},
    // The bytes next to the digits, ':' (one above '9') and '/' (one below
    // '0'), stop a run of digits wherever they stand: in a short text, and in
    // an eight-digit block of a long one.
    {"1234567:", "4013 96B4380000000000", 8},
    {"1234567/", "4013 96B4380000000000", 8},
    {"12345678:", "4016 BC614E0000000000", 9},
    {"1234567:90123456789", "4013 96B4380000000000", 8},
    {"1234567/90123456789", "4013 96B4380000000000", 8},
    {"123456789012345:7", "402D E0910C1BBEF20000", 16},
    {"123456789012345/7", "402D E0910C1BBEF20000", 16},
};

TEST(ParseNumber, GrammarAndStops) {
  for (const ParseCase& c : kGrammar) {
    const ParsedNumber parsed = ParseNumber(c.text);
    EXPECT_EQ(Notation(parsed.value), c.value) << '"' << c.text << '"';
    EXPECT_EQ(parsed.ErrorPosition, c.errorPosition) << '"' << c.text << '"';
  }
}

// Results of exactly the parser's rounded operations, which are not always the
// nearest extended value to the decimal number.
const ParseCase kExactBits[] = {
    {"25.4", "4003 CB33333333333333", 0},
    {"0.1", "3FFB CCCCCCCCCCCCCCCD", 0},
    {"1e33", "406C C5371912364CE306", 0},  // nearest ends in CE305
    {"9e28", "405F 916720A817A68AB4", 0},  // nearest ends in AB5
    {"68617466004760063534", "4040 EE108D71F24A9B8B", 0},  // nearest ends in 9B8C
    {"1e4932", "7FFE D72CB2A95C7EF6CD", 0},
    {"1e27", "4058 CECB8F27F4200F3A", 0},
    {"1e28", "405C 813F3978F8940984", 0},
    {"1e32", "4069 9DC5ADA82B70B59E", 0},
    {"1e512", "46A3 E319A0AEA60E91C7", 0},
    {"1e4608", "7BCA AE3511626ED559F0", 0},
    {"4e-4951", "0000 0000000000000001", 0},  // the smallest subnormal
    {"1e-4951", kPlusZero, 0},
    {"1e-5119", kPlusZero, 0},
    {"1e5120", kPlusInfinity, 0},
    {"-1e5120", kMinusInfinity, 0},
    {"-1e-5120", kMinusZero, 0},
    {"0e5000", kPlusZero, 0},
    // A zero stays zero at any power, of the text's sign.
    {"0e5120", kPlusZero, 0},
    {"-0e9999", kMinusZero, 0},
    {"0.000e99999999999", kPlusZero, 0},
    // The exponent saturates instead of wrapping.
    {"1e4294967297", kPlusInfinity, 0},
    {"1e2147483648", kPlusInfinity, 0},
    {"1e-4294967297", kPlusZero, 0},
    {"1e99999999999999999999", kPlusInfinity, 0},
    {"-1e-99999999999999999999", kMinusZero, 0},
};

TEST(ParseNumber, ExactBitsAndLimits) {
  for (const ParseCase& c : kExactBits) {
    const ParsedNumber parsed = ParseNumber(c.text);
    EXPECT_EQ(Notation(parsed.value), c.value) << '"' << c.text << '"';
    EXPECT_EQ(parsed.ErrorPosition, c.errorPosition) << '"' << c.text << '"';
  }
}

TEST(ParseNumber, OverflowFailsBelowThePowerThatGivesInfinity) {
  for (const char* text : {"1e4933", "1.19e4932", "1e5119", "-1e5119", "1e4933x", "99e4931"}) {
    EXPECT_THROW(ParseNumber(text), EOverflow) << text;
  }
  // More than 4932 digits overflow in the accumulation itself.
  EXPECT_THROW(ParseNumber(std::string(4933, '9')), EOverflow);
  EXPECT_NO_THROW(ParseNumber(std::string(4932, '9')));
  // A long digit string is read to its end.
  const std::string manyZeros = "0." + std::string(100000, '0') + "1e100001";
  EXPECT_EQ(Notation(ParseNumber(manyZeros).value), "3FFF 8000000000000000");
}

TEST(ScaleByPowerOfTen, TableStepsAndLimits) {
  const Extended one = Extended::fromInteger(1);
  for (int i = 0; i < 32; ++i) EXPECT_EQ(ScaleByPowerOfTen(one, i).bits(), PowersOfTenLow[i]) << i;
  for (int j = 1; j <= 15; ++j) EXPECT_EQ(ScaleByPowerOfTen(one, 32 * j).bits(), PowersOfTenMid[j - 1]) << j;
  for (int k = 1; k <= 9; ++k) {
    const Extended tiny = X("0001 8000000000000000");
    EXPECT_EQ(ScaleByPowerOfTen(tiny, 512 * k).bits(), (tiny * Extended::fromBits(PowersOfTenHigh[k - 1])).bits()) << k;
  }
  // A negative power divides by the entries, never multiplies by a reciprocal.
  const Extended three = Extended::fromInteger(3);
  EXPECT_EQ(ScaleByPowerOfTen(three, -1).bits(), (three / Extended::fromInteger(10)).bits());
  EXPECT_EQ(ScaleByPowerOfTen(three, -33).bits(),
            (three / Extended::fromBits(PowersOfTenLow[1]) / Extended::fromBits(PowersOfTenMid[0])).bits());
  EXPECT_EQ(Notation(ScaleByPowerOfTen(-three, 5120)), kPlusInfinity);
  EXPECT_EQ(Notation(ScaleByPowerOfTen(-three, -5120)), kPlusZero);
  EXPECT_EQ(Notation(ScaleByPowerOfTen(-three, INT32_MIN)), kPlusZero);
  EXPECT_EQ(Notation(ScaleByPowerOfTen(-Extended(), 6000)), kMinusZero);
  EXPECT_EQ(Notation(ScaleByPowerOfTen(three, 0)), Notation(three));
}

}  // namespace
}  // namespace tavimo
