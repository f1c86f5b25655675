// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include "unit_name.h"

#include <string>

using tavimo::LengthUnit;

std::optional<LengthUnit> UnitFromName(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  if (lower == "in" || lower == "inch") return LengthUnit::Inch;
  if (lower == "mm") return LengthUnit::Millimetre;
  if (lower == "mil") return LengthUnit::Mil;
  // The micro sign, the Greek small mu that keyboards often give for it,
  // and the capital mu that upper case makes of both.
  for (std::string_view micro : {"u", "\xC2\xB5", "\xCE\xBC", "\xCE\x9C"}) {
    if (lower.size() == micro.size() + 1 && lower.starts_with(micro) && lower.back() == 'm') {
      return LengthUnit::Micrometre;
    }
  }
  return std::nullopt;
}

std::string_view LabelOf(LengthUnit unit) {
  switch (unit) {
    case LengthUnit::Inch: return "inch";
    case LengthUnit::Millimetre: return "mm";
    case LengthUnit::Micrometre: return "\xC2\xB5m";
    case LengthUnit::Mil: break;
  }
  return "mil";
}
