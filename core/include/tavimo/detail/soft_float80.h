// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// Software 80-bit extended arithmetic, for targets without an x87 unit.
//
// One routine per operation; all of them round and pack in roundPack, and all
// failures go through RaiseMathFailure. Operands are canonical encodings:
// a normal value has its explicit leading bit set (an exponent field of 0 with
// the leading bit set, a pseudo-denormal, is read as the x87 reads it).
#pragma once

#include <bit>
#include <compare>
#include <cstdint>
#include <utility>

#include "tavimo/extended_bits.h"
#include "tavimo/math_error.h"


namespace tavimo::soft {

using Value = ExtendedBits;
inline Value fromBits(const ExtendedBits& bits) { return bits; }
inline ExtendedBits toBits(Value value) { return value; }

constexpr std::uint16_t kSignBit = 0x8000;
constexpr std::uint16_t kExponentMask = 0x7FFF;
constexpr std::int32_t kBias = 16383;
constexpr std::uint64_t kLeadingBit = 0x8000000000000000u;

// ---- 64-bit word helpers -------------------------------------------------

// std::bit_cast where the library has it; libc++ before 14 lacks it, while
// its compiler's builtin works in constant expressions as well.
constexpr std::uint64_t bitsOfDouble(double value) {
#if defined(__cpp_lib_bit_cast)
  return std::bit_cast<std::uint64_t>(value);
#else
  return __builtin_bit_cast(std::uint64_t, value);
#endif
}

constexpr int countLeadingZeros(std::uint64_t x) {  // x != 0
#if defined(__GNUC__) || defined(__clang__)
  return __builtin_clzll(x);
#else
  int n = 0;
  while (!(x & kLeadingBit)) {
    x <<= 1;
    ++n;
  }
  return n;
#endif
}

struct Wide {  // a 128-bit quantity: hi is the upper word
  std::uint64_t hi;
  std::uint64_t lo;
};

// Portable forms of the two wide operations, for compilers without a 128-bit
// integer; the tests check them against the fast forms.
inline Wide multiplyWidePortable(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t aLo = a & 0xFFFFFFFFu, aHi = a >> 32;
  const std::uint64_t bLo = b & 0xFFFFFFFFu, bHi = b >> 32;
  const std::uint64_t ll = aLo * bLo, lh = aLo * bHi, hl = aHi * bLo, hh = aHi * bHi;
  const std::uint64_t middle = (ll >> 32) + (lh & 0xFFFFFFFFu) + (hl & 0xFFFFFFFFu);
  return {hh + (lh >> 32) + (hl >> 32) + (middle >> 32), (middle << 32) | (ll & 0xFFFFFFFFu)};
}

// (hi:lo) / d for a normalised divisor (leading bit set) and hi < d, so that
// the quotient fits one word: two steps of schoolbook division by half words
// (Knuth's algorithm D).
inline std::uint64_t divideWidePortable(std::uint64_t hi, std::uint64_t lo, std::uint64_t d,
                                        std::uint64_t& remainder) {
  const std::uint64_t dHi = d >> 32, dLo = d & 0xFFFFFFFFu;
  auto digit = [&](std::uint64_t top, std::uint64_t next) {  // top:next / d, below 2^32
    std::uint64_t q = top / dHi, r = top % dHi;
    while (q > 0xFFFFFFFFu || q * dLo > ((r << 32) | next)) {
      --q;
      r += dHi;
      if (r > 0xFFFFFFFFu) break;
    }
    return q;
  };
  const std::uint64_t lo1 = lo >> 32, lo0 = lo & 0xFFFFFFFFu;
  const std::uint64_t q1 = digit(hi, lo1);
  const std::uint64_t middle = ((hi << 32) | lo1) - q1 * d;  // the true value is below d
  const std::uint64_t q0 = digit(middle, lo0);
  remainder = ((middle << 32) | lo0) - q0 * d;
  return (q1 << 32) | q0;
}

#if defined(__SIZEOF_INT128__)
__extension__ typedef unsigned __int128 Uint128;
#endif

inline Wide multiplyWide(std::uint64_t a, std::uint64_t b) {
#if defined(__SIZEOF_INT128__)
  const Uint128 p = static_cast<Uint128>(a) * b;
  return {static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p)};
#else
  return multiplyWidePortable(a, b);
#endif
}

