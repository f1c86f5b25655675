// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// The power-of-ten tables of ScaleByPowerOfTen: PowersOfTenLow[i] = 10^i,
// PowersOfTenMid[j - 1] = 10^(32 j), PowersOfTenHigh[k - 1] = 10^(512 k).
#pragma once

#include "tavimo/extended_bits.h"

namespace tavimo {

#include "powers_of_ten.inc"

}  // namespace tavimo
