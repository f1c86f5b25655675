// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

#include "powers_of_ten.h"
#include "scale.h"
#include "tavimo/number_text.h"

namespace tavimo {
namespace {

constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();

unsigned digitAt(const char* p) { return static_cast<unsigned char>(*p) - unsigned{'0'}; }

std::int32_t positionOf(std::size_t index) {  // 1-based, clamped
  return index < static_cast<std::size_t>(kInt32Max) ? static_cast<std::int32_t>(index + 1) : kInt32Max;
}

// The mantissa digits as one whole number. Multiplying by ten and adding a
// digit are two rounded extended operations, exact while the number stays
// below 2^64; until then a machine word holds it, which gives the same bits.
// The digits are read in their runs (before and after the separator) with
// only the digit test per digit; the word is the number while there are at
// most nineteen digits (10^19 < 2^64). A longer mantissa, which is rare, is
// read again digit by digit when its value is asked for.
struct Mantissa {
  static constexpr std::size_t kWordDigits = 19;

  std::uint64_t word = 0;  // the number, modulo 2^64
  std::size_t digits = 0;
  const char* begin = nullptr;  // the first digit
  const char* end = nullptr;    // past the last one

  // Adds the digit run at p, moving p past it; returns its length.
  std::size_t readDigits(const char*& p, const char* textEnd) {
    const char* const first = p;
    std::uint64_t w = word;
    for (; p < textEnd; ++p) {
      const unsigned digit = digitAt(p);
      if (digit > 9) break;
      w = w * 10 + digit;
    }
    word = w;
    if (digits == 0) begin = first;
    end = p;
    const auto length = static_cast<std::size_t>(p - first);
    digits += length;
    return length;
  }
};

// The digits from begin to end of a mantissa longer than a word, the
// separator among them skipped: the first nineteen in the word, then more
// while word * 10 + digit stays below 2^64, then in extended steps.
Extended longValue(const char* begin, const char* end) {
  constexpr std::uint64_t kWordLimit = std::numeric_limits<std::uint64_t>::max() / 10;
  constexpr unsigned kLastDigit = std::numeric_limits<std::uint64_t>::max() % 10;
  std::uint64_t word = 0;
  const char* p = begin;
  for (std::size_t read = 0; read < Mantissa::kWordDigits; ++p) {
    const unsigned digit = digitAt(p);
    if (digit > 9) continue;  // the separator
    word = word * 10 + digit;
    ++read;
  }
  for (; p < end; ++p) {
    const unsigned digit = digitAt(p);
    if (digit > 9) continue;
    if (word > kWordLimit || (word == kWordLimit && digit > kLastDigit)) break;
    word = word * 10 + digit;
  }
  Extended value = Extended::fromInteger(word);
  for (; p < end; ++p) {
    const unsigned digit = digitAt(p);
    if (digit <= 9) value = value * Extended::fromInteger(10) + Extended::fromInteger(digit);
  }
  return value;
}

// The mantissa times ten to the power: the general case, out of line so that
// the common one below needs few registers. The mantissa comes in its parts,
// in registers.
[[gnu::noinline]] Extended scaledValue(std::uint64_t word, std::size_t digits, const char* begin, const char* end,
                                       std::int64_t power) {
  if (power > kInt32Max) power = kInt32Max;
  if (power < kInt32Min) power = kInt32Min;
  const Extended v = digits <= Mantissa::kWordDigits ? Extended::fromInteger(word) : longValue(begin, end);
  return detail::scaleByPowerOfTen(v, static_cast<std::int32_t>(power));
}

// The value of the mantissa times ten to the power, with its sign. The
// common texts have a word-sized mantissa and a power within the exact
// doubles; there one rounded step gives what the table steps give, and the
// result of a whole number below 2^64 scaled by at most 10^22 is finite, so
// it needs no overflow test.
[[gnu::always_inline]] inline Extended valueOf(const Mantissa& m, std::int64_t power, bool negative) {
  Extended v;
  if (m.digits <= Mantissa::kWordDigits && power >= -(kExactDoublePowers - 1) &&
      power <= kExactDoublePowers - 1) [[likely]] {
    v = Extended::fromInteger(m.word);
    if (power < 0) {
      v = Extended::finiteQuotient(v, Extended::fromDouble(PowersOfTenAsDoubles[-power]));
    } else if (power > 0) {
      v = Extended::finiteProduct(v, Extended::fromDouble(PowersOfTenAsDoubles[power]));
    }
  } else {
    v = scaledValue(m.word, m.digits, m.begin, m.end, power);
  }
  return negative ? -v : v;
}

}  // namespace

// Reads by the grammar: blanks, a sign, integer digits, one separator ("."
// or ","), fraction digits, "E" or "e" with a sign and digits, the end (or a
// NUL). The number read before the first character outside the grammar is
// the value: its digits, sign, separator and any exponent digits already
// read. A text that stops before its first mantissa digit gives +0. Aligned
// to a cache line, so that the digit loop sits in the same place of the
// fetch windows in every program that links the core: placed at random, it
// runs a third slower in some of them.
[[gnu::aligned(64)]] Extended detail::parseNumber(std::string_view text, std::int32_t& errorPosition) {
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  const char* p = begin;
  auto peek = [&] { return p < end ? *p : '\0'; };  // '\0' ends the text
  // A stop at p: the position, and the number read so far.
  auto stop = [&](const Mantissa& m, std::int64_t power, bool negative) {
    errorPosition = positionOf(static_cast<std::size_t>(p - begin));
    return m.digits == 0 ? Extended() : valueOf(m, power, negative);
  };

  bool negative = false;
  char c = peek();
  if (c == ' ' || c == '-' || c == '+') [[unlikely]] {
    while (peek() == ' ') ++p;
    if (peek() == '-' || peek() == '+') negative = *p++ == '-';
    c = peek();
  }
  Mantissa m;
  if (c == '\0') [[unlikely]] return stop(m, 0, negative);

  m.readDigits(p, end);
  std::int64_t power = 0;
  c = peek();
  if (c == '.' || c == ',') {
    ++p;
    power = -static_cast<std::int64_t>(m.readDigits(p, end));
    c = peek();
  }
  if (c == 'E' || c == 'e') {
    ++p;
    bool exponentNegative = false;
    if (peek() == '-' || peek() == '+') exponentNegative = *p++ == '-';
    if (static_cast<unsigned>(peek() - '0') > 9) [[unlikely]] return stop(m, power, negative);
    std::int64_t exponent = 0;  // saturates far beyond any power that scales
    for (;; ++p) {
      c = peek();
      const unsigned digit = static_cast<unsigned>(c - '0');
      if (digit > 9) break;
      exponent = exponent * 10 + digit;
      if (exponent > kInt32Max) exponent = kInt32Max;
    }
    power += exponentNegative ? -exponent : exponent;
  }
  if (c != '\0') [[unlikely]] return stop(m, power, negative);
  errorPosition = 0;
  return valueOf(m, power, negative);
}

}  // namespace tavimo