inline std::uint64_t divideWide(std::uint64_t hi, std::uint64_t lo, std::uint64_t d,
                                std::uint64_t& remainder) {
#if defined(__SIZEOF_INT128__)
  const Uint128 n = (static_cast<Uint128>(hi) << 64) | lo;
  remainder = static_cast<std::uint64_t>(n % d);
  return static_cast<std::uint64_t>(n / d);
#else
  return divideWidePortable(hi, lo, d, remainder);
#endif
}

// Shifts right by count, folding every bit shifted out into the lowest bit
// ("jamming"), so that a non-zero tail stays visible to the rounding.
inline Wide shiftRightJam(Wide x, std::uint32_t count) {
  if (count == 0) return x;
  if (count < 64) {
    return {x.hi >> count, (x.hi << (64 - count)) | (x.lo >> count) |
                               static_cast<std::uint64_t>((x.lo << (64 - count)) != 0)};
  }
  if (count == 64) return {0, x.hi | static_cast<std::uint64_t>(x.lo != 0)};
  if (count < 128) {
    return {0, (x.hi >> (count - 64)) |
                   static_cast<std::uint64_t>(((x.hi << (128 - count)) | x.lo) != 0)};
  }
  return {0, static_cast<std::uint64_t>((x.hi | x.lo) != 0)};
}

// ---- classification ------------------------------------------------------

inline bool isSpecial(ExtendedBits x) { return (x.signAndExponent & kExponentMask) == kExponentMask; }
inline bool isInfinity(ExtendedBits x) { return isSpecial(x) && x.significand == kLeadingBit; }
inline bool isNaN(ExtendedBits x) { return isSpecial(x) && x.significand != kLeadingBit; }
inline bool isZero(ExtendedBits x) { return x.significand == 0 && !isSpecial(x); }
inline bool signOf(ExtendedBits x) { return (x.signAndExponent & kSignBit) != 0; }

constexpr ExtendedBits pack(bool sign, std::int32_t exponent, std::uint64_t significand) {
  return MakeExtendedBits(static_cast<std::uint16_t>((sign ? kSignBit : 0) | exponent), significand);
}
constexpr ExtendedBits signedZero(bool sign) { return pack(sign, 0, 0); }
inline ExtendedBits signedInfinity(bool sign) { return pack(sign, kExponentMask, kLeadingBit); }

struct Unpacked {  // a finite non-zero magnitude with its leading bit set
  std::int32_t exponent;  // biased; below 1 for a subnormal
  std::uint64_t significand;
};

inline Unpacked unpack(ExtendedBits x) {
  const std::int32_t field = x.signAndExponent & kExponentMask;
  if (field != 0) return {field, x.significand};
  const int shift = countLeadingZeros(x.significand);
  return {1 - shift, x.significand << shift};
}

// The canonical encoding of a finite value given in any encoding: a
// pseudo-denormal (exponent field 0, leading bit set) or an unnormal (exponent
// field above 0, leading bit clear) becomes the normal or subnormal encoding
// of the same value. Operations never produce such encodings; raw bits can.
inline ExtendedBits canonical(ExtendedBits x) {
  std::int32_t field = x.signAndExponent & kExponentMask;
  if (field == kExponentMask || (x.significand & kLeadingBit) == (field != 0 ? kLeadingBit : 0)) return x;
  const bool sign = signOf(x);
  if (x.significand == 0) return signedZero(sign);
  if (field == 0) return pack(sign, 1, x.significand);
  const int shift = countLeadingZeros(x.significand) < field - 1 ? countLeadingZeros(x.significand) : field - 1;
  const std::uint64_t significand = x.significand << shift;
  field -= shift;
  return pack(sign, (significand & kLeadingBit) ? field : 0, significand);
}

// ---- rounding and packing: the one place a result is rounded -------------

// Rounds significand:extra (significand normalised; extra holds the bits below
// it, its top bit the half) to nearest, ties to even, at the exponent's
// precision, subnormal included, and packs it. Raises the overflow failure
// when the rounded magnitude exceeds the largest finite value.
inline ExtendedBits roundPack(bool sign, std::int32_t exponent, std::uint64_t significand,
                              std::uint64_t extra) {
  if (exponent <= 0) {
    const Wide shifted = shiftRightJam({significand, extra}, static_cast<std::uint32_t>(1 - exponent));
    significand = shifted.hi;
    extra = shifted.lo;
    if (extra > kLeadingBit || (extra == kLeadingBit && (significand & 1))) ++significand;
    // Rounding up into the leading bit makes the smallest normal value.
    return pack(sign, (significand & kLeadingBit) ? 1 : 0, significand);
  }
  if (extra > kLeadingBit || (extra == kLeadingBit && (significand & 1))) {
    if (++significand == 0) {
      significand = kLeadingBit;
      ++exponent;
    }
  }
  if (exponent >= kExponentMask) RaiseMathFailure(MathFailure::Overflow);
  return pack(sign, exponent, significand);
}

