#include <algorithm>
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

// The mantissa digits read so far as one whole number. Multiplying by ten
// and adding a digit are two rounded extended operations, exact while the
// number stays below 2^64; until then a machine word holds it, which gives
// the same bits.
class Accumulator {
 public:
  // Adds the digit run at p to the number, moving p past it; returns its
  // length. Up to the mantissa's nineteenth digit only the digit test runs
  // per digit: the run is cut at that digit beforehand, rather than a count
  // tested at every digit.
  std::size_t readDigits(const char*& p, const char* end) {
    const char* const first = p;
    const std::size_t room = static_cast<std::size_t>(kWordDigits - wordDigits_);
    const char* const wordEnd = p + std::min(static_cast<std::size_t>(end - p), room);
    std::uint64_t word = word_;
    for (; p < wordEnd; ++p) {
      const unsigned digit = digitAt(p);
      if (digit > 9) break;
      word = word * 10 + digit;
    }
    word_ = word;
    wordDigits_ += static_cast<int>(p - first);
    for (; p < end; ++p) {
      const unsigned digit = digitAt(p);
      if (digit > 9) break;
      addDigitBeyondNineteen(digit);
    }
    return static_cast<std::size_t>(p - first);
  }

  bool empty() const { return wordDigits_ == 0; }
  Extended value() const { return extended_ ? value_ : Extended::fromInteger(word_); }

 private:
  void addDigitBeyondNineteen(unsigned digit) {
    if (!extended_) {
      // Is word * 10 + digit still below 2^64?
      if (word_ < kWordLimit || (word_ == kWordLimit && digit <= kLastDigit)) {
        word_ = word_ * 10 + digit;
        return;
      }
      extended_ = true;
      value_ = Extended::fromInteger(word_);
    }
    value_ = value_ * Extended::fromInteger(10) + Extended::fromInteger(digit);
  }

  static constexpr std::uint64_t kWordLimit = std::numeric_limits<std::uint64_t>::max() / 10;
  static constexpr unsigned kLastDigit = std::numeric_limits<std::uint64_t>::max() % 10;
  static constexpr int kWordDigits = 19;  // nineteen digits stay below 10^19 < 2^64
  static unsigned digitAt(const char* p) { return static_cast<unsigned char>(*p) - unsigned{'0'}; }
  std::uint64_t word_ = 0;
  int wordDigits_ = 0;  // up to kWordDigits
  bool extended_ = false;
  Extended value_;
};

// The state of one scan: the mantissa as one whole number, its sign, the
// places after the separator and the exponent read so far.
struct Scan {
  Accumulator accumulator;
  bool negative = false;
  std::int64_t fractionCount = 0;
  std::int64_t exponent = 0;  // saturates far beyond any power that scales
  bool exponentNegative = false;

  Extended value() const {
    std::int64_t power = fractionCount + (exponentNegative ? -exponent : exponent);
    if (power > kInt32Max) power = kInt32Max;
    if (power < kInt32Min) power = kInt32Min;
    Extended v = accumulator.value();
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

  scan.accumulator.readDigits(p, end);
  if (peek() == '.' || peek() == ',') {
    ++p;
    scan.fractionCount -= static_cast<std::int64_t>(scan.accumulator.readDigits(p, end));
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
// A text that stops before its first mantissa digit gives +0.
Extended detail::parseNumber(std::string_view text, std::int32_t& errorPosition) {
  Scan scan;
  const std::size_t stop = scanNumber(text, scan);
  if (stop == kWholeText) {
    errorPosition = 0;
    return scan.value();
  }
  errorPosition = positionOf(stop);
  if (scan.accumulator.empty()) return Extended();
  return scan.value();
}

}  // namespace tavimo
