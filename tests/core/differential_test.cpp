// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// The software backend against the x87 unit: the same operands must give the
// same bits and the same failure. Where there is no x87, the software
// backend's outcomes for the same operand sequence must fold into the digest
// the x87 gives, so that every target proves the same bits.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <compare>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "extended_notation.h"
#include "tavimo/detail/soft_float80.h"
#include "tavimo/detail/x87_float80.h"

namespace tavimo {
namespace {

// Operands from every class that matters to rounding: normal values over the
// whole range, values near the overflow and underflow thresholds, subnormals,
// significands that make exact ties, zeros and infinities.
// The draws are sequenced one by one (never two in one expression, whose
// order is the compiler's choice), so that the sequence is the same on every
// target.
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
      case 6: {
        const std::uint64_t whole = wholeNumber();
        return MakeExtendedBits(sign | static_cast<std::uint16_t>(0x3FFF + random_() % 64), whole);
      }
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

  std::uint64_t wholeNumber() {
    const std::uint64_t significand = random_() | soft::kLeadingBit;
    return significand & ~((std::uint64_t{1} << (random_() % 64)) - 1);
  }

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

constexpr std::array<const char*, 5> kOperationNames = {"multiply", "divide", "add", "subtract", "roundToWhole"};

// The outcomes of the compared operations for one operand pair, in the order
// of kOperationNames, and the comparison of the two operands.
struct PairOutcomes {
  std::array<Outcome, 5> operations;
  std::partial_ordering order = std::partial_ordering::unordered;
};

struct Software {
  static PairOutcomes of(ExtendedBits a, ExtendedBits b) {
    return {{outcomeOf([&] { return soft::multiply(a, b); }), outcomeOf([&] { return soft::divide(a, b); }),
             outcomeOf([&] { return soft::add(a, b); }), outcomeOf([&] { return soft::add(a, soft::negate(b)); }),
             outcomeOf([&] { return soft::roundToWhole(a); })},
            soft::compare(a, b)};
  }
};

#if TAVIMO_HAS_X87
struct X87 {
  static PairOutcomes of(ExtendedBits a, ExtendedBits b) {
    const long double na = x87::fromBits(a), nb = x87::fromBits(b);
    return {{outcomeOf([&] { return x87::toBits(x87::multiply(na, nb)); }),
             outcomeOf([&] { return x87::toBits(x87::divide(na, nb)); }),
             outcomeOf([&] { return x87::toBits(x87::add(na, nb)); }),
             outcomeOf([&] { return x87::toBits(x87::add(na, -nb)); }),
             outcomeOf([&] { return x87::toBits(x87::roundToWhole(na)); })},
            x87::compare(na, nb)};
  }
};
#endif

// FNV-1a over each operation's outcomes and over the comparisons, fed value
// by value in a fixed byte order so that every target folds the same
// outcomes into the same digests.
class OutcomeDigest {
 public:
  void add(const PairOutcomes& outcomes) {
    for (std::size_t i = 0; i < outcomes.operations.size(); ++i) {
      const Outcome& outcome = outcomes.operations[i];
      feed(digests_[i], outcome.bits.signAndExponent, 2);
      feed(digests_[i], outcome.bits.significand, 8);
      for (const char c : outcome.failure) feed(digests_[i], static_cast<unsigned char>(c), 1);
      feed(digests_[i], 0, 1);
    }
    const std::partial_ordering order = outcomes.order;
    feed(digests_.back(), order < 0 ? 1 : order == 0 ? 2 : order > 0 ? 3 : 4, 1);
  }
  // One per operation of kOperationNames, then the comparisons'.
  const std::array<std::uint64_t, 6>& values() const { return digests_; }

 private:
  static constexpr std::uint64_t kOffsetBasis = 0xCBF29CE484222325u, kPrime = 0x100000001B3u;

  static void feed(std::uint64_t& digest, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) digest = (digest ^ ((value >> (8 * i)) & 0xFF)) * kPrime;
  }

  std::array<std::uint64_t, 6> digests_ = [] {
    std::array<std::uint64_t, 6> start{};
    start.fill(kOffsetBasis);
    return start;
  }();
};

constexpr std::uint64_t kSeed = 0x7A71A0;

// The digests of the x87's outcomes for the first kRecordedPairs pairs of
// the sequence from kSeed, recorded on x86-64. X87GivesTheRecordedDigests
// checks them on every x86 run and prints the new ones when the operand
// sequence has changed.
constexpr int kRecordedPairs = 1'000'000;
constexpr std::array<std::uint64_t, 6> kRecordedDigests = {{
    0x7162ACABD5DCFEAF,  // multiply
    0x7F19457D9509AB79,  // divide
    0xF2D9CB3B2F4ECDCF,  // add
    0xF973D43FFAD8F01B,  // subtract
    0x7FF35DD2591BFEBF,  // roundToWhole
    0xD29368B689890586,  // compare
}};

std::string Hex(std::uint64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%016llX", static_cast<unsigned long long>(value));
  return text;
}

template <typename Backend>
void ExpectRecordedDigests() {
  OperandSource source(kSeed);
  OutcomeDigest digest;
  for (int i = 0; i < kRecordedPairs; ++i) {
    const auto [a, b] = source.pair();
    digest.add(Backend::of(a, b));
  }
  for (std::size_t i = 0; i < kRecordedDigests.size(); ++i) {
    EXPECT_EQ(Hex(digest.values()[i]), Hex(kRecordedDigests[i]))
        << (i < kOperationNames.size() ? kOperationNames[i] : "compare");
  }
}

TEST(Differential, SoftwareBackendGivesTheRecordedDigests) { ExpectRecordedDigests<Software>(); }

#if TAVIMO_HAS_X87

TEST(Differential, X87GivesTheRecordedDigests) {
  x87::applyControlWord();
  ExpectRecordedDigests<X87>();
}

TEST(Differential, SoftwareBackendMatchesX87BitForBit) {
  x87::applyControlWord();
  OperandSource source(kSeed);
  constexpr int kPairs = 1'000'000;
  int compared = 0;
  for (int i = 0; i < kPairs; ++i) {
    const auto [a, b] = source.pair();
    const PairOutcomes expected = X87::of(a, b);
    const PairOutcomes actual = Software::of(a, b);
    for (std::size_t op = 0; op < kOperationNames.size(); ++op) {
      const Outcome& x = expected.operations[op];
      const Outcome& s = actual.operations[op];
      ++compared;
      ASSERT_EQ(x, s) << kOperationNames[op] << '(' << Notation(a) << ", " << Notation(b) << "): x87 "
                      << (x.failure.empty() ? Notation(x.bits) : x.failure) << ", software "
                      << (s.failure.empty() ? Notation(s.bits) : s.failure);
    }
    ASSERT_EQ(expected.order, actual.order) << Notation(a) << " <=> " << Notation(b);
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

#endif

}  // namespace
}  // namespace tavimo