// ---- operations ------------------------------------------------------------

inline ExtendedBits fromInteger(std::uint64_t value) {
  if (value == 0) return signedZero(false);
  const int shift = countLeadingZeros(value);
  return pack(false, kBias + 63 - shift, value << shift);
}

// Exact: every double is an extended value. A NaN comes out quiet, as the
// x87 loads it.
constexpr ExtendedBits fromDouble(double value) {
  const std::uint64_t bits = bitsOfDouble(value);
  const bool sign = (bits >> 63) != 0;
  const auto field = static_cast<std::int32_t>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & 0xFFFFFFFFFFFFFu;
  if (field == 0x7FF) {
    return pack(sign, kExponentMask, fraction == 0 ? kLeadingBit : kLeadingBit | (kLeadingBit >> 1) | (fraction << 11));
  }
  if (field != 0) return pack(sign, field - 1023 + kBias, kLeadingBit | (fraction << 11));
  if (fraction == 0) return signedZero(sign);
  // A subnormal double, fraction * 2^-1074, is a normal extended value.
  const int shift = countLeadingZeros(fraction);
  return pack(sign, kBias + (63 - shift) - 1074, fraction << shift);
}

inline ExtendedBits negate(ExtendedBits x) {
  return MakeExtendedBits(static_cast<std::uint16_t>(x.signAndExponent ^ kSignBit), x.significand);
}

inline ExtendedBits multiply(ExtendedBits a, ExtendedBits b) {
  const bool sign = signOf(a) != signOf(b);
  if (isSpecial(a) || isSpecial(b)) {
    if (isNaN(a) || isNaN(b) || isZero(a) || isZero(b)) RaiseMathFailure(MathFailure::InvalidOperation);
    return signedInfinity(sign);
  }
  if (isZero(a) || isZero(b)) return signedZero(sign);
  const Unpacked x = unpack(a), y = unpack(b);
  std::int32_t exponent = x.exponent + y.exponent - kBias;
  Wide product = multiplyWide(x.significand, y.significand);  // in [2^126, 2^128)
  if (product.hi & kLeadingBit) {
    ++exponent;
  } else {
    product = {(product.hi << 1) | (product.lo >> 63), product.lo << 1};
  }
  return roundPack(sign, exponent, product.hi, product.lo);
}

inline ExtendedBits divide(ExtendedBits a, ExtendedBits b) {
  const bool sign = signOf(a) != signOf(b);
  if (isNaN(a) || isNaN(b)) RaiseMathFailure(MathFailure::InvalidOperation);
  if (isInfinity(a)) {
    if (isInfinity(b)) RaiseMathFailure(MathFailure::InvalidOperation);
    return signedInfinity(sign);
  }
  if (isInfinity(b)) return signedZero(sign);
  if (isZero(b)) RaiseMathFailure(isZero(a) ? MathFailure::InvalidOperation : MathFailure::DivisionByZero);
  if (isZero(a)) return signedZero(sign);
  const Unpacked x = unpack(a), y = unpack(b);
  std::int32_t exponent = x.exponent - y.exponent + kBias;
  std::uint64_t remainder;
  std::uint64_t quotient;
  if (x.significand < y.significand) {  // quotient of the significands in (1/2, 1)
    --exponent;
    quotient = divideWide(x.significand, 0, y.significand, remainder);
  } else {  // in [1, 2)
    quotient = divideWide(x.significand >> 1, x.significand << 63, y.significand, remainder);
  }
  // Only the remainder's place against half the divisor matters below the quotient.
  const std::uint64_t rest = y.significand - remainder;
  const std::uint64_t extra = remainder == 0        ? 0
                              : remainder > rest    ? 0xC000000000000000u
                              : remainder == rest   ? kLeadingBit
                                                    : 0x4000000000000000u;
  return roundPack(sign, exponent, quotient, extra);
}

// The tests for a failure lie within the operations here, so the forms for
// results known to be finite are the same ones.
inline ExtendedBits multiplyFinite(ExtendedBits a, ExtendedBits b) { return multiply(a, b); }
inline ExtendedBits divideFinite(ExtendedBits a, ExtendedBits b) { return divide(a, b); }

