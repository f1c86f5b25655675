// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// Extended values in the notation "4003 CB33333333333333": four hex digits of
// sign and exponent, a blank, sixteen of significand.
#pragma once

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>

#include "tavimo/extended.h"

namespace tavimo {

inline Extended X(const char* notation) {
  unsigned se = 0;
  unsigned long long significand = 0;
  std::sscanf(notation, "%4x %16llx", &se, &significand);
  return Extended::fromBits(static_cast<std::uint16_t>(se), significand);
}

inline std::string Notation(ExtendedBits bits) {
  char text[32];
  std::snprintf(text, sizeof text, "%04X %016llX", bits.signAndExponent,
                static_cast<unsigned long long>(bits.significand));
  return text;
}
inline std::string Notation(Extended value) { return Notation(value.bits()); }

// gtest prints failing values in the notation.
inline void PrintTo(const Extended& value, std::ostream* out) { *out << Notation(value); }
inline void PrintTo(const ExtendedBits& bits, std::ostream* out) { *out << Notation(bits); }

}  // namespace tavimo
