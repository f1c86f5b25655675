// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// The page's one way into the core: a text typed into one unit field, and
// the four texts the window shows then.
#include <array>
#include <string>

#include "tavimo/field_conversion.h"
#include "tavimo/math_error.h"

namespace {

// The last result, valid until the next call.
std::string result;

}  // namespace

extern "C" {

// unit in LengthUnit's order (0 inch, 1 mm, 2 µm, 3 mil), text NUL-terminated
// UTF-8. Returns the four fields' texts in that order, each a mark ('+'
// written, '-' left as it is) followed by the text and a NUL, then the text
// of the error box (empty when there is none) and a NUL. As in the window,
// a step that overflows leaves the targets of the earlier steps written.
const char* tavimo_convert_field_text(int unit, const char* text) {
  const auto source = static_cast<tavimo::LengthUnit>(unit);
  std::array<std::string, 4> written;
  std::string failure;
  written[static_cast<std::size_t>(source)] = std::string("+") + text;
  try {
    tavimo::ConvertFieldTextInSteps(source, text, [&written](tavimo::LengthUnit target, std::string converted) {
      written[static_cast<std::size_t>(target)] = "+" + converted;
    });
  } catch (const tavimo::EMathError& error) {
    failure = std::string(error.what()) + ".";  // as the error box shows the message
  }
  result.clear();
  for (const std::string& field : written) result.append(field.empty() ? "-" : field).push_back('\0');
  result.append(failure).push_back('\0');
  return result.data();
}

}  // extern "C"
