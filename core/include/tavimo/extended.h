// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// Extended: an 80-bit extended-precision binary floating-point value.
//
// Every operation is rounded by itself to nearest, ties to even, with gradual
// underflow. An operation whose rounded result overflows throws EOverflow and
// delivers no value; an infinite operand passes through. Invalid operations
// throw EInvalidOp and division by zero EZeroDivide, so no NaN ever arises.
//
// Two backends stand behind the one type: the x87 unit where long double is
// the 80-bit format, software everywhere else (or when
// TAVIMO_SOFTWARE_EXTENDED is defined). Both give the same bits.
#pragma once

#include <compare>
#include <cstdint>

#include "tavimo/detail/soft_float80.h"
#include "tavimo/detail/x87_float80.h"
#include "tavimo/extended_bits.h"
#include "tavimo/math_error.h"

#if TAVIMO_HAS_X87 && !defined(TAVIMO_SOFTWARE_EXTENDED)
#define TAVIMO_EXTENDED_USES_X87 1
#else
#define TAVIMO_EXTENDED_USES_X87 0
#endif

namespace tavimo {

namespace detail {
#if TAVIMO_EXTENDED_USES_X87
namespace backend = x87;
#else
namespace backend = soft;
#endif
}  // namespace detail

// Puts the floating-point unit into the program's setting: 64-bit precision,
// round to nearest. Called once at start-up; the software backend needs none.
inline void ApplyFloatingPointSetting() {
#if TAVIMO_EXTENDED_USES_X87
  x87::applyControlWord();
#endif
}

class Extended {
  using Value = detail::backend::Value;

 public:
  constexpr Extended() = default;  // +0

  static Extended fromBits(std::uint16_t signAndExponent, std::uint64_t significand) {
    return fromBits(MakeExtendedBits(signAndExponent, significand));
  }
  static Extended fromBits(const ExtendedBits& bits) { return Extended(detail::backend::fromBits(bits)); }
  // Exact for every 64-bit integer.
  static Extended fromInteger(std::uint64_t value) { return Extended(detail::backend::fromInteger(value)); }
  // Exact for every double; on the x87 a short load where fromBits needs a
  // 10-byte one.
  static Extended fromDouble(double value) { return Extended(detail::backend::fromDouble(value)); }

  ExtendedBits bits() const { return detail::backend::toBits(value_); }
  std::uint16_t signAndExponent() const { return bits().signAndExponent; }
  std::uint64_t significand() const { return bits().significand; }

  bool isNegative() const { return soft::signOf(bits()); }

  friend Extended operator*(Extended a, Extended b) { return Extended(detail::backend::multiply(a.value_, b.value_)); }
  friend Extended operator/(Extended a, Extended b) { return Extended(detail::backend::divide(a.value_, b.value_)); }
  friend Extended operator+(Extended a, Extended b) { return Extended(detail::backend::add(a.value_, b.value_)); }
  friend Extended operator-(Extended a, Extended b) { return a + -b; }
  // a * b and a / b where the caller knows the result is finite (a whole
  // number below 2^64 scaled by a small power of ten, say): the x87 then
  // skips its test of the result; the software arithmetic has none to skip.
  static Extended finiteProduct(Extended a, Extended b) {
    return Extended(detail::backend::multiplyFinite(a.value_, b.value_));
  }
  static Extended finiteQuotient(Extended a, Extended b) {
    return Extended(detail::backend::divideFinite(a.value_, b.value_));
  }
  friend Extended operator-(Extended a) { return Extended(detail::backend::negate(a.value_)); }
  Extended& operator*=(Extended b) { return *this = *this * b; }
  Extended& operator/=(Extended b) { return *this = *this / b; }
  Extended& operator+=(Extended b) { return *this = *this + b; }

  // Nearest whole number, ties to even.
  Extended roundToWhole() const { return Extended(detail::backend::roundToWhole(value_)); }
  // The same as an integer, for magnitudes below 2^63.
  std::int64_t roundToInteger() const { return detail::backend::roundToInteger(value_); }

  friend bool operator==(Extended a, Extended b) { return (a <=> b) == 0; }
  friend std::partial_ordering operator<=>(Extended a, Extended b) {
    return detail::backend::compare(a.value_, b.value_);
  }

 private:
  constexpr explicit Extended(Value value) : value_(value) {}
  Value value_{};
};

}  // namespace tavimo
