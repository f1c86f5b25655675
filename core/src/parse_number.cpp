// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

#include "scale.h"
#include "tavimo/number_text.h"

namespace tavimo {
namespace {

constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();

bool isDigit(char c) { return c >= '0' && c <= '9'; }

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
class Mantissa {
 public:
  // Adds the digit run at p, moving p past it; returns its length.
  std::size_t readDigits(const char*& p, const char* end) {
    const char* const first = p;
    std::uint64_t word = word_;
    for (; p < end; ++p) {
      const unsigned digit = digitAt(p);
      if (digit > 9) break;
      word = word * 10 + digit;
    }
    word_ = word;
    if (digits_ == 0) begin_ = first;
    end_ = p;
    const auto length = static_cast<std::size_t>(p - first);
    digits_ += length;
    return length;
  }

  bool empty() const { return digits_ == 0; }
  Extended value() const { return digits_ <= kWordDigits ? Extended::fromInteger(word_) : longValue(); }

 private:
  // The digits from begin_ to end_, the separator among them skipped: the
  // first nineteen in the word, then more while word * 10 + digit stays
  // below 2^64, then in extended steps.
  Extended longValue() const {
    std::uint64_t word = 0;
    const char* p = begin_;
    for (std::size_t read = 0; read < kWordDigits; ++p) {
      const unsigned digit = digitAt(p);
      if (digit > 9) continue;  // the separator
      word = word * 10 + digit;
      ++read;
    }
    for (; p < end_; ++p) {
      const unsigned digit = digitAt(p);
      if (digit > 9) continue;
      if (word > kWordLimit || (word == kWordLimit && digit > kLastDigit)) return extendedValue(word, p);
      word = word * 10 + digit;
    }
    return Extended::fromInteger(word);
  }

  // The word followed by the digits from p to end_, in extended steps.
  Extended extendedValue(std::uint64_t word, const char* p) const {
    Extended value = Extended::fromInteger(word);
    for (; p < end_; ++p) {
      const unsigned digit = digitAt(p);
      if (digit <= 9) value = value * Extended::fromInteger(10) + Extended::fromInteger(digit);
    }
    return value;
  }

  static unsigned digitAt(const char* p) { return static_cast<unsigned char>(*p) - unsigned{'0'}; }
  static constexpr std::size_t kWordDigits = 19;
  static constexpr std::uint64_t kWordLimit = std::numeric_limits<std::uint64_t>::max() / 10;
  static constexpr unsigned kLastDigit = std::numeric_limits<std::uint64_t>::max() % 10;
  std::uint64_t word_ = 0;  // the number, modulo 2^64
  std::size_t digits_ = 0;
  const char* begin_ = nullptr;
  const char* end_ = nullptr;
};

// The state of one scan: the mantissa as one whole number, its sign, the
// places after the separator and the exponent read so far.
struct Scan {
  Mantissa mantissa;
  bool negative = false;
  std::int64_t fractionCount = 0;
  std::int64_t exponent = 0;  // saturates far beyond any power that scales
  bool exponentNegative = false;

  Extended value() const {
    std::int64_t power = fractionCount + (exponentNegative ? -exponent : exponent);
    if (power > kInt32Max) power = kInt32Max;
    if (power < kInt32Min) power = kInt32Min;
    Extended v = mantissa.value();
    if (power != 0) v = detail::scaleByPowerOfTen(v, static_cast<std::int32_t>(power));
    return negative ? -v : v;
  }
};

constexpr std::size_t kWholeText = static_cast<std::size_t>(-1);

// Scans text by the grammar: blanks, a sign, integer digits, one separator
// ("." or ","), fraction digits, "E" or "e" with a sign and digits, the end
// (or a NUL). Returns the index of the first character outside the grammar
// (the length when the text ends too early), or kWholeText. Inlined so that
// the scan state stays in registers.
[[gnu::always_inline]] inline std::size_t scanNumber(std::string_view text, Scan& scan) {
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  const char* p = begin;
  auto peek = [&] { return p < end ? *p : '\0'; };  // '\0' ends the text
  auto index = [&] { return static_cast<std::size_t>(p - begin); };

  while (peek() == ' ') ++p;
  if (peek() == '-' || peek() == '+') scan.negative = *p++ == '-';
  if (peek() == '\0') return index();

  scan.mantissa.readDigits(p, end);
  if (peek() == '.' || peek() == ',') {
    ++p;
    scan.fractionCount -= static_cast<std::int64_t>(scan.mantissa.readDigits(p, end));
  }
  char c = peek();
  if (c == '\0') return kWholeText;
  if (c != 'E' && c != 'e') return index();

  ++p;
  if (peek() == '-' || peek() == '+') scan.exponentNegative = *p++ == '-';
  if (!isDigit(peek())) return index();
  for (;; ++p) {
    c = peek();
    if (c == '\0') return kWholeText;
    if (!isDigit(c)) return index();
    scan.exponent = scan.exponent * 10 + (c - '0');
    if (scan.exponent > kInt32Max) scan.exponent = kInt32Max;
  }
}

}  // namespace

// The number read before the first character outside the grammar is the
// value: its digits, sign, separator and any exponent digits already read.
// A text that stops before its first mantissa digit gives +0. Aligned to a
// cache line, so that the digit loop sits in the same place of the fetch
// windows in every program that links the core: placed at random, it runs a
// third slower in some of them.
[[gnu::aligned(64)]] Extended detail::parseNumber(std::string_view text, std::int32_t& errorPosition) {
  Scan scan;
  const std::size_t stop = scanNumber(text, scan);
  if (stop == kWholeText) {
    errorPosition = 0;
    return scan.value();
  }
  errorPosition = positionOf(stop);
  if (scan.mantissa.empty()) return Extended();
  return scan.value();
}

}  // namespace tavimo
