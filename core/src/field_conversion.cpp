// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include "tavimo/field_conversion.h"

#include <utility>

namespace tavimo {

void ReadFields(LengthUnit source, const FieldTexts& texts, const FieldState& state) {
  for (std::size_t unit = 0; unit < texts.size(); ++unit) {
    if (!texts[unit]) continue;
    try {
      // Parsed into a local first, so an overflow leaves both this field's value and the error
      // position of the previous parse untouched.
      const ParsedNumber parsed = ParseNumber(*texts[unit]);
      *state.values[unit] = parsed.value;
      *state.errorPosition = parsed.ErrorPosition;
    } catch (const EOverflow&) {
      if (unit == static_cast<std::size_t>(source)) throw;
    }
  }
}

FieldConversion ConvertFieldText(LengthUnit source, std::string_view utf8Text) {
  FieldConversion result;
  result.errorPosition = ConvertFieldTextInSteps(source, utf8Text, [&result](LengthUnit target, std::string text) {
    result.texts[static_cast<std::size_t>(target)] = std::move(text);
  });
  // The source is never among its own targets, so its slot is still empty here. The given UTF-8 is
  // copied, since the number text has "?" for characters outside the code page.
  result.texts[static_cast<std::size_t>(source)] = std::string(utf8Text);
  return result;
}

}  // namespace tavimo
