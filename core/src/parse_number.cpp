// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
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
// only the digit test per digit, or per eight; the word is the number while
// there are at most nineteen digits (10^19 < 2^64). A longer mantissa, which is rare, is
// read again from its start when its value is asked for, so that the scan
// keeps no more of it in registers.
struct Mantissa {
  static constexpr std::size_t kWordDigits = 19;

  std::uint64_t word = 0;  // the number, modulo 2^64
  std::size_t digits = 0;

  // Adds the digit run at p, moving p past it; returns its length.
  std::size_t readDigits(const char*& p, const char* end) {
    const char* const first = p;
    std::uint64_t w = word;
    // Eight digits at a time while eight bytes that are all digits remain:
    // a long run costs a few word operations per eight digits instead of a
    // test and a multiply-add per digit; a short run pays one compare.
    while (end - p >= 8) {
      const std::uint64_t eight = eightDigits(p);
      if (eight == kNotEightDigits) break;
      w = w * 100000000 + eight;
      p += 8;
    }
    for (; p < end; ++p) {
      const unsigned digit = digitAt(p);
      if (digit > 9) break;
      w = w * 10 + digit;
    }
    word = w;
    const auto length = static_cast<std::size_t>(p - first);
    digits += length;
    return length;
  }

 private:
  static constexpr std::uint64_t kNotEightDigits = ~std::uint64_t{0};

  // The number the eight bytes at p spell when all are digits, else
  // kNotEightDigits. The bytes are read as one little-endian word (on a
  // big-endian machine never, and the digit loop reads them).
  static std::uint64_t eightDigits(const char* p) {
    if constexpr (std::endian::native != std::endian::little) return kNotEightDigits;
    std::uint64_t bytes;
    std::memcpy(&bytes, p, 8);
    const std::uint64_t values = bytes - 0x3030303030303030u;  // '0' from each byte
    // A byte below '0' borrows into its top bit, one above '9' carries into
    // it when 0x46 is added.
    if (((bytes + 0x4646464646464646u) | values) & 0x8080808080808080u) return kNotEightDigits;
    // Pairs, then fours, then all eight, the first byte the most significant.
    std::uint64_t v = values * 10 + (values >> 8);
    v = (((v & 0x000000FF000000FFu) * (100 + (1000000ull << 32))) +
         (((v >> 16) & 0x000000FF000000FFu) * (1 + (10000ull << 32)))) >>
        32;
    return v;
  }
};

// The value of a mantissa longer than a word that starts at p: its digits,
// one separator among them skipped, in the word while word * 10 + digit
// stays below 2^64, then in extended steps.
Extended longValue(const char* p, const char* end) {
  constexpr std::uint64_t kWordLimit = std::numeric_limits<std::uint64_t>::max() / 10;
  constexpr unsigned kLastDigit = std::numeric_limits<std::uint64_t>::max() % 10;
  bool separatorRead = false;
  unsigned digit = 0;
  auto nextDigit = [&] {
    for (; p < end; ++p) {
      digit = digitAt(p);
      if (digit <= 9) {
        ++p;
        return true;
      }
      if (separatorRead || (*p != '.' && *p != ',')) return false;
      separatorRead = true;
    }
    return false;
  };
  std::uint64_t word = 0;
  bool more = nextDigit();
  for (; more && (word < kWordLimit || (word == kWordLimit && digit <= kLastDigit)); more = nextDigit()) {
    word = word * 10 + digit;
  }
  Extended value = Extended::fromInteger(word);
  for (; more; more = nextDigit()) value = value * Extended::fromInteger(10) + Extended::fromInteger(digit);
  return value;
}

// The mantissa times ten to the power, with its sign: the general case, out
// of line so that the common one below needs few registers. The mantissa
// comes in its parts, in registers.
[[gnu::noinline]] Extended scaledValue(std::uint64_t word, std::size_t digits, const char* start, const char* end,
                                       std::int64_t power, bool negative) {
  if (power > kInt32Max) power = kInt32Max;
  if (power < kInt32Min) power = kInt32Min;
  Extended v = digits <= Mantissa::kWordDigits ? Extended::fromInteger(word) : longValue(start, end);
  v = detail::scaleByPowerOfTen(v, static_cast<std::int32_t>(power));
  return negative ? -v : v;
}

// The value of the mantissa times ten to the power, with its sign. The
// common texts have a word-sized mantissa and a power within the exact
// doubles; there one rounded step gives what the table steps give, and the
// result of a whole number below 2^64 scaled by at most 10^22 is finite, so
// it needs no overflow test.
[[gnu::always_inline]] inline Extended valueOf(const Mantissa& m, const char* start, const char* end,
                                              std::int64_t power, bool negative) {
  if (m.digits > Mantissa::kWordDigits || power < -(kExactDoublePowers - 1) || power > kExactDoublePowers - 1)
      [[unlikely]] {
    return scaledValue(m.word, m.digits, start, end, power, negative);
  }
  Extended v = Extended::fromInteger(m.word);
  if (power < 0) {
    v = Extended::finiteQuotient(v, Extended::fromDouble(PowersOfTenAsDoubles[-power]));
  } else if (power > 0) {
    v = Extended::finiteProduct(v, Extended::fromDouble(PowersOfTenAsDoubles[power]));
  }
  return negative ? -v : v;
}

// An exponent's sign and digits, and where they end.
struct Exponent {
  std::int64_t value;  // saturates far beyond any power that scales
  const char* stop;
  bool withoutDigits;
};

// Reads the exponent after the "E" at p. Out of line, so that the scan of
// the mantissa keeps its state in registers with fewer of them saved.
[[gnu::noinline]] Exponent readExponent(const char* p, const char* end) {
  bool negative = false;
  if (p < end && (*p == '-' || *p == '+')) negative = *p++ == '-';
  const char* const digits = p;
  std::int64_t value = 0;
  for (; p < end; ++p) {
    const unsigned digit = digitAt(p);
    if (digit > 9) break;
    value = value * 10 + digit;
    if (value > kInt32Max) value = kInt32Max;
  }
  return {negative ? -value : value, p, p == digits};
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
  // The mantissa, from its first digit (or the separator).
  const char* start = p;
  Mantissa m;
  // A stop at p: the position, and the number read so far.
  auto stop = [&](std::int64_t power, bool negative) {
    errorPosition = positionOf(static_cast<std::size_t>(p - begin));
    return m.digits == 0 ? Extended() : valueOf(m, start, end, power, negative);
  };

  // Most texts start with a digit, which spares them the tests for blanks,
  // a sign and an early end.
  bool negative = false;
  if (p == end || digitAt(p) > 9) [[unlikely]] {
    while (peek() == ' ') ++p;
    if (peek() == '-' || peek() == '+') negative = *p++ == '-';
    start = p;
    if (peek() == '\0') return stop(0, negative);
  }

  m.readDigits(p, end);
  std::int64_t power = 0;
  char c = peek();
  if (c == '.' || c == ',') {
    ++p;
    power = -static_cast<std::int64_t>(m.readDigits(p, end));
    c = peek();
  }
  if (c == 'E' || c == 'e') {
    const Exponent exponent = readExponent(p + 1, end);
    p = exponent.stop;
    if (exponent.withoutDigits) [[unlikely]] return stop(power, negative);
    power += exponent.value;
    c = peek();
  }
  if (c != '\0') [[unlikely]] return stop(power, negative);
  errorPosition = 0;
  return valueOf(m, start, end, power, negative);
}

}  // namespace tavimo
