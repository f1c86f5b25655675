// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// What the main window shows after a text is typed into a unit's field: the
// text read as the field reads it, the three other fields converted from
// it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "tavimo/length_conversion.h"

struct FieldConversion {
  // The four fields' texts in UTF-8, by LengthUnit; the source's as given.
  std::array<std::string, 4> texts;
  // Of the source's number text: 0 when it is a number throughout, else the
  // 1-based place where it stops fitting.
  std::int32_t errorPosition = 0;

  const std::string& text(tavimo::LengthUnit unit) const { return texts[static_cast<std::size_t>(unit)]; }
};

// Throws EOverflow (an EMathError) where the window shows the overflow box;
// nothing is delivered then, not even the steps done before it.
FieldConversion ConvertFieldText(tavimo::LengthUnit source, std::string_view utf8Text);

// Where in the UTF-8 text a place in its number text lies: the 1-based
// character, and that character (empty past the end).
struct TextPlace {
  std::size_t character = 0;
  std::string_view text;
};
TextPlace PlaceOfNumberTextPosition(std::string_view utf8Text, std::int32_t position);
