// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// The conversion between the four units: 1 inch = 25.4 mm = 1000 mil,
// 1 mm = 1000 µm. From a source unit's value it makes the three other units'
// texts, each step one fixed chain of rounded operations.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "tavimo/extended.h"
#include "tavimo/number_text.h"

namespace tavimo {

enum class LengthUnit { Inch, Millimetre, Micrometre, Mil };

// Millimetres per inch: the extended value nearest to 25.4, just below it.
inline constexpr ExtendedBits MmPerInch = MakeExtendedBits(0x4003, 0xCB33333333333333u);

// Decimals a unit's text is written with: 7 for inch and millimetre, 3 for
// mil, 0 for micrometre. Inline, as the next one, since every update asks.
constexpr int DecimalsOf(LengthUnit unit) {
  switch (unit) {
    case LengthUnit::Mil: return 3;
    case LengthUnit::Micrometre: return 0;
    case LengthUnit::Inch:
    case LengthUnit::Millimetre: break;
  }
  return 7;
}

// The three units a source converts to, in the order they are written.
constexpr std::array<LengthUnit, 3> TargetsOf(LengthUnit source) {
  using U = LengthUnit;
  switch (source) {
    case U::Inch: return {U::Millimetre, U::Mil, U::Micrometre};
    case U::Millimetre: return {U::Inch, U::Mil, U::Micrometre};
    case U::Micrometre: return {U::Inch, U::Mil, U::Millimetre};
    case U::Mil: break;
  }
  return {U::Millimetre, U::Inch, U::Micrometre};
}

// The value of step 0, 1 or 2 from the source's value. Throws EOverflow when
// an operation of the step overflows. The values are taken by reference,
// which on the x87 spares a 10-byte load and store of each per call.
Extended ConvertedValue(LengthUnit source, int step, const Extended& sourceValue, const Extended& mmPerInch);

// Runs the three steps in order and hands each target and its text to
// deliver(LengthUnit, std::string_view) before the next step begins, so that
// when a step overflows the earlier ones have been delivered and EOverflow
// passes on to the caller.
template <typename Deliver>
void ConvertLength(LengthUnit source, Extended sourceValue, Extended mmPerInch, Deliver&& deliver) {
  const std::array<LengthUnit, 3> targets = TargetsOf(source);
  for (int step = 0; step < 3; ++step) {
    const LengthUnit target = targets[static_cast<std::size_t>(step)];
    char text[kMaxFormattedLength];
    const std::size_t length =
        FormatFixedTo(ConvertedValue(source, step, sourceValue, mmPerInch), DecimalsOf(target), text);
    deliver(target, std::string_view(text, length));
  }
}

}  // namespace tavimo
