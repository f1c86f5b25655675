// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include "field_conversion.h"

#include "tavimo/number_text.h"
#include "tavimo/windows_1252.h"

using tavimo::LengthUnit;

// Parses the Windows-1252 form of a field's text and lets ConvertLength hand the converted texts
// to a callback that files them by unit, while the source's slot starts with the text as typed. A
// second function maps a parse error's position back to a character of the UTF-8 text.
FieldConversion ConvertFieldText(LengthUnit source, std::string_view utf8Text) {
  const tavimo::ParsedNumber parsed = tavimo::ParseNumber(tavimo::Windows1252FromUtf8(utf8Text));
  FieldConversion result;
  result.errorPosition = parsed.ErrorPosition;
  result.texts[static_cast<std::size_t>(source)] = std::string(utf8Text);
  tavimo::ConvertLength(source, parsed.value, tavimo::Extended::fromBits(tavimo::MmPerInch),
                        [&result](LengthUnit target, std::string_view text) {
                          result.texts[static_cast<std::size_t>(target)] = tavimo::Utf8FromWindows1252(text);
                        });
  return result;
}

TextPlace PlaceOfNumberTextPosition(std::string_view utf8Text, std::int32_t position) {
  std::size_t character = 1;
  std::size_t numberTextPosition = 1;  // of the current character's first byte
  while (!utf8Text.empty()) {
    const tavimo::Utf8Character c = tavimo::FirstUtf8Character(utf8Text);
    numberTextPosition += tavimo::NumberTextSizeOf(c);
    // Positions within one character's number text all name that character: with sizes 1, 3 and 1,
    // positions 2 to 4 give character 2.
    if (static_cast<std::size_t>(position) < numberTextPosition) return {character, utf8Text.substr(0, c.size)};
    utf8Text.remove_prefix(c.size);
    ++character;
  }
  return {character, {}};
}
