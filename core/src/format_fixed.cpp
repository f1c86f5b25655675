// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include <algorithm>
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
constexpr std::uint64_t kTenTo18 = 1000000000000000000u;
constexpr std::uint64_t kTenSignificand = 0xA000000000000000u;  // 10 = 1.25 * 2^3

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// n (below 10^9) as exactly nine digits.
void writeNineDigits(std::uint64_t n, char* out) {
  out[0] = static_cast<char>('0' + n / 100000000u);
  n %= 100000000u;
  for (int place = 7; place > 0; place -= 2) {
    const std::size_t pair = 2 * static_cast<std::size_t>(n % 100);
    n /= 100;
    out[place] = kDigitPairs[pair];
    out[place + 1] = kDigitPairs[pair + 1];
  }
}

// The digit string D0 D1 ... D(count) of m (below 16): D0 is "0" or "1", D1 to
// D18 come from round(m * 10^17), every later digit is "0", and the string is
// cut half-up at D(count) on these 18 digits.
void buildDigits(Extended m, int count, char* digits) {
  auto n = static_cast<std::uint64_t>((m * Extended::fromBits(PowersOfTenLow[17])).roundToInteger());
  digits[0] = '0';
  if (n >= kTenTo18) {
    digits[0] = '1';
    n -= kTenTo18;
  }
  // Two independent halves of nine digits each.
  writeNineDigits(n / 1000000000u, digits + 1);
  writeNineDigits(n % 1000000000u, digits + 10);
  if (count > 18) std::memset(digits + 19, '0', static_cast<std::size_t>(count - 18));
  if (count < 18 && digits[count + 1] >= '5') {
    int place = count;
    while (digits[place] == '9') digits[place--] = '0';
    ++digits[place];
  }
}

std::size_t writeWord(const char* word, char* out) {
  const std::size_t length = std::strlen(word);
  std::memcpy(out, word, length);
  return length;
}

}  // namespace

std::size_t FormatFixedTo(Extended value, int decimals, char* out) {
  const ExtendedBits bits = soft::canonical(value.bits());
  const bool negative = (bits.signAndExponent & 0x8000) != 0;
  if ((bits.signAndExponent & 0x7FFF) == 0x7FFF) {
    if (bits.significand != 0x8000000000000000u) return writeWord("Nan", out);
    return writeWord(negative ? "-Inf" : "+Inf", out);
  }
  const int d = std::clamp(decimals, 0, kMaxDecimals);

  // m = a / 10^E with m below 16; values below 10 are not scaled. The
  // exponent b of m is read from the bits once; after the first step m is
  // below 16 (k = 0) but for rare cases, which read it again.
  const Extended magnitude = Extended::fromBits(MakeExtendedBits(bits.signAndExponent & 0x7FFF, bits.significand));
  Extended m = magnitude;
  int e = 0;
  const int exponentField = bits.signAndExponent & 0x7FFF;
  const bool atLeastTen = exponentField > 16383 + 3 || (exponentField == 16383 + 3 && bits.significand >= kTenSignificand);
  if (atLeastTen) {
    for (int b = exponentField - 16383;; b = (m.signAndExponent() & 0x7FFF) - 16383) {
      const int k = (b * 1233) >> 12;  // 1233/4096 lies just below log10(2)
      if (k == 0) break;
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
