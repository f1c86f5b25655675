// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// The parser against a plain reading of the same grammar, one character at
// a time: the parser reads digits eight or sixteen at once from word masks,
// and a byte such as ':' (one above '9') or '/' (one below '0') taken for a
// digit there, or a run cut one short, shows as a different value or stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <string_view>

#include "extended_notation.h"
#include "tavimo/number_text.h"

namespace tavimo {
namespace {

struct Outcome {
  std::string value;  // in the notation, or "overflow"
  std::int32_t errorPosition = 0;
  friend bool operator==(const Outcome&, const Outcome&) = default;
};

void PrintTo(const Outcome& o, std::ostream* out) { *out << o.value << " at " << o.errorPosition; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The grammar read a character at a time: blanks, a sign, digits with one
// separator ("." or ","), an exponent with a sign; a NUL or the end ends it.
// At a stop the value is what was read so far (digits, separator, sign and
// exponent digits), +0 before the first digit. The accumulator is
// multiplied by ten and the digit added, each a rounded extended step; the
// exponent saturates and the total power is clamped to 32 bits.
Outcome referenceParse(std::string_view text) {
  std::size_t i = 0;
  const auto at = [&](std::size_t k) { return k < text.size() ? text[k] : '\0'; };
  while (at(i) == ' ') ++i;
  bool negative = false;
  if (at(i) == '-' || at(i) == '+') negative = text[i++] == '-';
  Extended accumulator;
  std::size_t digits = 0;
  std::int64_t power = 0;
  const auto value = [&] {
    const std::int64_t clamped = std::clamp<std::int64_t>(power, std::numeric_limits<std::int32_t>::min(),
                                                          std::numeric_limits<std::int32_t>::max());
    const Extended v = ScaleByPowerOfTen(accumulator, static_cast<std::int32_t>(clamped));
    return negative ? -v : v;
  };
  const auto stop = [&](std::size_t k) {
    return Outcome{digits == 0 ? Notation(Extended()) : Notation(value()), static_cast<std::int32_t>(k + 1)};
  };
  const auto readDigit = [&] {
    accumulator = accumulator * Extended::fromInteger(10) + Extended::fromInteger(static_cast<unsigned>(at(i) - '0'));
    ++digits;
    ++i;
  };
  if (at(i) == '\0') return stop(i);
  while (isDigit(at(i))) readDigit();
  if (at(i) == '.' || at(i) == ',') {
    ++i;
    while (isDigit(at(i))) {
      readDigit();
      --power;
    }
  }
  if (at(i) == 'e' || at(i) == 'E') {
    ++i;
    bool negativeExponent = false;
    if (at(i) == '-' || at(i) == '+') negativeExponent = text[i++] == '-';
    if (!isDigit(at(i))) return stop(i);
    std::int64_t exponent = 0;
    for (; isDigit(at(i)); ++i) exponent = std::min<std::int64_t>(exponent * 10 + (at(i) - '0'), INT32_MAX);
    power += negativeExponent ? -exponent : exponent;
  }
  if (at(i) != '\0') return stop(i);
  return {Notation(value()), 0};
}

template <typename Parse>
Outcome outcomeOf(Parse parse, std::string_view text) {
  try {
    return parse(text);
  } catch (const EOverflow&) {
    return {"overflow", 0};
  }
}

Outcome parserOutcome(std::string_view text) {
  const ParsedNumber parsed = ParseNumber(text);
  return {Notation(parsed.value), parsed.ErrorPosition};
}

void expectSameAsReference(std::string_view text) {
  EXPECT_EQ(outcomeOf(parserOutcome, text), outcomeOf(referenceParse, text))
      << '"' << std::string(text) << "\" (" << text.size() << " characters)";
}

// Every byte at every place of digit texts of each length up to past two
// words, alone and after a separator or in an exponent: the bytes next to
// the digits ('/' and ':') included.
TEST(ParseNumberReference, EveryByteAtEveryPlaceOfDigitRuns) {
  for (std::size_t length = 1; length <= 24; ++length) {
    std::string digits;
    for (std::size_t k = 0; k < length; ++k) digits += static_cast<char>('1' + k % 9);
    for (const std::string& base : {digits, "7." + digits, digits + "e1", "-" + digits + ",5"}) {
      for (std::size_t place = 0; place < base.size(); ++place) {
        for (int byte = 0; byte < 256; ++byte) {
          std::string text = base;
          text[place] = static_cast<char>(byte);
          expectSameAsReference(text);
          if (::testing::Test::HasFailure()) return;  // one text shows the fault
        }
      }
    }
  }
}

// Random texts of up to forty characters, mostly digits, with the
// characters of the grammar and their neighbours.
TEST(ParseNumberReference, RandomTexts) {
  static constexpr char kAlphabet[] = "0123456789012345678901234567890123456789.,eE+- /:\0xD";
  std::mt19937_64 random(0x5EED);
  for (int round = 0; round < 200000; ++round) {
    std::string text(random() % 41, ' ');
    for (char& c : text) c = kAlphabet[random() % (sizeof kAlphabet - 1)];
    expectSameAsReference(text);
    if (::testing::Test::HasFailure()) return;
  }
}

}  // namespace
}  // namespace tavimo
