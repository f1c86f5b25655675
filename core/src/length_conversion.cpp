// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include "tavimo/length_conversion.h"

namespace tavimo {

// Each step is computed from the source's value alone, never from a text an
// earlier step wrote, in the order the parentheses show.
Extended ConvertedValue(LengthUnit source, int step, const Extended& v, const Extended& k) {
  const Extended thousand = Extended::fromInteger(1000);
  switch (source) {
    case LengthUnit::Inch:
      switch (step) {
        case 0: return v * k;                 // mm
        case 1: return v * thousand;          // mil
        default: return (v * k) * thousand;   // µm
      }
    case LengthUnit::Millimetre:
      switch (step) {
        case 0: return v / k;                 // inch
        case 1: return (v / k) * thousand;    // mil
        default: return v * thousand;         // µm
      }
    case LengthUnit::Micrometre:
      switch (step) {
        case 0: return v / (k * thousand);    // inch
        case 1: return v / k;                 // mil
        default: return v / thousand;         // mm
      }
    case LengthUnit::Mil: break;
  }
  switch (step) {
    case 0: return (v * k) / thousand;        // mm
    case 1: return v / thousand;              // inch
    default: return v * k;                    // µm
  }
}

}  // namespace tavimo