inline ExtendedBits add(ExtendedBits a, ExtendedBits b) {
  if (isSpecial(a) || isSpecial(b)) {
    if (isNaN(a) || isNaN(b) || (isInfinity(a) && isInfinity(b) && signOf(a) != signOf(b))) {
      RaiseMathFailure(MathFailure::InvalidOperation);
    }
    return isSpecial(a) ? a : b;
  }
  if (isZero(b)) return isZero(a) ? signedZero(signOf(a) && signOf(b)) : a;
  if (isZero(a)) return b;
  Unpacked x = unpack(a), y = unpack(b);
  bool sign = signOf(a);
  const bool subtract = signOf(a) != signOf(b);
  if (x.exponent < y.exponent || (x.exponent == y.exponent && x.significand < y.significand)) {
    std::swap(x, y);
    sign = signOf(b);
  }
  const Wide smaller = shiftRightJam({y.significand, 0}, static_cast<std::uint32_t>(x.exponent - y.exponent));
  std::int32_t exponent = x.exponent;
  if (!subtract) {
    const std::uint64_t hi = x.significand + smaller.hi;
    if (hi < x.significand) {  // carry out of the top: one more place
      ++exponent;
      return roundPack(sign, exponent, (hi >> 1) | kLeadingBit,
                       (hi << 63) | (smaller.lo >> 1) | (smaller.lo & 1));
    }
    return roundPack(sign, exponent, hi, smaller.lo);
  }
  Wide diff{x.significand - smaller.hi - (smaller.lo != 0), 0 - smaller.lo};
  if (diff.hi == 0 && diff.lo == 0) return signedZero(false);
  const int shift = diff.hi != 0 ? countLeadingZeros(diff.hi) : 64 + countLeadingZeros(diff.lo);
  if (shift >= 64) {
    diff = {diff.lo << (shift - 64), 0};
  } else if (shift > 0) {
    diff = {(diff.hi << shift) | (diff.lo >> (64 - shift)), diff.lo << shift};
  }
  return roundPack(sign, exponent - shift, diff.hi, diff.lo);
}

// Nearest whole number, ties to even.
inline ExtendedBits roundToWhole(ExtendedBits x) {
  if (isNaN(x)) RaiseMathFailure(MathFailure::InvalidOperation);
  if (isSpecial(x) || isZero(x)) return x;
  const bool sign = signOf(x);
  const std::int32_t exponent = (x.signAndExponent & kExponentMask) - kBias;
  if (exponent >= 63) return x;
  if (exponent < -1) return signedZero(sign);
  if (exponent == -1) {  // [0.5, 1): exactly one half goes to the even zero
    return x.significand == kLeadingBit ? signedZero(sign) : pack(sign, kBias, kLeadingBit);
  }
  const int fractionBits = 63 - exponent;
  const std::uint64_t unit = std::uint64_t{1} << fractionBits;
  const std::uint64_t fraction = x.significand & (unit - 1), half = unit >> 1;
  std::uint64_t whole = x.significand & ~(unit - 1);
  std::int32_t field = x.signAndExponent & kExponentMask;
  if (fraction > half || (fraction == half && (whole & unit))) {
    whole += unit;
    if (whole == 0) {
      whole = kLeadingBit;
      ++field;
    }
  }
  return pack(sign, field, whole);
}

// Nearest whole number, ties to even, as an integer: |x| below 2^63.
inline std::int64_t roundToInteger(ExtendedBits x) {
  const ExtendedBits whole = roundToWhole(x);
  if (whole.significand == 0) return 0;
  const auto magnitude = static_cast<std::int64_t>(
      whole.significand >> (63 - ((whole.signAndExponent & kExponentMask) - kBias)));
  return signOf(whole) ? -magnitude : magnitude;
}

inline std::partial_ordering compare(ExtendedBits a, ExtendedBits b) {
  if (isNaN(a) || isNaN(b)) return std::partial_ordering::unordered;
  if (isZero(a) && isZero(b)) return std::partial_ordering::equivalent;
  const bool sa = signOf(a), sb = signOf(b);
  if (sa != sb) return sa ? std::partial_ordering::less : std::partial_ordering::greater;
  const int ea = a.signAndExponent & kExponentMask, eb = b.signAndExponent & kExponentMask;
  const auto magnitude = ea <=> eb;
  const auto order = magnitude != 0 ? magnitude : a.significand <=> b.significand;
  return sa ? 0 <=> order : order;
}

}  // namespace tavimo::soft
