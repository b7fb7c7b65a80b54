/*
 * Checks the conversions between the extended type and the 6-byte real in both directions. Tables
 * of rows drive ToReal48: one pairs values with the exact bytes they must store as, the others
 * list values that must raise EOverflow or EInvalidOp. FromReal48 is checked on fixed bytes, and
 * the round-trip tests then join the two functions on random input whose seed goes into the
 * failure trace.
 */
#include "platform/arith/Real48.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <random>

#include "platform/arith/Exceptions.h"
#include "tests/arith/ArithTesting.h"
#include "tests/arith/TestSeed.h"

namespace qg58 {

void PrintTo(const Real48& value, std::ostream* out) {
  *out << ToHex(value);
}

namespace {

using testing::Describe;
using testing::SameExtended;

// Exponent byte 0xFF less the bias 129 gives 2^126, and 39 set fraction bits give 2 - 2^-39. The
// last place is worth 2^87 here, so rows below add half of it, 2^86, to reach the rounding
// boundary.
constexpr Extended Largest = (2.0L - 0x1p-39L) * 0x1p126L;

// Arguments are in storage order: the exponent, then the fraction from its lowest byte up, with
// the sign in the top bit of b5. For 20 = 1.25 * 2^4 the exponent is 129 + 4 = 0x85, and the
// fraction 0.25 is 0x20 out of 0x80 in b5.
Real48 Bytes(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3, std::uint8_t b4,
             std::uint8_t b5) {
  return Real48{{b0, b1, b2, b3, b4, b5}};
}

struct Real48Store {
  const char* what;
  Extended value;
  Real48 stored;
};

void PrintTo(const Real48Store& row, std::ostream* out) {
  *out << row.what << ": " << Describe(row.value);
}

class ToReal48Test : public ::testing::TestWithParam<Real48Store> {};

TEST_P(ToReal48Test, StoresTheseBytes) {
  EXPECT_EQ(ToReal48(GetParam().value), GetParam().stored);
}

// Ties go away from zero: 1 + 2^-40 is halfway between 1 and 1 + 2^-39, where ties-to-even would
// give 1. Underflow is judged after rounding, so the tie 2^-128 - 2^-169 becomes 2^-128, while
// 2^-129 becomes zero.
INSTANTIATE_TEST_SUITE_P(
    Examples, ToReal48Test,
    ::testing::Values(
        Real48Store{"1", 1.0L, Bytes(0x81, 0x00, 0x00, 0x00, 0x00, 0x00)},
        Real48Store{"-1", -1.0L, Bytes(0x81, 0x00, 0x00, 0x00, 0x00, 0x80)},
        Real48Store{"0.5", 0.5L, Bytes(0x80, 0x00, 0x00, 0x00, 0x00, 0x00)},
        Real48Store{"20", 20.0L, Bytes(0x85, 0x00, 0x00, 0x00, 0x00, 0x20)},
        Real48Store{"30", 30.0L, Bytes(0x85, 0x00, 0x00, 0x00, 0x00, 0x70)},
        Real48Store{"300/7", 300.0L / 7, Bytes(0x86, 0x6E, 0xDB, 0xB6, 0x6D, 0x2B)},
        Real48Store{"200/3", 200.0L / 3, Bytes(0x87, 0x55, 0x55, 0x55, 0x55, 0x05)},
        Real48Store{"300/-999989", 300.0L / -999989, Bytes(0x75, 0x17, 0xE6, 0xC2, 0x49, 0x9D)},
        Real48Store{"300/2147483520", 300.0L / 2147483520,
                    Bytes(0x6A, 0x00, 0x96, 0x00, 0x00, 0x16)},
        Real48Store{"the largest value", Largest, Bytes(0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F)},
        Real48Store{"a value just below 2^127 that rounds down to the largest",
                    Largest + 0x1p86L - 0x1p63L, Bytes(0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F)},
        Real48Store{"the smallest value 2^-128", 0x1p-128L, Bytes(0x01, 0, 0, 0, 0, 0)},
        Real48Store{"a value below 2^-128 that rounds up to it", 0x1p-128L - 0x1p-169L,
                    Bytes(0x01, 0, 0, 0, 0, 0)},
        Real48Store{"1 + 2^-40 rounds away from zero", 1.0L + 0x1p-40L,
                    Bytes(0x81, 0x01, 0x00, 0x00, 0x00, 0x00)},
        Real48Store{"-(1 + 2^-40) rounds away from zero", -(1.0L + 0x1p-40L),
                    Bytes(0x81, 0x01, 0x00, 0x00, 0x00, 0x80)},
        Real48Store{"1 + 2^-40 - 2^-63 rounds toward zero", 1.0L + 0x1p-40L - 0x1p-63L,
                    Bytes(0x81, 0x00, 0x00, 0x00, 0x00, 0x00)},
        Real48Store{"2 - 2^-41 carries into the exponent", 2.0L - 0x1p-41L,
                    Bytes(0x82, 0x00, 0x00, 0x00, 0x00, 0x00)},
        Real48Store{"2^-129 becomes zero", 0x1p-129L, Real48{}},
        Real48Store{"negative zero becomes positive zero", -0.0L, Real48{}},
        Real48Store{"a tiny negative value becomes positive zero", -0x1p-200L, Real48{}},
        Real48Store{"an extended subnormal becomes zero", 0x1p-16400L, Real48{}}));

struct Real48Failure {
  const char* what;
  Extended value;
};

void PrintTo(const Real48Failure& row, std::ostream* out) {
  *out << row.what << ": " << Describe(row.value);
}

class ToReal48OverflowTest : public ::testing::TestWithParam<Real48Failure> {};

TEST_P(ToReal48OverflowTest, RaisesOverflow) {
  EXPECT_THROW(ToReal48(GetParam().value), EOverflow);
}

// The limit holds for the rounded value: Largest + 2^86 is a tie that rounds up to 2^127, which
// would need exponent 256. One extended step lower, 2^63 less, still fits in the table above.
INSTANTIATE_TEST_SUITE_P(
    TooLarge, ToReal48OverflowTest,
    ::testing::Values(Real48Failure{"the single value 2e38", static_cast<Extended>(2e38f)},
                      Real48Failure{"2^127", 0x1p127L}, Real48Failure{"-2^127", -0x1p127L},
                      Real48Failure{"a value that rounds up to 2^127", Largest + 0x1p86L},
                      Real48Failure{"the largest single", FLT_MAX},
                      Real48Failure{"infinity", std::numeric_limits<Extended>::infinity()},
                      Real48Failure{"minus infinity", -std::numeric_limits<Extended>::infinity()}));

class ToReal48InvalidTest : public ::testing::TestWithParam<Real48Failure> {};

// A true infinity has its integer bit set and raises EOverflow; the same exponent with significand
// 0 must raise EInvalidOp instead.
TEST_P(ToReal48InvalidTest, RaisesInvalidOperation) {
  EXPECT_THROW(ToReal48(GetParam().value), EInvalidOp);
}

// A nonzero exponent with a clear integer bit is refused whatever the significand holds, zero
// included, as the arithmetic refuses it.
INSTANTIATE_TEST_SUITE_P(
    NotNumbers, ToReal48InvalidTest,
    ::testing::Values(Real48Failure{"a quiet NaN", std::numeric_limits<Extended>::quiet_NaN()},
                      Real48Failure{"an unnormal near 1", ExtendedOfBits({0x3FFF, 1ULL << 62})},
                      Real48Failure{"a pseudo-zero: a nonzero exponent, significand 0",
                                    ExtendedOfBits({0x3FFF, 0})},
                      Real48Failure{"a negative pseudo-zero", ExtendedOfBits({0xC000, 0})},
                      Real48Failure{"a pseudo-infinity", ExtendedOfBits({0x7FFF, 0})}));

// With exponent 0 a set integer bit is no error. The value is about -2^-16382, and its sign is
// dropped with it.
TEST(ToReal48Zero, APseudoDenormalIsFarBelowTheRangeAndBecomesZero) {
  EXPECT_EQ(ToReal48(ExtendedOfBits({0x8000, (1ULL << 63) | 5})), Real48{});
}

TEST(FromReal48, ReadsTheLimitsExactly) {
  EXPECT_TRUE(SameExtended(FromReal48(Bytes(0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F)), Largest));
  EXPECT_TRUE(SameExtended(FromReal48(Bytes(0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF)), -Largest));
  EXPECT_TRUE(SameExtended(FromReal48(Bytes(0x01, 0, 0, 0, 0, 0)), 0x1p-128L));
  EXPECT_TRUE(SameExtended(FromReal48(Bytes(0x81, 0x01, 0, 0, 0, 0)), 1.0L + 0x1p-39L));
  // The 39-bit fraction 0x2B6DB6DB6E, shifted left one bit to fill whole hex digits, is the
  // .56db6db6dc expected here.
  EXPECT_TRUE(
      SameExtended(FromReal48(Bytes(0x86, 0x6E, 0xDB, 0xB6, 0x6D, 0x2B)), 0x1.56db6db6dcp5L));
}

// The last two inputs have the sign bit set, yet must not read as negative zero.
TEST(FromReal48, ExponentZeroReadsPositiveZeroWhateverTheOtherBytes) {
  EXPECT_TRUE(SameExtended(FromReal48(Real48{}), 0.0L));
  EXPECT_TRUE(SameExtended(FromReal48(Bytes(0x00, 0x12, 0x34, 0x56, 0x78, 0x9A)), 0.0L));
  EXPECT_TRUE(SameExtended(FromReal48(Bytes(0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF)), 0.0L));
}

// Every 6-byte real with a nonzero exponent is an extended value that stores back to the same
// bytes, and every single between 2^-128 and 2^127 passes through the format unchanged.
TEST(Real48RoundTrip, AnyStoredValueReadsAndStoresBackUnchanged) {
  const std::uint64_t seed = testing::TestSeed();
  SCOPED_TRACE(testing::SeedTrace(seed));
  std::mt19937_64 random(seed);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int i = 0; i < 100000; ++i) {
    Real48 value;
    for (std::uint8_t& b : value.Bytes) b = static_cast<std::uint8_t>(byte(random));
    // Exponent 0 reads as zero whatever the other bytes hold, so such a value could not store back
    // to the same bytes.
    if (value.Bytes[0] == 0) value.Bytes[0] = 1;
    ASSERT_EQ(ToReal48(FromReal48(value)), value);
  }
}

TEST(Real48RoundTrip, SinglesInRangeConvertWithoutLoss) {
  const std::uint64_t seed = testing::TestSeed();
  SCOPED_TRACE(testing::SeedTrace(seed));
  std::mt19937_64 random(seed);
  std::uniform_int_distribution<int> significand(1 << 23, (1 << 24) - 1);
  // The smallest product is 2^23 * 2^-151 = 2^-128, and the largest, (2^24 - 1) * 2^103, stays
  // below 2^127.
  std::uniform_int_distribution<int> power(-128 - 23, 126 - 23);
  std::bernoulli_distribution negative(0.5);
  for (int i = 0; i < 100000; ++i) {
    // Below 2^-126 the result is a subnormal single, and ldexp may round off low bits. The
    // comparison uses the single after that rounding, so only the conversions are tested.
    const float single = std::ldexp(static_cast<float>(significand(random)), power(random)) *
                         (negative(random) ? -1.0f : 1.0f);
    ASSERT_EQ(FromReal48(ToReal48(single)), static_cast<Extended>(single)) << single;
  }
}

}  // namespace
}  // namespace qg58
