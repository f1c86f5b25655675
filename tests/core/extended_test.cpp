// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include "tavimo/extended.h"

#include <gtest/gtest.h>

#include <random>

#include "extended_notation.h"

namespace tavimo {
namespace {

// Checks extended arithmetic bit for bit, along with conversions from integers and doubles,
// rounding to whole, ordering and the errors thrown. In the table tests X turns a notation into a
// value, the operation runs, and Notation turns the result back into text to compare with the
// expected string. Comparing text rather than values matters for zeros, since == treats +0 and -0
// as equal. The last test needs no table: it runs two implementations of the 128-bit helpers on
// the same random operands and requires equal answers.
struct OperationCase {
  const char* a;
  char op;
  const char* b;
  const char* result;
};

// Hand-checked results, subnormal and tie cases among them.
const OperationCase kOperations[] = {
    {"4000 8000000000000000", '*', "4000 C000000000000000", "4001 C000000000000000"},  // 2 * 3
    {"3FFF 8000000000000000", '/', "4000 C000000000000000", "3FFD AAAAAAAAAAAAAAAB"},  // 1 / 3
    {"4000 8000000000000000", '/', "4000 C000000000000000", "3FFE AAAAAAAAAAAAAAAB"},  // 2 / 3
    {"3FFF 8000000000000000", '+', "3FBF 8000000000000000", "3FFF 8000000000000000"},  // 1 + 2^-64: tie to even
    {"3FFF 8000000000000001", '+', "3FBF 8000000000000000", "3FFF 8000000000000002"},  // tie to even, up
    {"3FFF 8000000000000000", '+', "BFC0 8000000000000000", "3FFE FFFFFFFFFFFFFFFE"},  // 1 - 2^-63: exact
    {"3FFF 8000000000000000", '+', "BFBF 8000000000000000", "3FFE FFFFFFFFFFFFFFFF"},  // 1 - 2^-64: exact
    {"3FFF 8000000000000000", '+', "BFFF 8000000000000000", "0000 0000000000000000"},  // x - x = +0
    {"8000 0000000000000000", '+', "8000 0000000000000000", "8000 0000000000000000"},  // -0 + -0
    {"8000 0000000000000000", '+', "0000 0000000000000000", "0000 0000000000000000"},  // -0 + +0
    {"0000 0000000000000001", '+', "0000 0000000000000001", "0000 0000000000000002"},  // subnormals add exactly
    {"0000 4000000000000000", '+', "0000 4000000000000000", "0001 8000000000000000"},  // into the normal range
    {"0001 8000000000000000", '/', "4000 8000000000000000", "0000 4000000000000000"},  // gradual underflow
    {"0001 8000000000000000", '/', "403E 8000000000000000", "0000 0000000000000001"},  // smallest subnormal
    {"0001 8000000000000000", '/', "403F 8000000000000000", "0000 0000000000000000"},  // a half of it: even, 0
    {"0001 C000000000000000", '/', "403F 8000000000000000", "0000 0000000000000001"},  // above the half: up
    {"0001 FFFFFFFFFFFFFFFF", '*', "3FFF 8000000000000000", "0001 FFFFFFFFFFFFFFFF"},
    {"0000 7FFFFFFFFFFFFFFF", '*', "3FFE FFFFFFFFFFFFFFFF", "0000 7FFFFFFFFFFFFFFF"},  // less than half a unit off
    {"0001 8000000000000000", '*', "3FFE FFFFFFFFFFFFFFFF", "0001 8000000000000000"},  // tie, up to normal
    {"0001 8000000000000001", '*', "3FFE 8000000000000000", "0000 4000000000000000"},  // tie, down to even
    {"7FFE FFFFFFFFFFFFFFFF", '*', "3FFF 8000000000000000", "7FFE FFFFFFFFFFFFFFFF"},
    {"7FFF 8000000000000000", '*', "4002 A000000000000000", "7FFF 8000000000000000"},  // inf passes
    {"FFFF 8000000000000000", '+', "4002 A000000000000000", "FFFF 8000000000000000"},
    {"4002 A000000000000000", '/', "7FFF 8000000000000000", "0000 0000000000000000"},
    {"C002 A000000000000000", '*', "0000 0000000000000000", "8000 0000000000000000"},
};

// Every operator other than '*' and '/' falls through to addition, so a '-' row would silently
// add. The table writes a subtraction as adding an operand with the sign bit set: 1 - 2^-63 adds
// BFC0 8000000000000000.
Extended apply(Extended a, char op, Extended b) {
  switch (op) {
    case '*': return a * b;
    case '/': return a / b;
    default: return a + b;
  }
}

TEST(Extended, OperationsRoundToNearestEvenWithGradualUnderflow) {
  for (const OperationCase& c : kOperations) {
    // The second table row shows the rounding: the significand of 1 / 3 repeats the bits 10
    // without end, what follows the 64th bit is more than half a unit, and so the last digit goes
    // from A to B.
    EXPECT_EQ(Notation(apply(X(c.a), c.op, X(c.b))), c.result) << c.a << ' ' << c.op << ' ' << c.b;
  }
}

TEST(Extended, BitsRoundTripAndNegate) {
  // The value is 25.4: exponent 4003 less the bias 3FFF is 4, and CB33333333333333 over 2^63 is
  // about 1.5875, times 16.
  const Extended v = Extended::fromBits(0x4003, 0xCB33333333333333u);
  EXPECT_EQ(v.signAndExponent(), 0x4003);
  EXPECT_EQ(v.significand(), 0xCB33333333333333u);
  EXPECT_EQ(Notation(-v), "C003 CB33333333333333");
  EXPECT_EQ(Notation(-Extended()), "8000 0000000000000000");
  EXPECT_EQ(Notation(Extended::fromInteger(10)), "4002 A000000000000000");
  // 2^64 - 1 fills all 64 significand bits, so even the largest unsigned integer converts without
  // rounding.
  EXPECT_EQ(Notation(Extended::fromInteger(~0ull)), "403E FFFFFFFFFFFFFFFF");
  EXPECT_EQ(Notation(Extended::fromInteger(0)), "0000 0000000000000000");
}

// A double has 53 significand bits, so the low 11 of the 64 must come out as zeros. That is why
// 0.1 ends in D000 here, while the parser's 0.1 ends in CCCD. The wider exponent range also makes
// subnormal doubles normal: 2^-1074 gets exponent 3FFF - 1074 = 3BCD, or BBCD with the sign, and
// its single bit must move up to the leading place.
TEST(Extended, FromDoubleIsExact) {
  const struct {
    double value;
    const char* bits;
  } cases[] = {
      {1.0, "3FFF 8000000000000000"},
      {0.1, "3FFB CCCCCCCCCCCCD000"},
      {-0.0, "8000 0000000000000000"},
      {1e22, "4048 878678326EAC9000"},
      {0x1p-1022, "3C01 8000000000000000"},                 // smallest normal double
      {0x0.fffffffffffffp-1022, "3C00 FFFFFFFFFFFFF000"},   // largest subnormal double
      {-0x1p-1074, "BBCD 8000000000000000"},                // smallest subnormal double
      {0x1.fffffffffffffp1023, "43FE FFFFFFFFFFFFF800"},    // largest double
      {-__builtin_inf(), "FFFF 8000000000000000"},
  };
  for (const auto& c : cases) EXPECT_EQ(Notation(Extended::fromDouble(c.value)), c.bits) << c.value;
}

TEST(Extended, OverflowThrowsAndInvalidOperationsFail) {
  const Extended max = X("7FFE FFFFFFFFFFFFFFFF");
  const Extended two = Extended::fromInteger(2), zero, inf = X("7FFF 8000000000000000");
  EXPECT_THROW(max * two, EOverflow);
  EXPECT_THROW(max + max, EOverflow);
  EXPECT_THROW(max / X("3FFE 8000000000000000"), EOverflow);
  // Half an ulp above the (odd) largest value ties to the even value beyond
  // it, which overflows; a little less stays finite.
  EXPECT_THROW(max + X("7FBE 8000000000000000"), EOverflow);
  // One unit in the last place of max is 2^16320, so 7FBE 8000000000000000 is exactly half of it,
  // 2^16319. This addend is the next value below that half, hence the sum rounds back to max.
  EXPECT_EQ(Notation(max + X("7FBD FFFFFFFFFFFFFFFF")), "7FFE FFFFFFFFFFFFFFFF");
  EXPECT_THROW(two / zero, EZeroDivide);
  EXPECT_THROW(zero / zero, EInvalidOp);
  EXPECT_THROW(inf * zero, EInvalidOp);
  EXPECT_THROW(inf + -inf, EInvalidOp);
  EXPECT_THROW(inf / inf, EInvalidOp);
  // Catching the base class shows that handlers for EMathError also receive an overflow. That this
  // product throws at all is established by the first expectation of the test.
  try {
    (void)(max * two);
  } catch (const EMathError& error) {
    EXPECT_STREQ(error.what(), "Gleitkommaüberlauf");
  }
  EXPECT_STREQ(EInvalidOp().what(), "Ungültige Gleitkommaoperation");
  EXPECT_STREQ(EZeroDivide().what(), "Gleitkommadivision durch Null");
  // Only the text is checked. The operations do not throw on underflow: the division rows of
  // kOperations go down to the smallest subnormal and then to zero.
  EXPECT_STREQ(EUnderflow().what(), "Gleitkommaunterlauf");
}

TEST(Extended, RoundToWholeTiesToEven) {
  const struct {
    const char* value;
    const char* whole;
  } cases[] = {
      {"3FFE 8000000000000000", "0000 0000000000000000"},  // 0.5 -> 0
      {"BFFE 8000000000000000", "8000 0000000000000000"},  // -0.5 -> -0
      {"3FFF C000000000000000", "4000 8000000000000000"},  // 1.5 -> 2
      {"4000 A000000000000000", "4000 8000000000000000"},  // 2.5 -> 2
      {"3FFE 8000000000000001", "3FFF 8000000000000000"},  // just above 0.5 -> 1
      {"3FFD FFFFFFFFFFFFFFFF", "0000 0000000000000000"},  // just below 0.5 -> 0
      {"403D FFFFFFFFFFFFFFFF", "403E 8000000000000000"},  // 2^63 - 0.5 -> 2^63
      {"403E FFFFFFFFFFFFFFFF", "403E FFFFFFFFFFFFFFFF"},  // already whole
      {"0000 0000000000000001", "0000 0000000000000000"},
      {"7FFF 8000000000000000", "7FFF 8000000000000000"},
  };
  // The row for 2^63 - 0.5 is a tie between the odd 2^63 - 1 and the even 2^63, so rounding up
  // carries out of the significand and raises the exponent from 403D to 403E. From 403E on the
  // last bit is worth 1 or more, and nothing is left to round. A negative value that rounds to
  // zero keeps its sign.
  for (const auto& c : cases) EXPECT_EQ(Notation(X(c.value).roundToWhole()), c.whole) << c.value;
}

TEST(Extended, CompareOrdersSignedValues) {
  // The two zeros differ in the sign bit but must compare equal.
  EXPECT_TRUE(Extended() == -Extended());
  EXPECT_TRUE(X("0000 0000000000000001") > Extended());
  EXPECT_TRUE(X("8000 0000000000000001") < -Extended());
  // For two negative values the order of the magnitudes is reversed: -2 is below -1 although its
  // exponent is larger.
  EXPECT_TRUE(X("C000 8000000000000000") < X("BFFF 8000000000000000"));
  EXPECT_TRUE(X("7FFF 8000000000000000") > X("7FFE FFFFFFFFFFFFFFFF"));
  EXPECT_TRUE(Extended::fromInteger(10) >= Extended::fromInteger(10));
}

// The build asks for one backend: the x87 on x86 unless the software one is
// chosen. A target whose long double is not what the core takes it for
// would silently test the other one.
TEST(Extended, BackendIsTheBuildsChoice) { EXPECT_EQ(TAVIMO_EXTENDED_USES_X87, TAVIMO_EXPECTS_X87); }

TEST(WideArithmetic, PortableFormsMatchTheFastOnes) {
  // The fixed seed gives the same operands on every run, so a mismatch can be reproduced.
  std::mt19937_64 random(20261218);
  for (int i = 0; i < 200000; ++i) {
    const std::uint64_t a = random(), b = random() | soft::kLeadingBit;
    // Both branches keep hi below b, without which the quotient would not fit in 64 bits. Every
    // seventh round takes hi within three of b, which pushes the quotient to the top of its range:
    // with hi = b - 1 and b at least 2^63 it is 2^64 - 2 or 2^64 - 1.
    const std::uint64_t hi = (i % 7 == 0 ? b - 1 - (random() % 3) : random() % b);
    const soft::Wide fast = soft::multiplyWide(a, b), portable = soft::multiplyWidePortable(a, b);
    ASSERT_EQ(fast.hi, portable.hi);
    ASSERT_EQ(fast.lo, portable.lo);
    std::uint64_t fastRemainder = 0, portableRemainder = 0;
    const std::uint64_t lo = random();
    // Each form writes its own remainder variable, so one that failed to set it could not pass on
    // the other's result.
    ASSERT_EQ(soft::divideWide(hi, lo, b, fastRemainder), soft::divideWidePortable(hi, lo, b, portableRemainder))
        << std::hex << hi << ':' << lo << " / " << b;
    ASSERT_EQ(fastRemainder, portableRemainder);
  }
}

}  // namespace
}  // namespace tavimo
