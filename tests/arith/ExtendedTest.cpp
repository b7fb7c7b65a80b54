/*
 * Tests the extended-precision arithmetic at the values where a rounding, a range check or a carry
 * can go wrong. Tables drive the conversions to single and to 32-bit integers, where an empty
 * optional in a row stands for the expected exception. Another table adds to 1 at run time to show
 * the rounding in force, and on x87 builds the control word is read as well. The last part checks
 * 128-bit products and shifts built on 64-bit words against the compiler's own 128-bit operators,
 * with fixed and random operands.
 */
#include "platform/arith/Extended.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <ostream>
#include <random>
#include <string>

#include "platform/arith/Exceptions.h"
#include "tests/arith/ArithTesting.h"
#include "tests/arith/TestSeed.h"

namespace qg58 {
namespace {

using testing::Describe;

constexpr Extended Infinity = std::numeric_limits<Extended>::infinity();
constexpr Extended NaN = std::numeric_limits<Extended>::quiet_NaN();

// StoreSingle: the single value a store gives, or no value where it overflows.
struct SingleStore {
  const char* what;
  Extended value;
  std::optional<float> stored;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the row
// type; without it a failure would show the row's raw bytes.
void PrintTo(const SingleStore& row, std::ostream* out) {
  *out << row.what << ": " << Describe(row.value);
}

// The rows share no state. The suite below gives no name generator, so its tests are numbered in
// row order and the sentence appears only through PrintTo.
class StoreSingleTest : public ::testing::TestWithParam<SingleStore> {};

TEST_P(StoreSingleTest, RoundsToNearestEvenOrOverflows) {
  const SingleStore& row = GetParam();
  // Must come before the comparisons: reading an empty optional with * is undefined.
  if (!row.stored) {
    EXPECT_THROW(StoreSingle(row.value), EOverflow);
    return;
  }
  const float stored = StoreSingle(row.value);
  EXPECT_EQ(stored, *row.stored);
  // The comparison above takes -0.0f and 0.0f as equal, so only the sign bit shows that a negative
  // value underflowed to negative zero.
  EXPECT_EQ(std::signbit(stored), std::signbit(*row.stored));
}

// Singles just above 1 lie 2^-23 apart, so 1 + 2^-24 is a tie and goes to the even 1, while 1 + 3
// * 2^-24 ties upward to 1 + 2^-22. The extra 2^-63 would be lost in a first rounding to double,
// leaving a false tie that gives 1. At the top, 0x1.ffffffp127 lies halfway between FLT_MAX and
// 2^128; the tie goes to 2^128, which no single holds. At the bottom, 2^-150 is half of the
// smallest subnormal, 2^-149, and ties to zero.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, StoreSingleTest,
    ::testing::Values(
        SingleStore{"one stays one", 1.0L, 1.0f},
        SingleStore{"negative zero stays negative zero", -0.0L, -0.0f},
        SingleStore{"a tie below an even significand rounds down", 1.0L + 0x1p-24L, 1.0f},
        SingleStore{"a tie below an odd significand rounds up", 1.0L + 0x3p-24L, 1.0f + 0x1p-22f},
        SingleStore{"a hair above a tie rounds up in one step", 1.0L + 0x1p-24L + 0x1p-63L,
                    1.0f + 0x1p-23f},
        SingleStore{"3.40282356e38 rounds down to the largest single", 3.40282356e38L, FLT_MAX},
        SingleStore{"just below the halfway point rounds to the largest single",
                    0x1.fffffefffffffffep127L, FLT_MAX},
        SingleStore{"the halfway point above the largest single overflows", 0x1.ffffffp127L,
                    std::nullopt},
        SingleStore{"3.4028236e38 overflows", 3.4028236e38L, std::nullopt},
        SingleStore{"-3.4028236e38 overflows", -3.4028236e38L, std::nullopt},
        SingleStore{"1e4000 overflows", 1e4000L, std::nullopt},
        SingleStore{"infinity overflows", Infinity, std::nullopt},
        SingleStore{"minus infinity overflows", -Infinity, std::nullopt},
        SingleStore{"1e-40 becomes a subnormal single", 1e-40L, 9.99994610111476e-41f},
        SingleStore{"half the smallest subnormal ties to zero", 0x1p-150L, 0.0f},
        SingleStore{"a hair above half the smallest subnormal rounds up", 0x1p-150L + 0x1p-200L,
                    0x1p-149f},
        SingleStore{"1e-50 underflows to zero", 1e-50L, 0.0f},
        SingleStore{"-1e-50 underflows to negative zero", -1e-50L, -0.0f}));

// Kept out of the table, where a missing result means EOverflow; NaN must raise a different
// exception.
TEST(StoreSingleInvalid, NaNIsAnInvalidOperation) {
  EXPECT_THROW(StoreSingle(NaN), EInvalidOp);
}

// Round and Trunc of one value; no result means EInvalidOp.
struct IntegerConversion {
  Extended value;
  std::optional<std::int32_t> rounded;
  std::optional<std::int32_t> truncated;
};

void PrintTo(const IntegerConversion& row, std::ostream* out) {
  *out << Describe(row.value) << " rounds to "
       << (row.rounded ? std::to_string(*row.rounded) : "EInvalidOp") << " and truncates to "
       << (row.truncated ? std::to_string(*row.truncated) : "EInvalidOp");
}

class IntegerConversionTest : public ::testing::TestWithParam<IntegerConversion> {};

TEST_P(IntegerConversionTest, RoundsToEvenAndTruncatesTowardZeroWithin32Bits) {
  const IntegerConversion& row = GetParam();
  // Each conversion is judged by its own optional, since one may fit where the other does not:
  // 2147483647.5 rounds to 2147483648, out of range, yet truncates to 2147483647.
  if (row.rounded) {
    EXPECT_EQ(Round(row.value), *row.rounded);
  } else {
    EXPECT_THROW(Round(row.value), EInvalidOp);
  }
  if (row.truncated) {
    EXPECT_EQ(Trunc(row.value), *row.truncated);
  } else {
    EXPECT_THROW(Trunc(row.value), EInvalidOp);
  }
}

constexpr std::int32_t Int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Int32Max = std::numeric_limits<std::int32_t>::max();

// 0.5 - 2^-65 is the last extended value below one half; adding 0.5 and truncating would give 1,
// because the sum itself rounds up to 1. 2.5 + 2^-62 is the next value above the tie, so it gives
// 3 where 2.5 gives 2. -2147483648.5 ties to the even -2147483648 and still fits, while
// -2147483648.6 rounds to -2147483649 and does not. 2^62 and -2^63 fit in 64 bits with their low
// 32 bits zero: a conversion that only kept the low half would return 0 instead of raising
// EInvalidOp.
INSTANTIATE_TEST_SUITE_P(
    Table, IntegerConversionTest,
    ::testing::Values(IntegerConversion{0.5L, 0, 0}, IntegerConversion{1.5L, 2, 1},
                      IntegerConversion{2.5L, 2, 2}, IntegerConversion{-0.5L, 0, 0},
                      IntegerConversion{-1.5L, -2, -1}, IntegerConversion{-2.5L, -2, -2},
                      IntegerConversion{-0.9L, -1, 0}, IntegerConversion{0.5L - 0x1p-65L, 0, 0},
                      IntegerConversion{2.5L + 0x1p-62L, 3, 2}, IntegerConversion{-0.0L, 0, 0},
                      IntegerConversion{2147483647.0L, Int32Max, Int32Max},
                      IntegerConversion{2147483647.4L, Int32Max, Int32Max},
                      IntegerConversion{2147483647.5L, std::nullopt, Int32Max},
                      IntegerConversion{2147483647.99L, std::nullopt, Int32Max},
                      IntegerConversion{2147483648.0L, std::nullopt, std::nullopt},
                      IntegerConversion{-2147483648.0L, Int32Min, Int32Min},
                      IntegerConversion{-2147483648.5L, Int32Min, Int32Min},
                      IntegerConversion{-2147483648.6L, std::nullopt, Int32Min},
                      IntegerConversion{-2147483649.0L, std::nullopt, std::nullopt},
                      IntegerConversion{3e9L, std::nullopt, std::nullopt},
                      IntegerConversion{0x1p62L, std::nullopt, std::nullopt},
                      IntegerConversion{-0x1p63L, std::nullopt, std::nullopt},
                      IntegerConversion{1e4000L, std::nullopt, std::nullopt},
                      IntegerConversion{Infinity, std::nullopt, std::nullopt},
                      IntegerConversion{-Infinity, std::nullopt, std::nullopt},
                      IntegerConversion{NaN, std::nullopt, std::nullopt}));

// 1 plus a run-time operand: the unit's state as the program started, 64-bit precision with
// rounding to nearest, ties to even. A start-up that left 53-bit precision (as some C run times
// and every new Windows thread do) or another rounding gives another sum in one row or more.
// The operand comes from the table at run time: a sum the compiler folds would show the
// compiler's rounding, not the unit's.
struct RunTimeSum {
  const char* what;
  Extended addend;
  Extended sum;
};

void PrintTo(const RunTimeSum& row, std::ostream* out) {
  *out << row.what;
}

class RunTimeSumTest : public ::testing::TestWithParam<RunTimeSum> {};

TEST_P(RunTimeSumTest, RoundsTo64BitsToNearestEven) {
  const RunTimeSum& row = GetParam();
  EXPECT_TRUE(testing::SameExtended(Extended(1) + row.addend, row.sum))
      << Describe(Extended(1) + row.addend) << " instead of " << Describe(row.sum);
}

// Extended values just above 1 lie 2^-63 apart. With 53-bit precision the first sum would fall
// back to 1. Rounding down or toward zero would lose the three quarters in the second row, and
// rounding up would turn the quarter in the third into a whole step. The last two rows are ties:
// half a step returns to the even 1, and one and a half steps go on to 1 + 2^-62, whose last bit
// is 0.
INSTANTIATE_TEST_SUITE_P(
    AddedToOne, RunTimeSumTest,
    ::testing::Values(
        RunTimeSum{"the last bit of a 64-bit significand is kept", 0x1p-63L, 1.0L + 0x1p-63L},
        RunTimeSum{"three quarters of the last bit round up to it", 0x3p-65L, 1.0L + 0x1p-63L},
        RunTimeSum{"a quarter of the last bit rounds down", 0x1p-65L, 1.0L},
        RunTimeSum{"half the last bit ties to the even one", 0x1p-64L, 1.0L},
        RunTimeSum{"a tie above an odd significand rounds up to even", 0x3p-64L, 1.0L + 0x1p-62L}),
    [](const ::testing::TestParamInfo<RunTimeSum>& row) {
      // The sentence in one word, each word capitalised.
      std::string name;
      // GoogleTest needs names without spaces or punctuation, so "half the last bit ties to the
      // even one" becomes HalfTheLastBitTiesToTheEvenOne. Two sentences that differ only in
      // punctuation or capitals at word starts would collide.
      bool wordStart = true;
      for (const char* c = row.param.what; *c != '\0'; ++c) {
        // std::isalnum and std::toupper are undefined for negative values other than EOF, which a
        // plain char may hold.
        const auto letter = static_cast<unsigned char>(*c);
        // A hyphen ends a word as a space does: "64-bit" becomes 64Bit.
        if (!std::isalnum(letter)) {
          wordStart = true;
          continue;
        }
        name += static_cast<char>(wordStart ? std::toupper(letter) : letter);
        wordStart = false;
      }
      return name;
    });

#ifdef QG58_X87_LONG_DOUBLE
// The control word itself, for the message: precision control 64 bits, rounding to nearest, every
// exception masked.
TEST(X87ControlWord, HoldsExtendedPrecisionRoundingToNearestAndMaskedExceptions) {
  std::uint16_t word = 0;
  // Stores the 16-bit control word to memory without changing it, so the test leaves the unit's
  // state as it found it.
  asm volatile("fnstcw %0" : "=m"(word));
  // The mask keeps the six exception masks (bits 0 to 5), precision control (bits 8 and 9) and
  // rounding control (bits 10 and 11), and ignores the rest. In 0x033F all six masks are set,
  // precision control is 11 for 64 bits and rounding control is 00 for nearest.
  EXPECT_EQ(word & 0x0F3F, 0x033F) << std::hex << "control word 0x" << word;
}
#endif

// The software type's 128-bit integers on 64-bit halves against the compiler's own 128-bit
// arithmetic, shown as their two words.
std::string Words(soft::Uint128 value) {
  // Two words of 16 digits, the mark between them and the ending zero take 34 of the 40 bytes.
  char text[40];
  std::snprintf(text, sizeof text, "%016llx'%016llx",
                static_cast<unsigned long long>(soft::High64(value)),
                static_cast<unsigned long long>(soft::Low64(value)));
  return text;
}

struct WordProduct {
  const char* what;
  std::uint64_t a;
  std::uint64_t b;
};

void PrintTo(const WordProduct& row, std::ostream* out) {
  *out << row.what;
}

class ProductOfHalvesTest : public ::testing::TestWithParam<WordProduct> {};

TEST_P(ProductOfHalvesTest, IsTheExactProductOfTheWords) {
  const WordProduct& row = GetParam();
  // One factor is widened before the multiplication; a product of two 64-bit words would lose its
  // high half.
  const soft::Uint128 exact = soft::Uint128{row.a} * row.b;
  EXPECT_EQ(Words(soft::ProductOfHalves(row.a, row.b)), Words(exact)) << row.what;
  // Swapping the factors exchanges the two middle partial products, so a carry handled for only
  // one of them would show.
  EXPECT_EQ(Words(soft::ProductOfHalves(row.b, row.a)), Words(exact)) << row.what << ", swapped";
  EXPECT_EQ(Words(soft::WideProduct(row.a, row.b)), Words(exact)) << row.what;
}

// The largest words give 2^128 - 2^65 + 1, that is fffffffffffffffe'0000000000000001. Two low
// halves of all ones give 0xFFFFFFFE00000001, whose upper 32 bits must reach the next half of the
// same word.
INSTANTIATE_TEST_SUITE_P(
    SoftExtended, ProductOfHalvesTest,
    ::testing::Values(WordProduct{"zero times the largest word is zero", 0, ~0ULL},
                      WordProduct{"one times a word is the word", 1, 0x0123456789ABCDEFULL},
                      WordProduct{"the largest words carry out of every partial product", ~0ULL,
                                  ~0ULL},
                      WordProduct{"low halves of all ones carry into the high half", 0xFFFFFFFFULL,
                                  0xFFFFFFFFULL},
                      WordProduct{"high halves alone fill the high word only",
                                  0xFFFFFFFF00000000ULL, 0xFFFFFFFF00000000ULL},
                      WordProduct{"both middle products carry at once", 0x00000001FFFFFFFFULL,
                                  0xFFFFFFFF00000001ULL},
                      WordProduct{"the largest low half times the largest high half", 0xFFFFFFFFULL,
                                  0xFFFFFFFF00000000ULL},
                      WordProduct{"two integer bits give bit 126", 1ULL << 63, 1ULL << 63},
                      WordProduct{"two significands as the multiplication meets them",
                                  0xC90FDAA22168C235ULL, 0x8000000000000001ULL}));

TEST(ProductOfHalves, IsTheExactProductOfRandomWords) {
  const std::uint64_t seed = testing::TestSeed();
  // A failure inside the loop carries this trace, made from the seed that the words come from.
  SCOPED_TRACE(testing::SeedTrace(seed));
  std::mt19937_64 random(seed);
  for (int i = 0; i < 100000; ++i) {
    // Some words with only a few bits, so that zero halves come up as well.
    const std::uint64_t a = random() >> (random() % 64);
    // Every third b, from i = 0 on, loses its low 32 bits, which makes both partial products with
    // that half zero.
    const std::uint64_t b = random() & (i % 3 == 0 ? 0xFFFFFFFF00000000ULL : ~0ULL);
    // Stops at the first wrong product instead of reporting up to 100000 of them.
    ASSERT_EQ(Words(soft::ProductOfHalves(a, b)), Words(soft::Uint128{a} * b)) << a << " * " << b;
  }
}

struct ShiftCount {
  const char* what;
  // Must stay within 0 to 127: the built-in shift it is compared with is undefined for a 128-bit
  // value from 128 on.
  int count;
};

void PrintTo(const ShiftCount& row, std::ostream* out) {
  *out << row.what;
}

class HalvesShiftTest : public ::testing::TestWithParam<ShiftCount> {};

TEST_P(HalvesShiftTest, ShiftsAsTheCompilerShifts) {
  const ShiftCount& row = GetParam();
  // The first value has varied digits, so a misplaced half shows; all ones reveal bits that should
  // have been cleared; the last two follow single bits at the ends.
  for (const soft::Uint128 value :
       {soft::Join(0x0123456789ABCDEFULL, 0xFEDCBA9876543210ULL), soft::Join(~0ULL, ~0ULL),
        soft::Join(1ULL << 63, 1), soft::Uint128{1}}) {
    EXPECT_EQ(Words(soft::ShiftLeft(value, row.count)), Words(value << row.count))
        << row.what << ": " << Words(value) << " << " << row.count;
    EXPECT_EQ(Words(soft::ShiftRight(value, row.count)), Words(value >> row.count))
        << row.what << ": " << Words(value) << " >> " << row.count;
  }
}

// Counts 0 and 64 are the delicate ones for a shift made of 64-bit words: the bits crossing over
// would need a shift by 64, which is undefined for such a word. 63 and 65 stand on either side of
// the change from one word to the other.
INSTANTIATE_TEST_SUITE_P(SoftExtended, HalvesShiftTest,
                         ::testing::Values(ShiftCount{"a count of 0 keeps the value", 0},
                                           ShiftCount{"one bit crosses between the words", 1},
                                           ShiftCount{"half a word", 32},
                                           ShiftCount{"all but one bit of a word", 63},
                                           ShiftCount{"a whole word", 64},
                                           ShiftCount{"a word and one bit", 65},
                                           ShiftCount{"deep into the other word", 100},
                                           ShiftCount{"the largest count", 127}));

// A shift that loses a 1 bit must leave bit 0 of the result set, so that a later rounding can tell
// an exact tie from a value just above it.
TEST(ShiftRightJam, KeepsThatBitsWereShiftedOut) {
  const soft::Uint128 value = soft::Join(0x8000000000000000ULL, 0x0000000000000001ULL);
  EXPECT_EQ(Words(soft::ShiftRightJam(value, 1)), Words(soft::Join(1ULL << 62, 1)))
      << "the lowest bit shifted out";
  // The low word, 1, drops out whole; the high word takes its place and gets bit 0 set for the
  // loss.
  EXPECT_EQ(Words(soft::ShiftRightJam(value, 64)), Words(soft::Join(0, (1ULL << 63) | 1)));
  // 2^127 shifted by 126 is 2, and the lost lowest bit makes it 3; the next check, without that
  // bit, stays at 2.
  EXPECT_EQ(Words(soft::ShiftRightJam(value, 126)), Words(3)) << "every bit but the top one out";
  EXPECT_EQ(Words(soft::ShiftRightJam(soft::Join(1ULL << 63, 0), 126)), Words(2))
      << "the top bit alone, exact";
  // 6 shifted by one is exactly 3: its bit 0 comes from the value itself, as the bit dropped was
  // 0.
  EXPECT_EQ(Words(soft::ShiftRightJam(soft::Join(0, 6), 1)), Words(3)) << "nothing shifted out";
  // No bit of the value remains in place, so the result is just the mark that something nonzero
  // was lost.
  EXPECT_EQ(Words(soft::ShiftRightJam(value, 200)), Words(1)) << "a count beyond the width";
}

}  // namespace
}  // namespace qg58
