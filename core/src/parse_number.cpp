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
  void addDigit(unsigned digit) {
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

  Extended value() const { return extended_ ? value_ : Extended::fromInteger(word_); }

 private:
  static constexpr std::uint64_t kWordLimit = std::numeric_limits<std::uint64_t>::max() / 10;
  static constexpr unsigned kLastDigit = std::numeric_limits<std::uint64_t>::max() % 10;
  std::uint64_t word_ = 0;
  bool extended_ = false;
  Extended value_;
};

// The state of one scan: the mantissa as one whole number, its sign, the
// places after the separator and the exponent read so far.
struct Scan {
  Accumulator accumulator;
  bool negative = false;
  bool anyMantissaDigit = false;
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
// (the length when the text ends too early), or kWholeText.
// Inlined so that the scan state stays in registers.
[[gnu::always_inline]] inline std::size_t scanNumber(std::string_view text, Scan& scan) {
  const std::size_t n = text.size();
  auto at = [&](std::size_t i) { return i < n ? text[i] : '\0'; };  // '\0' ends the text
  std::size_t i = 0;
  while (at(i) == ' ') ++i;
  if (at(i) == '-' || at(i) == '+') scan.negative = text[i++] == '-';
  if (at(i) == '\0') return i;

  bool separator = false;
  char c;
  for (;; ++i) {
    c = at(i);
    if (isDigit(c)) {
      scan.accumulator.addDigit(static_cast<unsigned>(c - '0'));
      scan.anyMantissaDigit = true;
      if (separator) --scan.fractionCount;
    } else if ((c == '.' || c == ',') && !separator) {
      separator = true;
    } else {
      break;
    }
  }
  if (c == '\0') return kWholeText;
  if (c != 'E' && c != 'e') return i;

  ++i;
  if (at(i) == '-' || at(i) == '+') scan.exponentNegative = text[i++] == '-';
  if (!isDigit(at(i))) return i;
  for (;; ++i) {
    c = at(i);
    if (c == '\0') return kWholeText;
    if (!isDigit(c)) return i;
    scan.exponent = scan.exponent * 10 + (c - '0');
    if (scan.exponent > kInt32Max) scan.exponent = kInt32Max;
  }
}

}  // namespace

// The number read before the first character outside the grammar is the
// value: its digits, sign, separator and any exponent digits already read.
// A text that stops before its first mantissa digit gives +0.
ParsedNumber ParseNumber(std::string_view text) {
  Scan scan;
  const std::size_t stop = scanNumber(text, scan);
  if (stop == kWholeText) return {scan.value(), 0};
  if (!scan.anyMantissaDigit) return {Extended(), positionOf(stop)};
  return {scan.value(), positionOf(stop)};
}

}  // namespace tavimo
