// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "powers_of_ten.h"
#include "scale.h"
#include "tavimo/number_text.h"

namespace tavimo {
namespace {

constexpr int kMaxDecimals = 216;
// kHalfUnits[c] is half a unit of digit D(c) of round(m * 10^17): 5 * 10^(17 - c).
constexpr auto kHalfUnits = [] {
  std::array<std::uint64_t, 18> half{};
  std::uint64_t unit = 5;
  for (int c = 17; c >= 0; --c, unit *= 10) half[static_cast<std::size_t>(c)] = unit;
  return half;
}();
constexpr std::uint64_t kTenSignificand = 0xA000000000000000u;  // 10 = 1.25 * 2^3

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

void writeTwoDigits(std::uint32_t n, char* out) { std::memcpy(out, kDigitPairs + 2 * n, 2); }

// n (below 10^4) as exactly four digits.
void writeFourDigits(std::uint32_t n, char* out) {
  writeTwoDigits(n / 100, out);
  writeTwoDigits(n % 100, out + 2);
}

// n (below 10^9) as exactly nine digits. In 32 bits, and split into groups
// that do not wait for each other, rather than a chain of %100 steps.
[[gnu::always_inline]] inline void writeNineDigits(std::uint32_t n, char* out) {
  const std::uint32_t rest = n % 100000000u;
  out[0] = static_cast<char>('0' + n / 100000000u);
  writeFourDigits(rest / 10000u, out + 1);
  writeFourDigits(rest % 10000u, out + 5);
}

// The digit string D0 D1 ... D(count) of m (below 16): D0 is "0" or "1", D1 to
// D18 come from round(m * 10^17), every later digit is "0", and the string is
// cut half-up at D(count) on these 18 digits. Adding half a unit of D(count)
// to the integer makes that cut, carries included, before any digit is
// written, so that only the digits up to D(count) need writing: the lower
// nine are skipped when the text ends before them, as it mostly does.
// Inlined, so that m stays in a register rather than going through memory as
// an argument.
[[gnu::always_inline]] inline void buildDigits(Extended m, int count, char* digits) {
  // m is below 16, so the product is finite and needs no test.
  auto n = static_cast<std::uint64_t>(Extended::finiteProduct(m, detail::lowPowerOfTen(17)).roundToInteger());
  if (count < 18) n += kHalfUnits[static_cast<std::size_t>(count)];
  const auto high = static_cast<std::uint32_t>(n / 1000000000u);  // D0 to D9, below 2 * 10^9
  digits[0] = high >= 1000000000u ? '1' : '0';
  writeNineDigits(high % 1000000000u, digits + 1);
  if (count > 9) writeNineDigits(static_cast<std::uint32_t>(n % 1000000000u), digits + 10);
  if (count > 18) std::memset(digits + 19, '0', static_cast<std::size_t>(count - 18));
}

// A power of ten at or just below 2^b: 1233/4096 lies just below log10(2).
int powerBelow(int b) { return (b * 1233) >> 12; }

// The exponent b of v = 1.f * 2^b. Out of line, with v passed through memory:
// were its bits read where v is computed, v would live in memory there at
// every step, not only in the rare case that reads them.
[[gnu::noinline]] int binaryExponentOf(Extended v) { return (v.signAndExponent() & 0x7FFF) - 16383; }

std::size_t writeWord(const char* word, char* out) {
  const std::size_t length = std::strlen(word);
  std::memcpy(out, word, length);
  return length;
}

}  // namespace

std::size_t FormatFixedTo(const Extended& value, int decimals, char* out) {
  const ExtendedBits raw = value.bits();
  const ExtendedBits bits = soft::canonical(raw);
  const bool negative = (bits.signAndExponent & 0x8000) != 0;
  if ((bits.signAndExponent & 0x7FFF) == 0x7FFF) {
    if (bits.significand != 0x8000000000000000u) return writeWord("Nan", out);
    return writeWord(negative ? "-Inf" : "+Inf", out);
  }
  const int d = std::clamp(decimals, 0, kMaxDecimals);

  // m = a / 10^E with m below 16; values below 10 are not scaled. The
  // magnitude comes from the value itself (on the x87 a sign change in the
  // register), not rebuilt from the bits through memory, unless the encoding
  // was not canonical. The first step's power comes from the bits at hand;
  // only when m is still 16 or more (rare) is its exponent read back, since
  // that takes m through memory.
  Extended m = raw == bits ? (negative ? -value : value)
                           : Extended::fromBits(MakeExtendedBits(bits.signAndExponent & 0x7FFF, bits.significand));
  int e = 0;
  const int exponentField = bits.signAndExponent & 0x7FFF;
  const bool atLeastTen = exponentField > 16383 + 3 || (exponentField == 16383 + 3 && bits.significand >= kTenSignificand);
  if (atLeastTen) {
    for (int k = powerBelow(exponentField - 16383); k != 0; k = powerBelow(binaryExponentOf(m))) {
      e += k;
      m = detail::scaleByPowerOfTen(m, -k);
      if (m < Extended::fromInteger(16)) break;
    }
  }

  char digits[256];
  std::size_t length = 0;
  if (e >= 36) {  // magnitudes of 2^120 and more: " 1.3E+0036"
    buildDigits(m, 2, digits);
    const bool carried = digits[0] == '1';
    const char* mantissa = carried ? digits : digits + 1;
    const int exponent = carried ? e + 1 : e;
    out[length++] = negative ? '-' : ' ';
    out[length++] = mantissa[0];
    out[length++] = '.';
    out[length++] = mantissa[1];
    out[length++] = 'E';
    out[length++] = '+';
    out[length++] = static_cast<char>('0' + exponent / 1000);
    out[length++] = static_cast<char>('0' + exponent / 100 % 10);
    out[length++] = static_cast<char>('0' + exponent / 10 % 10);
    out[length++] = static_cast<char>('0' + exponent % 10);
    return length;
  }

  buildDigits(m, e + 1 + d, digits);
  if (negative) out[length++] = '-';
  const int first = digits[0] == '1' ? 0 : 1;  // D(e+1) is the units digit
  const std::size_t integerDigits = static_cast<std::size_t>(e + 2 - first);
  std::memcpy(out + length, digits + first, integerDigits);
  length += integerDigits;
  if (d > 0) {
    out[length++] = '.';
    std::memcpy(out + length, digits + e + 2, static_cast<std::size_t>(d));
    length += static_cast<std::size_t>(d);
  }
  return length;
}

std::string FormatFixed(Extended value, int decimals) {
  char text[kMaxFormattedLength];
  return std::string(text, FormatFixedTo(value, decimals, text));
}

}  // namespace tavimo
