// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// libFuzzer target for the number text: nothing but EOverflow may escape the
// parser, no text is longer than 255 characters, and every text written for
// a finite value parses back whole.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "tavimo/number_text.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

void formatAndParseBack(tavimo::Extended value, int decimals) {
  char text[tavimo::kMaxFormattedLength];
  const std::size_t length = tavimo::FormatFixedTo(value, decimals, text);
  check(length >= 1 && length <= tavimo::kMaxFormattedLength);
  const std::uint16_t exponent = value.signAndExponent() & 0x7FFF;
  if (exponent == 0x7FFF) return;  // "+Inf", "-Inf", "Nan"
  const tavimo::ParsedNumber back = tavimo::ParseNumber(std::string_view(text, length));
  check(back.ErrorPosition == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const int decimals = size > 0 ? data[0] % 240 : 7;
  try {
    const tavimo::ParsedNumber parsed = tavimo::ParseNumber(text);
    check(parsed.ErrorPosition >= 0 && static_cast<std::size_t>(parsed.ErrorPosition) <= size + 1);
    for (int d : {0, 3, 7, decimals}) formatAndParseBack(parsed.value, d);
  } catch (const tavimo::EOverflow&) {
  }
  // The first ten bytes as the bits of any value, non-canonical ones included.
  if (size >= 10) {
    tavimo::ExtendedBits bits{};
    std::memcpy(&bits.significand, data, 8);
    std::memcpy(&bits.signAndExponent, data + 8, 2);
    try {
      formatAndParseBack(tavimo::Extended::fromBits(bits), decimals);
    } catch (const tavimo::EOverflow&) {
    }
  }
  return 0;
}
