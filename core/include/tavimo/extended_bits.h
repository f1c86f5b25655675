// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// The raw 80-bit extended format: sign bit and 15-bit exponent biased by
// 16383, then a 64-bit significand whose leading bit is explicit.
#pragma once

#include <cstdint>

namespace tavimo {

// Laid out as the x87 stores the format: significand first, so that a value
// moves between this and long double as one 10-byte copy.
struct ExtendedBits {
  std::uint64_t significand;
  std::uint16_t signAndExponent;

  friend constexpr bool operator==(ExtendedBits, ExtendedBits) = default;
};

// In the usual notation order: sign and exponent, then significand.
constexpr ExtendedBits MakeExtendedBits(std::uint16_t signAndExponent, std::uint64_t significand) {
  return ExtendedBits{significand, signAndExponent};
}

}  // namespace tavimo
