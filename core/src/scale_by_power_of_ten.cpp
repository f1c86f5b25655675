#include <cstdint>

#include "powers_of_ten.h"
#include "tavimo/number_text.h"

namespace tavimo {

Extended ScaleByPowerOfTen(Extended v, std::int32_t n) {
  if (n == 0 || v == Extended()) return v;  // a zero stays zero, of its sign, at any power
  if (n >= 5120) return Extended::fromBits(0x7FFF, 0x8000000000000000u);
  if (n <= -5120) return Extended();
  const bool up = n > 0;
  // Multiply or divide by each entry; never by a reciprocal.
  auto apply = [&](ExtendedBits power) {
    v = up ? v * Extended::fromBits(power) : v / Extended::fromBits(power);
  };
  const std::uint32_t m = up ? static_cast<std::uint32_t>(n) : 0u - static_cast<std::uint32_t>(n);
  apply(PowersOfTenLow[m % 32]);
  std::uint32_t q = m / 32;
  if (q == 0) return v;
  if (q % 16 != 0) apply(PowersOfTenMid[q % 16 - 1]);
  q /= 16;
  if (q != 0) apply(PowersOfTenHigh[q - 1]);
  return v;
}

}  // namespace tavimo
