// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include "number_text_place.h"

#include "tavimo/windows_1252.h"

TextPlace PlaceOfNumberTextPosition(std::string_view utf8Text, std::int32_t position) {
  std::size_t character = 1;
  std::size_t numberTextPosition = 1;  // of the current character's first byte
  while (!utf8Text.empty()) {
    const tavimo::Utf8Character c = tavimo::FirstUtf8Character(utf8Text);
    numberTextPosition += tavimo::NumberTextSizeOf(c);
    // The sum now lies just past this character, so a position on any of its number-text bytes
    // picks it whole; a negative position turns huge and matches none.
    if (static_cast<std::size_t>(position) < numberTextPosition) return {character, utf8Text.substr(0, c.size)};
    utf8Text.remove_prefix(c.size);
    ++character;
  }
  // Here character is one past the last: 1 for an empty text.
  return {character, {}};
}
