// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// The update a key release in a unit field runs: the fields' texts read into
// their stored values, then the three other fields written from the
// source's value. The window runs it on its four fields; tavimo-convert and
// the browser page on a text typed into one field of an empty window.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tavimo/length_conversion.h"
#include "tavimo/number_text.h"
#include "tavimo/windows_1252.h"

namespace tavimo {

// The fields' number texts by LengthUnit; none for a field that is not read
// again (a target whose text the program wrote: its value takes no part in
// the result, and such a text cannot overflow).
using FieldTexts = std::array<std::optional<std::string_view>, 4>;

// What an update reads and keeps: the stored value of each field by
// LengthUnit, the millimetres per inch, and the error position of the last
// parse (written by every parse, read by nobody but tavimo-convert).
struct FieldState {
  std::array<Extended*, 4> values;
  const Extended* mmPerInch;
  std::int32_t* errorPosition;
};

// Reads the texts in the order Inch, Millimetre, Micrometre, Mil. An
// overflow in the source throws EOverflow and abandons the update, with the
// values read before it replaced; one in another field keeps that field's
// value, since it is a target and is written anew.
void ReadFields(LengthUnit source, const FieldTexts& texts, const FieldState& state);

// The whole update: ReadFields, then each target's number text handed to
// deliver(LengthUnit, std::string_view) before the next step, so that when a
// step overflows the earlier targets are written and EOverflow passes on.
template <typename Deliver>
void UpdateFields(LengthUnit source, const FieldTexts& texts, const FieldState& state, Deliver&& deliver) {
  ReadFields(source, texts, state);
  ConvertLength(source, *state.values[static_cast<std::size_t>(source)], *state.mmPerInch, deliver);
}

// A text typed into one field of a window whose fields are empty, and the
// four texts the window shows then, in UTF-8 by LengthUnit (the source's as
// given).
struct FieldConversion {
  std::array<std::string, 4> texts;
  // Of the source's number text: 0 when it is a number throughout, else the
  // 1-based place where it stops fitting.
  std::int32_t errorPosition = 0;

  const std::string& text(LengthUnit unit) const { return texts[static_cast<std::size_t>(unit)]; }
};

// Throws EOverflow where the window shows the overflow box; nothing is
// delivered then, not even the steps done before it.
FieldConversion ConvertFieldText(LengthUnit source, std::string_view utf8Text);

// The same step by step, as the window writes its fields: each target's
// UTF-8 text handed to deliver(LengthUnit, std::string) before the next
// step, so that when a step overflows the earlier targets are delivered and
// EOverflow passes on. Returns the source's error position.
template <typename Deliver>
std::int32_t ConvertFieldTextInSteps(LengthUnit source, std::string_view utf8Text, Deliver&& deliver) {
  const std::string numberText = Windows1252FromUtf8(utf8Text);
  std::array<Extended, 4> values{};
  const Extended mmPerInch = Extended::fromBits(MmPerInch);
  std::int32_t errorPosition = 0;
  FieldTexts texts{};
  texts[static_cast<std::size_t>(source)] = numberText;
  const FieldState state{{&values[0], &values[1], &values[2], &values[3]}, &mmPerInch, &errorPosition};
  UpdateFields(source, texts, state,
               [&deliver](LengthUnit target, std::string_view text) { deliver(target, Utf8FromWindows1252(text)); });
  return errorPosition;
}

}  // namespace tavimo
