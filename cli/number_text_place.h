// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// Where in a UTF-8 text a place in its number text lies, for the message
// that says where a text stops being a number.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// The 1-based character, and that character (empty past the end).
struct TextPlace {
  std::size_t character = 0;
  std::string_view text;
};
TextPlace PlaceOfNumberTextPosition(std::string_view utf8Text, std::int32_t position);
