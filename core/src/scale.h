// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// The scaling by a power of ten, inline so that the parser and the formatter
// keep the value in a register across it.
#pragma once

#include <cstdint>

#include "powers_of_ten.h"
#include "tavimo/extended.h"

namespace tavimo::detail {

// 10^i for i below 32: from the doubles where they are exact (see
// powers_of_ten.h), on the x87 where that saves a 10-byte load.
inline Extended lowPowerOfTen(std::uint32_t i) {
#if TAVIMO_EXTENDED_USES_X87
  if (i < kExactDoublePowers) return Extended::fromDouble(PowersOfTenAsDoubles[i]);
#endif
  return Extended::fromBits(PowersOfTenLow[i]);
}

// v times ten to the power n, one rounded multiplication (division for a
// negative n, never by a reciprocal) per table step, in the order low, mid,
// high. A zero stays zero, of its sign, at any power; from 5120 on the result
// is +infinity and from -5120 down +0, without failure.
inline Extended scaleByPowerOfTen(Extended v, std::int32_t n) {
  if (n == 0) return v;
#if TAVIMO_EXTENDED_USES_X87
  // Below 5120 the table steps keep a zero as it is by themselves, so only
  // the limits test for it, which spares the common path a compare.
  if (n >= 5120) return v == Extended() ? v : Extended::fromBits(MakeExtendedBits(0x7FFF, 0x8000000000000000u));
  if (n <= -5120) return v == Extended() ? v : Extended();
#else
  // A zero comes back in the encoding it came in (an unnormal zero too),
  // which the table steps would make canonical.
  if (v == Extended()) return v;
  if (n >= 5120) return Extended::fromBits(MakeExtendedBits(0x7FFF, 0x8000000000000000u));
  if (n <= -5120) return Extended();
#endif
  const bool up = n > 0;
  const std::uint32_t m = up ? static_cast<std::uint32_t>(n) : 0u - static_cast<std::uint32_t>(n);
  const Extended low = lowPowerOfTen(m % 32);
  v = up ? v * low : v / low;
  std::uint32_t q = m / 32;
  if (q == 0) return v;
  if (q % 16 != 0) {
    const Extended mid = Extended::fromBits(PowersOfTenMid[q % 16 - 1]);
    v = up ? v * mid : v / mid;
  }
  q /= 16;
  if (q != 0) {
    const Extended high = Extended::fromBits(PowersOfTenHigh[q - 1]);
    v = up ? v * high : v / high;
  }
  return v;
}

}  // namespace tavimo::detail
