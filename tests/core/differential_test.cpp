// The software backend against the x87 unit: the same operands must give the
// same bits and the same failure.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>

#include "extended_notation.h"
#include "tavimo/detail/soft_float80.h"
#include "tavimo/detail/x87_float80.h"

namespace tavimo {
namespace {

#if TAVIMO_HAS_X87

struct Outcome {
  ExtendedBits bits{};
  std::string failure;  // empty when a value was delivered
  friend bool operator==(const Outcome&, const Outcome&) = default;
};

template <typename Operation>
Outcome outcomeOf(Operation operation) {
  try {
    return {operation(), ""};
  } catch (const EOverflow&) {
    return {{}, "overflow"};
  } catch (const EInvalidOp&) {
    return {{}, "invalid"};
  } catch (const EZeroDivide&) {
    return {{}, "zero divide"};
  }
}

// Operands from every class that matters to rounding: normal values over the
// whole range, values near the overflow and underflow thresholds, subnormals,
// significands that make exact ties, zeros and infinities.
class OperandSource {
 public:
  explicit OperandSource(std::uint64_t seed) : random_(seed) {}

  std::pair<ExtendedBits, ExtendedBits> pair() {
    const unsigned kind = static_cast<unsigned>(random_() % 16);
    if (kind == 0) return tiePair();
    return {operand(), operand()};
  }

 private:
  ExtendedBits operand() {
    const std::uint16_t sign = (random_() & 1) ? 0x8000 : 0;
    const std::uint64_t significand = randomSignificand();
    switch (random_() % 12) {
      case 0: return MakeExtendedBits(sign, 0);  // zero
      case 1: return MakeExtendedBits(sign | 0x7FFF, soft::kLeadingBit);  // infinity
      case 2: return MakeExtendedBits(sign, significand >> (1 + random_() % 63));  // subnormal
      case 3: return MakeExtendedBits(sign | static_cast<std::uint16_t>(0x7FFE - random_() % 70), significand);
      case 4: return MakeExtendedBits(sign | static_cast<std::uint16_t>(1 + random_() % 70), significand);
      case 5: return MakeExtendedBits(sign | static_cast<std::uint16_t>(0x3FFF - 8 + random_() % 80), significand);
      case 6: return MakeExtendedBits(sign | static_cast<std::uint16_t>(0x3FFF + random_() % 64), wholeNumber());
      default: return MakeExtendedBits(sign | static_cast<std::uint16_t>(1 + random_() % 0x7FFE), significand);
    }
  }

  std::uint64_t randomSignificand() {
    std::uint64_t s = random_() | soft::kLeadingBit;
    switch (random_() % 4) {
      case 0: return s | 0x7FFFFFFFFFFFFFFFu >> (random_() % 64);  // runs of ones: carries
      case 1: return s & ~(0x7FFFFFFFFFFFFFFFu >> (random_() % 64));  // runs of zeros
      default: return s;
    }
  }

  std::uint64_t wholeNumber() { return (random_() | soft::kLeadingBit) & ~((std::uint64_t{1} << (random_() % 64)) - 1); }

  // a * b with exactly 65 significant bits, or a + b where b is half a unit
  // of a's last place: both exactly half-way between two values.
  std::pair<ExtendedBits, ExtendedBits> tiePair() {
    const std::uint16_t sa = (random_() & 1) ? 0x8000 : 0, sb = (random_() & 1) ? 0x8000 : 0;
    const std::uint16_t ea = static_cast<std::uint16_t>(0x3000 + random_() % 0x2000);
    if (random_() & 1) {
      const std::uint64_t a = ((random_() >> 32) | 0x80000000u | 1) << 32;
      const std::uint64_t b = ((random_() >> 31) | 0x100000000u | 1) << 31;
      return {MakeExtendedBits(sa | ea, a), MakeExtendedBits(sb | ea, b | soft::kLeadingBit)};
    }
    const std::uint64_t a = random_() | soft::kLeadingBit;
    return {MakeExtendedBits(sa | ea, a), MakeExtendedBits(sb | static_cast<std::uint16_t>(ea - 64), soft::kLeadingBit)};
  }

  std::mt19937_64 random_;
};

TEST(Differential, SoftwareBackendMatchesX87BitForBit) {
  x87::applyControlWord();
  OperandSource source(0x7A71A0);
  constexpr int kPairs = 1'000'000;
  int compared = 0;
  for (int i = 0; i < kPairs; ++i) {
    const auto [a, b] = source.pair();
    const long double na = x87::fromBits(a), nb = x87::fromBits(b);
    auto check = [&](const char* name, auto native, auto software) {
      const Outcome expected = outcomeOf([&] { return x87::toBits(native()); });
      const Outcome actual = outcomeOf([&] { return software(); });
      ++compared;
      if (expected == actual) return true;
      ADD_FAILURE() << name << '(' << Notation(a) << ", " << Notation(b) << "): x87 "
                    << (expected.failure.empty() ? Notation(expected.bits) : expected.failure) << ", software "
                    << (actual.failure.empty() ? Notation(actual.bits) : actual.failure);
      return false;
    };
    const bool same =
        check("multiply", [&] { return x87::multiply(na, nb); }, [&] { return soft::multiply(a, b); }) &&
        check("divide", [&] { return x87::divide(na, nb); }, [&] { return soft::divide(a, b); }) &&
        check("add", [&] { return x87::add(na, nb); }, [&] { return soft::add(a, b); }) &&
        check("subtract", [&] { return x87::add(na, -nb); }, [&] { return soft::add(a, soft::negate(b)); }) &&
        check("roundToWhole", [&] { return x87::roundToWhole(na); }, [&] { return soft::roundToWhole(a); });
    if (!same) return;
    ASSERT_EQ(x87::compare(na, nb), soft::compare(a, b)) << Notation(a) << " <=> " << Notation(b);
  }
  EXPECT_EQ(compared, 5 * kPairs);
}

// Doubles of every class, NaNs included: fldl's conversion against the
// software one.
TEST(Differential, DoublesConvertAsTheX87LoadsThem) {
  std::mt19937_64 random(0xD0B1E);
  for (int i = 0; i < 200000; ++i) {
    std::uint64_t bits = random();
    switch (i % 4) {
      case 0: bits &= 0x800FFFFFFFFFFFFFu >> (random() % 53); break;  // zero and subnormals
      case 1: bits |= 0x7FF0000000000000u; break;  // infinities and NaNs
      default: break;
    }
    if (i % 16 == 1) bits &= 0xFFF0000000000000u;  // infinity
    const double value = std::bit_cast<double>(bits);
    ASSERT_EQ(Notation(x87::toBits(x87::fromDouble(value))), Notation(soft::fromDouble(value))) << std::hex << bits;
  }
}

#else

TEST(Differential, SoftwareBackendMatchesX87BitForBit) { GTEST_SKIP() << "no x87 unit on this target"; }

#endif

}  // namespace
}  // namespace tavimo
