// The exponential against MPFR's, rounded once to the extended format: a random sample of the
// singles of 0 or less that the plot command gives it, the hard cases among them, and extended
// arguments of every size. qg58-exp-check (tools/exp-check) walks every single of 0 or less.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "platform/arith/BitCast.h"
#include "platform/arith/ExpStages.h"
#include "platform/arith/Extended.h"
#include "tests/arith/TestSeed.h"
#include "tools/exp-check/MpfrExp.h"

namespace qg58 {
namespace {

// Arguments per run; a tenth in unoptimised and sanitizer builds, whose code is many times slower.
#if defined(__SANITIZE_ADDRESS__) || !defined(__OPTIMIZE__)
constexpr int ArgumentCount = 100000;
#else
constexpr int ArgumentCount = 1000000;
#endif

std::string Show(ExtendedBits bits) {
  char text[40];
  std::snprintf(text, sizeof text, "%04x:%016" PRIx64, bits.signExponent, bits.significand);
  return text;
}

float Single(std::uint32_t bits) {
  return BitCast<float>(bits);
}

// The build's Exp and each stage on their own, wherever its bound proves its result, against
// MPFR; the precise stage, twenty times the cost of the fast one, only when asked.
void ExpectMpfrsBits(MpfrExp& reference, ExtendedBits argument, bool precise) {
  const std::string expected = Show(reference(argument));
  ASSERT_EQ(Show(BitsOf(Exp(ExtendedOfBits(argument)))), expected) << "e^x of " << Show(argument);
  const SoftExtended soft = SoftExtended::FromBits(argument.signExponent, argument.significand);
  const soft::ExpApproximation fast = soft::ExpFastPath(soft);
  if (fast.proven) {
    ASSERT_EQ(Show(soft::BitsOf(fast.value)), expected) << "fast stage, e^x of " << Show(argument);
  }
  if (precise) {
    const soft::ExpApproximation slow = soft::ExpPrecisePath(soft);
    ASSERT_TRUE(slow.proven) << "precise stage, e^x of " << Show(argument);
    ASSERT_EQ(Show(soft::BitsOf(slow.value)), expected)
        << "precise stage, e^x of " << Show(argument);
  }
}

ExtendedBits BitsOfSingle(float value) {
  return BitsOf(Extended(value));
}

// Bit patterns from -0 (0x80000000) to -infinity (0xff800000): three in four where e^x is not 0
// (down to 0xc6330000, about -11456), the others anywhere.
TEST(ExpOfSingles, RandomSinglesOfZeroOrLessGiveMpfrsBits) {
  const std::uint64_t seed = testing::TestSeed();
  SCOPED_TRACE(testing::SeedTrace(seed));
  std::mt19937_64 random(seed);
  MpfrExp reference;
  for (int i = 0; i < ArgumentCount; ++i) {
    const std::uint64_t end = i % 4 == 0 ? 0xff800000 : 0xc6330000;
    const auto bits = static_cast<std::uint32_t>(0x80000000 + random() % (end - 0x80000000 + 1));
    ASSERT_NO_FATAL_FAILURE(ExpectMpfrsBits(reference, BitsOfSingle(Single(bits)), i % 20 == 0))
        << "single 0x" << std::hex << bits;
  }
}

// Extended arguments of either sign and every exponent from 2^-70 to 2^14, where e^x is
// computed, then next to the ends of the result's range: the overflow to infinity (x about
// 11356.52), the denormals (x below -11355.14) and the rounding to 0 (x about -11399.50).
TEST(ExpOfExtended, RandomArgumentsGiveMpfrsBits) {
  const std::uint64_t seed = testing::TestSeed();
  SCOPED_TRACE(testing::SeedTrace(seed));
  std::mt19937_64 random(seed);
  MpfrExp reference;
  const long double ends[] = {11356.52340629414394L, -11355.13711318645L, -11399.49852116143L};
  for (int i = 0; i < ArgumentCount / 4; ++i) {
    ExtendedBits argument;
    if (i % 2 == 0) {
      const auto exponent = static_cast<std::uint16_t>(0x3FFF - 70 + random() % 84);
      argument = {static_cast<std::uint16_t>(exponent | (random() % 2 == 0 ? 0x8000 : 0)),
                  random() | (1ULL << 63)};
    } else {
      const long double end = ends[random() % 3];
      argument =
          BitsOf(Extended(end) +
                 Extended(static_cast<std::int64_t>(random() % 2001) - 1000) * Extended(0x1p-40L));
    }
    ASSERT_NO_FATAL_FAILURE(ExpectMpfrsBits(reference, argument, i % 20 == 0));
  }
}

// The fast stage's approximation before its rounding lies within FastErrorUnits of the precise
// stage's, which is good to 2^-220: the bound the fast stage's proofs rest on, checked where no
// rounding hides a fault too small to change the bits of a random argument.
TEST(ExpStages, TheFastStageStaysWithinItsErrorBound) {
  const std::uint64_t seed = testing::TestSeed();
  SCOPED_TRACE(testing::SeedTrace(seed));
  std::mt19937_64 random(seed);
  soft::Uint128 largest = 0;
  for (int i = 0; i < ArgumentCount / 20; ++i) {
    ExtendedBits argument;
    if (i % 2 == 0) {
      argument =
          BitsOfSingle(Single(static_cast<std::uint32_t>(0x80000000 + random() % 0x46330000)));
    } else {
      const auto exponent = static_cast<std::uint16_t>(0x3FFF - 70 + random() % 84);
      argument = {static_cast<std::uint16_t>(exponent | (random() % 2 == 0 ? 0x8000 : 0)),
                  random() | (1ULL << 63)};
    }
    const SoftExtended soft = SoftExtended::FromBits(argument.signExponent, argument.significand);
    const soft::ExpApproximation fast = soft::ExpFastPath(soft);
    if (fast.magnitude == 0) continue;
    const soft::ExpApproximation precise = soft::ExpPrecisePath(soft);
    // The precise magnitude at the fast one's scale; its truncations cost up to 2 units.
    const int shift = fast.exponent - precise.exponent;
    ASSERT_TRUE(shift >= 0 && shift < 128) << Show(argument);
    const soft::Uint128 aligned = precise.magnitude >> shift;
    const soft::Uint128 distance =
        fast.magnitude > aligned ? fast.magnitude - aligned : aligned - fast.magnitude;
    if (distance > largest) largest = distance;
    ASSERT_LE(distance, soft::FastErrorUnits + 2) << "e^x of " << Show(argument);
  }
  std::printf("fast stage: largest error %llu units of the %llu allowed\n",
              static_cast<unsigned long long>(largest),
              static_cast<unsigned long long>(soft::FastErrorUnits));
}

// An argument where the rounding is hard or the result at an end of its range.
struct HardCase {
  const char* name;
  std::uint32_t single;
};

void PrintTo(const HardCase& row, std::ostream* out) {
  *out << row.name;
}

class ExpHardCaseTest : public ::testing::TestWithParam<HardCase> {};

TEST_P(ExpHardCaseTest, BothStagesGiveMpfrsBits) {
  MpfrExp reference;
  ExpectMpfrsBits(reference, BitsOfSingle(Single(GetParam().single)), true);
}

INSTANTIATE_TEST_SUITE_P(
    Singles, ExpHardCaseTest,
    ::testing::Values(
        HardCase{"ZeroGivesOne", 0x00000000}, HardCase{"NegativeZeroGivesOne", 0x80000000},
        HardCase{"TheSmallestSubnormalSingleGivesOne", 0x80000001},
        HardCase{"MinusTwoToTheMinus67RoundsToOneWithoutComputing", 0x9e000000},
        HardCase{"MinusTwoToTheMinus66IsTheFirstArgumentComputed", 0x9e800000},
        // 1 - 2^-65 + 2^-131: 2^-131 above the point halfway below 1.
        HardCase{"MinusTwoToTheMinus65LiesJustAboveAHalfwayPoint", 0x9f000000},
        // 1 - 3 2^-65 + 9 2^-131.
        HardCase{"MinusThreeTimesTwoToTheMinus65LiesJustAboveAHalfwayPoint", 0x9fc00000},
        // 1 - 2^-32 + 2^-65 - 2^-96 / 6: 2^-98.6 below a halfway point.
        HardCase{"MinusTwoToTheMinus32LiesJustBelowAHalfwayPoint", 0xaf800000},
        HardCase{"MinusThreeTimesTwoToTheMinus32LiesJustBelowAHalfwayPoint", 0xb0400000},
        HardCase{"TheLastNormalResult", 0xc6316c8c}, HardCase{"TheFirstDenormalResult", 0xc6316c8d},
        HardCase{"TheSmallestDenormalResult", 0xc6321dfe},
        HardCase{"TheFirstResultRoundedToZero", 0xc6321dff},
        HardCase{"MinusTwoToThe14IsZeroWithoutComputing", 0xc6800000},
        HardCase{"TheMostNegativeSingleGivesZero", 0xff7fffff},
        HardCase{"MinusInfinityGivesZero", 0xff800000}),
    [](const ::testing::TestParamInfo<HardCase>& row) { return std::string(row.param.name); });

// The 2048 arguments that needed the precise stage in qg58-exp-check's walk of every single of 0
// or less: -m 2^-65 for the odd m below 4096, whose e^x = 1 - m 2^-65 + m^2 2^-131 - ... lies
// m^2 2^-131 above a point halfway between two extended values.
TEST(ExpHardCases, TheOddMultiplesOfTwoToTheMinus65BelowTwoToTheMinus53) {
  MpfrExp reference;
  for (int m = 1; m < 4096; m += 2) {
    ASSERT_NO_FATAL_FAILURE(
        ExpectMpfrsBits(reference, BitsOfSingle(-static_cast<float>(m) * 0x1p-65f), true))
        << "-" << m << " 2^-65";
  }
}

}  // namespace
}  // namespace qg58
