// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// The page's one way into the core: a text typed into one unit field, and
// the four texts the window shows then.
#include <string>

#include "tavimo/field_conversion.h"
#include "tavimo/math_error.h"

namespace {

// The last result, valid until the next call.
std::string result;

}  // namespace

extern "C" {

// unit in LengthUnit's order (0 inch, 1 mm, 2 µm, 3 mil), text NUL-terminated
// UTF-8. Returns the four fields' texts in that order, each ending in a NUL;
// or null where the window shows its error box, whose text
// tavimo_failure_text() then gives.
const char* tavimo_convert_field_text(int unit, const char* text) {
  result.clear();
  try {
    const tavimo::FieldConversion conversion = tavimo::ConvertFieldText(static_cast<tavimo::LengthUnit>(unit), text);
    for (const std::string& field : conversion.texts) result.append(field).push_back('\0');
    return result.data();
  } catch (const tavimo::EMathError& failure) {
    result = std::string(failure.what()) + ".";  // as the error box shows the message
    return nullptr;
  }
}

const char* tavimo_failure_text() { return result.c_str(); }

}  // extern "C"
