// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// The texts the four fields show after a conversion, for the desktop tests
// to check the program against:
//   tavimo_convert_length inch|mm|um|mil TEXT
// prints the inch, mm, µm and mil texts on one line each, the source's as
// given. The text is number text in Windows-1252; the tests use ASCII.
#include <cstdio>
#include <cstring>
#include <string>

#include "tavimo/length_conversion.h"

int main(int argc, char** argv) {
  using tavimo::LengthUnit;
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s inch|mm|um|mil TEXT\n", argv[0]);
    return 2;
  }
  const struct {
    const char* name;
    LengthUnit unit;
  } units[] = {{"inch", LengthUnit::Inch}, {"mm", LengthUnit::Millimetre}, {"um", LengthUnit::Micrometre},
               {"mil", LengthUnit::Mil}};
  std::string texts[4];
  int source = -1;
  for (int i = 0; i < 4; ++i) {
    if (std::strcmp(argv[1], units[i].name) == 0) source = i;
  }
  if (source < 0) {
    std::fprintf(stderr, "unknown unit %s\n", argv[1]);
    return 2;
  }
  texts[source] = argv[2];
  try {
    const tavimo::Extended value = tavimo::ParseNumber(argv[2]).value;
    tavimo::ConvertLength(units[source].unit, value, tavimo::Extended::fromBits(tavimo::MmPerInch),
                          [&](LengthUnit target, std::string_view text) {
                            for (int i = 0; i < 4; ++i) {
                              if (units[i].unit == target) texts[i] = std::string(text);
                            }
                          });
  } catch (const tavimo::EOverflow&) {
    std::fprintf(stderr, "overflow\n");
    return 1;
  }
  for (const std::string& text : texts) std::printf("%s\n", text.c_str());
  return 0;
}
