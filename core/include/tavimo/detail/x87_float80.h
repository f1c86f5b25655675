// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// x87 80-bit extended arithmetic: long double where it is the 80-bit format.
//
// The unit runs with all exceptions masked (the ABI's default control word:
// 64-bit precision, round to nearest), so a failing operation yields an
// infinity or a NaN; a test on the result turns that into the failure the
// software backend raises at the same point.
#pragma once

#include <compare>
#include <cstdint>
#include <cstring>

#include "tavimo/extended_bits.h"
#include "tavimo/math_error.h"

#if (defined(__x86_64__) || defined(__i386__)) && defined(__LDBL_MANT_DIG__) && __LDBL_MANT_DIG__ == 64
#define TAVIMO_HAS_X87 1
#else
#define TAVIMO_HAS_X87 0
#endif

#if TAVIMO_HAS_X87

namespace tavimo::x87 {

using Value = long double;

static_assert(sizeof(long double) == sizeof(ExtendedBits) && alignof(ExtendedBits) >= 8);

// ExtendedBits has the x87 memory layout, so a value is loaded straight from
// it and stored straight into it (byte copies through the stack would cost a
// failed store forwarding each time).
typedef long double __attribute__((may_alias, aligned(8))) LongDoubleInMemory;

inline long double fromBits(const ExtendedBits& bits) {
  return *reinterpret_cast<const LongDoubleInMemory*>(&bits);
}

// Copied as bytes, so that a value that already lies in memory (an argument
// passed by the ABI) is read from there with two integer loads, where a store
// of it as a long double would first load it with a 10-byte fldt.
inline ExtendedBits toBits(const long double& value) {
  ExtendedBits bits{};
  std::memcpy(&bits, &value, 10);
  return bits;
}

// Infinity as a 4-byte float: comparing with it loads 4 bytes, where the
// equal test |x| <= LDBL_MAX loads LDBL_MAX with a 10-byte fldt, which is
// microcoded and slow. GCC turns |x| < inf back into that test, so the
// constant comes through an asm it cannot see into.
inline constexpr float kInfinityAsFloat = __builtin_inff();

inline bool isFinite(long double x) {
  long double infinity;
  __asm__("flds %1" : "=t"(infinity) : "m"(kInfinityAsFloat));
  return __builtin_fabsl(x) < infinity;
}
inline bool isNaN(long double x) { return x != x; }

// A non-finite result from finite operands is an overflow; a NaN is an
// invalid operation; an infinite operand passes through.
[[noreturn]] inline void raiseFor(long double result) {
  RaiseMathFailure(isNaN(result) ? MathFailure::InvalidOperation : MathFailure::Overflow);
}

inline long double checked(long double a, long double b, long double result) {
  if (__builtin_expect(!isFinite(result), 0)) {
    if (isNaN(result) || (isFinite(a) && isFinite(b))) raiseFor(result);
  }
  return result;
}

inline long double multiply(long double a, long double b) { return checked(a, b, a * b); }
inline long double add(long double a, long double b) { return checked(a, b, a + b); }

// A zero divisor gives a non-finite quotient (or a NaN), so it is looked for
// only then, not before every division.
inline long double divide(long double a, long double b) {
  const long double result = a / b;
  if (__builtin_expect(!isFinite(result), 0)) {
    if (b == 0) {
      if (isNaN(a) || a == 0) RaiseMathFailure(MathFailure::InvalidOperation);
      if (isFinite(a)) RaiseMathFailure(MathFailure::DivisionByZero);
      return result;  // an infinity divided by zero stays infinite
    }
    if (isNaN(result) || (isFinite(a) && isFinite(b))) raiseFor(result);
  }
  return result;
}

// For results the caller knows to be finite: no test.
inline long double multiplyFinite(long double a, long double b) { return a * b; }
inline long double divideFinite(long double a, long double b) { return a / b; }

inline long double fromInteger(std::uint64_t value) { return static_cast<long double>(value); }
inline long double fromDouble(double value) { return value; }  // one fldl
inline long double negate(long double x) { return -x; }
inline std::partial_ordering compare(long double a, long double b) { return a <=> b; }

// Nearest whole number, ties to even, as an integer: |x| below 2^63.
inline std::int64_t roundToInteger(long double x) {
  std::int64_t result;
  __asm__("fistpll %0" : "=m"(result) : "t"(x) : "st");  // by the control word: nearest, ties to even
  return result;
}

inline long double roundToWhole(long double x) {
  const long double result = __builtin_rintl(x);  // frndint: nearest, ties to even
  if (__builtin_expect(isNaN(result), 0)) raiseFor(result);
  return result;
}

// Sets the control word to 64-bit precision, round to nearest, all
// exceptions masked.
inline void applyControlWord() {
  const std::uint16_t controlWord = 0x037F;
  __asm__ volatile("fldcw %0" : : "m"(controlWord));
}

inline std::uint16_t controlWord() {
  std::uint16_t word = 0;
  __asm__ volatile("fnstcw %0" : "=m"(word));
  return word;
}

}  // namespace tavimo::x87

#endif
