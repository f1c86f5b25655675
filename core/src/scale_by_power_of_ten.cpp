// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include "scale.h"
#include "tavimo/number_text.h"

namespace tavimo {

Extended ScaleByPowerOfTen(Extended v, std::int32_t n) { return detail::scaleByPowerOfTen(v, n); }

}  // namespace tavimo
