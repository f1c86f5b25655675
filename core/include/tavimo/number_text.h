// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// Number text: the single-byte (Windows-1252) text of a unit field, read into
// and written from extended values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tavimo/extended.h"

namespace tavimo {

struct ParsedNumber {
  Extended value;
  // 0 when the whole text fits the number grammar, else the 1-based position
  // of the first character that does not fit (the length plus one when the
  // text ends too early).
  std::int32_t ErrorPosition = 0;
};

namespace detail {
// ParseNumber's work. The value comes back in registers (on the x87 in
// st(0)) and the position through a reference, where the struct would come
// back through memory, which on the x87 costs a 10-byte store and load.
Extended parseNumber(std::string_view text, std::int32_t& errorPosition);
}  // namespace detail

// Reads a number text: blanks, a sign, digits with one decimal separator
// ("." or ","), an optional exponent. A text that breaks off yields the number
// read up to there. Throws EOverflow when a rounded step overflows.
inline ParsedNumber ParseNumber(std::string_view text) {
  std::int32_t errorPosition = 0;
  const Extended value = detail::parseNumber(text, errorPosition);
  return {value, errorPosition};
}

// v times ten to the power n, in at most three rounded table steps; powers of
// 5120 and more give +infinity (a zero stays zero), -5120 and less give zero.
Extended ScaleByPowerOfTen(Extended v, std::int32_t n);

// Longest text FormatFixed writes.
inline constexpr std::size_t kMaxFormattedLength = 255;

// Fixed-point text with the given decimals (at most 216); magnitudes of 2^120
// and more in the short exponent form " 1.3E+0036"; "+Inf", "-Inf", "Nan".
std::string FormatFixed(Extended value, int decimals);

// The same text written into out, which holds at least kMaxFormattedLength
// characters; returns its length. Allocates nothing. The value is taken by
// reference: passed by value, the x87 value is copied into the argument area
// in pieces, which the 10-byte load in here cannot take from the store buffer.
std::size_t FormatFixedTo(const Extended& value, int decimals, char* out);

}  // namespace tavimo
