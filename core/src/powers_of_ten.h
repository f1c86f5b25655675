// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// The power-of-ten tables of ScaleByPowerOfTen: PowersOfTenLow[i] = 10^i,
// PowersOfTenMid[j - 1] = 10^(32 j), PowersOfTenHigh[k - 1] = 10^(512 k).
#pragma once

#include "tavimo/detail/soft_float80.h"
#include "tavimo/extended_bits.h"

namespace tavimo {

#include "powers_of_ten.inc"

// 10^0 to 10^22 are exact as doubles, and a double loads faster than an
// extended value on the x87 (fldl against the microcoded 10-byte fldt). The
// extended table stays the source: the assertion below ties the two.
inline constexpr int kExactDoublePowers = 23;
inline constexpr double PowersOfTenAsDoubles[kExactDoublePowers] = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22,
};

namespace detail {
constexpr bool doublesMatchTheTable() {
  for (int i = 0; i < kExactDoublePowers; ++i) {
    if (!(soft::fromDouble(PowersOfTenAsDoubles[i]) == PowersOfTenLow[i])) return false;
  }
  return true;
}
}  // namespace detail

static_assert(detail::doublesMatchTheTable(), "the doubles must be the table's entries");

}  // namespace tavimo
