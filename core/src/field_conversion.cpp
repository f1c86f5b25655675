// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include "tavimo/field_conversion.h"

#include "tavimo/windows_1252.h"

namespace tavimo {

void ReadFields(LengthUnit source, const FieldTexts& texts, const FieldState& state) {
  for (std::size_t unit = 0; unit < texts.size(); ++unit) {
    if (!texts[unit]) continue;
    try {
      const ParsedNumber parsed = ParseNumber(*texts[unit]);
      *state.values[unit] = parsed.value;
      *state.errorPosition = parsed.ErrorPosition;
    } catch (const EOverflow&) {
      if (unit == static_cast<std::size_t>(source)) throw;
    }
  }
}

FieldConversion ConvertFieldText(LengthUnit source, std::string_view utf8Text) {
  const std::string numberText = Windows1252FromUtf8(utf8Text);
  std::array<Extended, 4> values{};
  const Extended mmPerInch = Extended::fromBits(MmPerInch);
  FieldConversion result;
  FieldTexts texts{};
  texts[static_cast<std::size_t>(source)] = numberText;
  const FieldState state{{&values[0], &values[1], &values[2], &values[3]}, &mmPerInch, &result.errorPosition};
  UpdateFields(source, texts, state, [&result](LengthUnit target, std::string_view text) {
    result.texts[static_cast<std::size_t>(target)] = Utf8FromWindows1252(text);
  });
  result.texts[static_cast<std::size_t>(source)] = std::string(utf8Text);
  return result;
}

}  // namespace tavimo
