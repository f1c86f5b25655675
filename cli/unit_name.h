// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// The units as the command line names them.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "tavimo/length_conversion.h"

// "in" or "inch", "mm", "mil", "um" or "µm", in any case (UTF-8; the Greek
// small and capital mu are taken for the micro sign).
std::optional<tavimo::LengthUnit> UnitFromName(std::string_view name);

// The units in the order the main window shows them, top left to bottom
// right, and the label each line of output carries.
inline constexpr std::array<tavimo::LengthUnit, 4> kWindowOrder = {
    tavimo::LengthUnit::Mil, tavimo::LengthUnit::Micrometre, tavimo::LengthUnit::Inch,
    tavimo::LengthUnit::Millimetre};
std::string_view LabelOf(tavimo::LengthUnit unit);

// The names UnitFromName takes, for messages.
inline constexpr std::string_view kUnitNames = "in, inch, mm, mil, um, \xC2\xB5m";
