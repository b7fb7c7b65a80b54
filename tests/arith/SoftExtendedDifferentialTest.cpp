// The software extended type against the x87 unit, bit for bit, on random operands: uniform bit
// patterns and values next to the places where rounding and range are hard. Only where long
// double is the x87 format; elsewhere there is nothing to compare with.
#include "platform/arith/BitCast.h"
#include "platform/arith/Extended.h"

#ifdef QG58_X87_LONG_DOUBLE

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <utility>

#include "platform/arith/Exceptions.h"
#include "platform/arith/Real48.h"
#include "tests/arith/TestSeed.h"

namespace qg58 {
namespace {

// Operands per operation and run; a tenth in unoptimised and sanitizer builds, whose code is many
// times slower.
#if defined(__SANITIZE_ADDRESS__) || !defined(__OPTIMIZE__)
constexpr int OperandCount = 200000;
#else
constexpr int OperandCount = 2000000;
#endif

constexpr std::uint16_t Sign = 0x8000;
constexpr std::uint64_t IntegerBit = 1ULL << 63;
constexpr int Bias = 16383;

// Random operands: a fifth uniform bit patterns, the rest next to the hard places.
class ExtendedOperands {
 public:
  explicit ExtendedOperands(std::uint64_t seed) : random_(seed) {}

  // Two operands for a binary operation: independent, or the second placed against the first
  // where alignment, cancellation or the result's range is at its edge.
  std::pair<ExtendedBits, ExtendedBits> NextPair() {
    const ExtendedBits a = Any();
    switch (Pick(6)) {
      case 0: {
        // The second operand's bits reach down to the first's rounding bit: ties at the 64th bit.
        ExtendedBits b = Normal(Exponent(a) - Pick(71), Significand());
        return {a, WithSign(b, Pick(2) == 0)};
      }
      case 1: {
        // Nearly the negated first operand: cancellation of many bits.
        ExtendedBits b = a;
        b.signExponent ^= Sign;
        b.significand ^= random_() >> Pick(64);
        if (Exponent(b) != 0) b.significand |= IntegerBit;
        return {a, b};
      }
      case 2: {
        // A product near the top of the range or in the denormals.
        const int target = Pick(2) == 0 ? 0x7FFE - Pick(4) : Pick(70) - 4;
        return {a, Normal(target - Exponent(a) + Bias + Pick(3) - 1, Significand())};
      }
      case 3: {
        // A quotient near the top of the range or in the denormals.
        const int target = Pick(2) == 0 ? 0x7FFE - Pick(4) : Pick(70) - 4;
        return {a, Normal(Exponent(a) - target + Bias + Pick(3) - 1, Significand())};
      }
      case 4:
        // Few significant bits: exact products and quotients, and ties among them.
        return {Normal(Bias + Pick(130) - 65, Sparse()), Normal(Bias + Pick(130) - 65, Sparse())};
      default:
        return {a, Any()};
    }
  }

  // An operand for StoreSingle, Round and Trunc: near the single's overflow threshold, its
  // subnormal range and its ties, near the ends of the 32-bit range and the halves between
  // whole numbers, or any.
  ExtendedBits NextNarrowingOperand() {
    switch (Pick(6)) {
      case 0:
        // Around 0x1.ffffffp127, halfway between the largest single and 2^128.
        return WithSign(Normal(Bias + 127 + Pick(3) - 1, 0xFFFFFF8000000000ULL + Noise()),
                        Pick(2) == 0);
      case 1:
        // Ties and near-ties at the last bit a single keeps, subnormals included.
        return WithSign(Normal(Bias - 155 + Pick(185), Tie(40 + Pick(24))), Pick(2) == 0);
      case 2: {
        // Whole numbers and halves next to -2^31 and 2^31 - 1, and next to 2^62 and 2^63.
        const long double ends[] = {2147483648.0L,  -2147483648.0L, 2147483647.0L,
                                    -2147483649.0L, 0x1p62L,        -0x1p63L};
        const long double fractions[] = {0, 0.5L, -0.5L, 0.25L, -0.75L, 0x1p-32L, -0x1p-31L};
        return x87::BitsOf(ends[Pick(6)] + static_cast<long double>(Pick(5) - 2) +
                           fractions[Pick(7)]);
      }
      case 3:
        // Halves and near-halves of small whole numbers.
        return WithSign(Normal(Bias - 2 + Pick(40), Tie(62 - Pick(40))), Pick(2) == 0);
      default:
        return Any();
    }
  }

 private:
  int Pick(int count) { return static_cast<int>(random_() % static_cast<std::uint64_t>(count)); }
  static int Exponent(ExtendedBits bits) { return bits.signExponent & 0x7FFF; }

  static ExtendedBits WithSign(ExtendedBits bits, bool negative) {
    bits.signExponent =
        static_cast<std::uint16_t>((bits.signExponent & 0x7FFF) | (negative ? Sign : 0));
    return bits;
  }

  // A value of the given exponent, clamped into the finite range; exponent 0 a denormal.
  static ExtendedBits Normal(int exponent, std::uint64_t significand) {
    if (exponent <= 0) return {0, significand & ~IntegerBit};
    if (exponent > 0x7FFE) exponent = 0x7FFE;
    return {static_cast<std::uint16_t>(exponent), significand | IntegerBit};
  }

  // A small signed disturbance of the last bits.
  std::uint64_t Noise() { return static_cast<std::uint64_t>(Pick(9) - 4); }

  // Uniform, a run of ones, or a few bits.
  std::uint64_t Significand() {
    switch (Pick(3)) {
      case 0:
        return ~0ULL << Pick(64);
      case 1:
        return Sparse();
      default:
        return random_();
    }
  }

  std::uint64_t Sparse() {
    std::uint64_t bits = IntegerBit;
    for (int i = Pick(4); i > 0; --i) bits |= 1ULL << Pick(63);
    return bits;
  }

  // The bits below bit `position` exactly one half of it, or a hair off.
  std::uint64_t Tie(int position) {
    const std::uint64_t above = random_() & (~0ULL << position);
    return (above | 1ULL << (position - 1)) + Noise() * (Pick(3) == 0 ? 1 : 0);
  }

  ExtendedBits Any() {
    switch (Pick(5)) {
      case 0:
        return {static_cast<std::uint16_t>(random_()), random_()};
      case 1:
        return WithSign(Normal(Pick(0x7FFF), Significand()), Pick(2) == 0);
      case 2:
        // The ends of the denormal range and of the finite range.
        return WithSign(Pick(2) == 0 ? Normal(Pick(70), Significand())
                                     : Normal(0x7FFE - Pick(70), Significand()),
                        Pick(2) == 0);
      case 3:
        return Special();
      default:
        // Near 1, where the plot's values lie.
        return WithSign(Normal(Bias - 40 + Pick(80), Significand()), Pick(2) == 0);
    }
  }

  ExtendedBits Special() {
    const std::uint64_t payload = random_() >> (1 + Pick(63));
    const ExtendedBits specials[] = {
        {0, 0},                                                   // zero
        {0x7FFF, IntegerBit},                                     // infinity
        {0x7FFF, IntegerBit | 1ULL << 62 | payload},              // quiet NaN
        {0x7FFF, IntegerBit | (payload | 1)},                     // signalling NaN
        {0x7FFF, payload},                                        // pseudo-NaN or pseudo-infinity
        {static_cast<std::uint16_t>(1 + Pick(0x7FFE)), payload},  // unnormal, pseudo-zero
        {0, IntegerBit | payload},                                // pseudo-denormal
        {0, 1},                                                   // smallest denormal
        {1, IntegerBit},                                          // smallest normal
        {0x7FFE, ~0ULL},                                          // largest finite
    };
    return WithSign(specials[Pick(10)], Pick(2) == 0);
  }

  std::mt19937_64 random_;
};

std::string Show(ExtendedBits bits) {
  char text[40];
  std::snprintf(text, sizeof text, "%04x:%016llx", bits.signExponent,
                static_cast<unsigned long long>(bits.significand));
  return text;
}

ExtendedBits BitsOfSoft(SoftExtended value) {
  return soft::BitsOf(value);
}

// One binary operation on both types.
struct BinaryOperation {
  const char* testName;
  const char* name;
  std::function<SoftExtended(SoftExtended, SoftExtended)> soft;
  std::function<long double(long double, long double)> hardware;
};

void PrintTo(const BinaryOperation& row, std::ostream* out) {
  *out << row.name;
}

class BinaryOperationTest : public ::testing::TestWithParam<BinaryOperation> {};

TEST_P(BinaryOperationTest, GivesTheX87sBitsForEveryOperandPair) {
  const BinaryOperation& operation = GetParam();
  const std::uint64_t seed = testing::TestSeed();
  SCOPED_TRACE(testing::SeedTrace(seed));
  ExtendedOperands operands(seed);
  for (int i = 0; i < OperandCount; ++i) {
    const auto [a, b] = operands.NextPair();
    const ExtendedBits expected =
        x87::BitsOf(operation.hardware(x87::FromBits(a), x87::FromBits(b)));
    const ExtendedBits actual =
        BitsOfSoft(operation.soft(SoftExtended::FromBits(a.signExponent, a.significand),
                                  SoftExtended::FromBits(b.signExponent, b.significand)));
    ASSERT_EQ(Show(actual), Show(expected))
        << Show(a) << " " << operation.name << " " << Show(b) << ", operand " << i;
  }
  std::printf("%s: %d operand pairs compared\n", operation.name, OperandCount);
}

INSTANTIATE_TEST_SUITE_P(
    Arithmetic, BinaryOperationTest,
    ::testing::Values(
        BinaryOperation{"Add", "a + b", [](SoftExtended a, SoftExtended b) { return a + b; },
                        [](long double a, long double b) { return a + b; }},
        BinaryOperation{"Subtract", "a - b", [](SoftExtended a, SoftExtended b) { return a - b; },
                        [](long double a, long double b) { return a - b; }},
        BinaryOperation{"Multiply", "a * b", [](SoftExtended a, SoftExtended b) { return a * b; },
                        [](long double a, long double b) { return a * b; }},
        BinaryOperation{"Divide", "a / b", [](SoftExtended a, SoftExtended b) { return a / b; },
                        [](long double a, long double b) { return a / b; }}),
    [](const ::testing::TestParamInfo<BinaryOperation>& row) {
      return std::string(row.param.testName);
    });

// The six comparisons as six bits, so that one check covers them all.
template <typename T>
unsigned Comparisons(T a, T b) {
  return (a == b) | (a != b) << 1 | (a < b) << 2 | (a <= b) << 3 | (a > b) << 4 | (a >= b) << 5;
}

TEST(SoftExtendedDifferential, ComparisonsOrderAsTheX87Does) {
  const std::uint64_t seed = testing::TestSeed();
  SCOPED_TRACE(testing::SeedTrace(seed));
  ExtendedOperands operands(seed);
  for (int i = 0; i < OperandCount; ++i) {
    const auto [a, b] = operands.NextPair();
    ASSERT_EQ(Comparisons(SoftExtended::FromBits(a.signExponent, a.significand),
                          SoftExtended::FromBits(b.signExponent, b.significand)),
              Comparisons(x87::FromBits(a), x87::FromBits(b)))
        << Show(a) << " against " << Show(b);
  }
}

// What a conversion to a narrower type gives: its result, or the exception it raises.
template <typename Result, typename Conversion, typename Argument>
std::string Outcome(Conversion conversion, Argument value) {
  try {
    const Result result = conversion(value);
    if constexpr (std::is_same_v<Result, float>) {
      char text[16];
      std::snprintf(text, sizeof text, "%08x", BitCast<std::uint32_t>(result));
      return text;
    } else if constexpr (std::is_same_v<Result, Real48>) {
      return ToHex(result);
    } else {
      return std::to_string(result);
    }
  } catch (const Exception& e) {
    return std::string(e.ClassName());
  }
}

// One conversion to single or to a 32-bit integer on both types.
struct NarrowingConversion {
  const char* name;
  std::function<std::string(SoftExtended)> soft;
  std::function<std::string(long double)> hardware;
};

void PrintTo(const NarrowingConversion& row, std::ostream* out) {
  *out << row.name;
}

class NarrowingConversionTest : public ::testing::TestWithParam<NarrowingConversion> {};

TEST_P(NarrowingConversionTest, GivesTheX87sResultOrItsError) {
  const NarrowingConversion& conversion = GetParam();
  const std::uint64_t seed = testing::TestSeed();
  SCOPED_TRACE(testing::SeedTrace(seed));
  ExtendedOperands operands(seed);
  for (int i = 0; i < OperandCount; ++i) {
    const ExtendedBits value = operands.NextNarrowingOperand();
    ASSERT_EQ(conversion.soft(SoftExtended::FromBits(value.signExponent, value.significand)),
              conversion.hardware(x87::FromBits(value)))
        << conversion.name << " of " << Show(value);
  }
  std::printf("%s: %d operands compared\n", conversion.name, OperandCount);
}

INSTANTIATE_TEST_SUITE_P(
    Conversions, NarrowingConversionTest,
    ::testing::Values(
        NarrowingConversion{"StoreSingle",
                            [](SoftExtended v) { return Outcome<float>(soft::StoreSingle, v); },
                            [](long double v) { return Outcome<float>(x87::StoreSingle, v); }},
        NarrowingConversion{"Round", [](SoftExtended v) { return Outcome<int>(soft::Round, v); },
                            [](long double v) { return Outcome<int>(x87::Round, v); }},
        NarrowingConversion{"Trunc", [](SoftExtended v) { return Outcome<int>(soft::Trunc, v); },
                            [](long double v) { return Outcome<int>(x87::Trunc, v); }}),
    [](const ::testing::TestParamInfo<NarrowingConversion>& row) {
      return std::string(row.param.name);
    });

// Single, 32- and 64-bit integers widen exactly, a signalling NaN arriving quiet.
TEST(SoftExtendedDifferential, WideningConversionsGiveTheX87sBits) {
  const std::uint64_t seed = testing::TestSeed();
  SCOPED_TRACE(testing::SeedTrace(seed));
  std::mt19937_64 random(seed);
  for (int i = 0; i < OperandCount; ++i) {
    const std::uint64_t bits = random();
    // Integers of every length, not only the long ones uniform bits give.
    const std::uint64_t integer = bits >> (random() % 64);
    const auto single = BitCast<float>(static_cast<std::uint32_t>(bits));
    ASSERT_EQ(Show(BitsOfSoft(SoftExtended(single))),
              Show(x87::BitsOf(static_cast<long double>(single))))
        << "single " << std::hex << static_cast<std::uint32_t>(bits);
    const auto int32 = static_cast<std::int32_t>(integer);
    ASSERT_EQ(Show(BitsOfSoft(SoftExtended(int32))),
              Show(x87::BitsOf(static_cast<long double>(int32))))
        << int32;
    const auto int64 = static_cast<std::int64_t>(integer);
    ASSERT_EQ(Show(BitsOfSoft(SoftExtended(int64))),
              Show(x87::BitsOf(static_cast<long double>(int64))))
        << int64;
    ASSERT_EQ(Show(BitsOfSoft(SoftExtended(integer))),
              Show(x87::BitsOf(static_cast<long double>(integer))))
        << integer;
  }
}

// The C library's %La of the hardware value.
TEST(SoftExtendedDifferential, HexTextWritesWhatTheCLibraryWrites) {
  const std::uint64_t seed = testing::TestSeed();
  SCOPED_TRACE(testing::SeedTrace(seed));
  ExtendedOperands operands(seed);
  for (int i = 0; i < OperandCount / 10; ++i) {
    const ExtendedBits value = operands.NextPair().first;
    const long double hardware = x87::FromBits(value);
    if (soft::IsUnordered(SoftExtended::FromBits(value.signExponent, value.significand))) continue;
    char expected[64];
    std::snprintf(expected, sizeof expected, "%La", hardware);
    ASSERT_EQ(HexText(ExtendedOfBits(value)), expected) << Show(value);
  }
}

// The hardware type's Exp is the software type's on its bits: the same result, NaN payloads and
// the encodings the x87 refuses included, on operands of every kind.
TEST(SoftExtendedDifferential, ExpOnTheX87TypeGivesTheSoftwareTypesBits) {
  const std::uint64_t seed = testing::TestSeed();
  SCOPED_TRACE(testing::SeedTrace(seed));
  ExtendedOperands operands(seed);
  for (int i = 0; i < OperandCount / 10; ++i) {
    const ExtendedBits value = operands.NextPair().first;
    ASSERT_EQ(
        Show(x87::BitsOf(x87::Exp(x87::FromBits(value)))),
        Show(BitsOfSoft(soft::Exp(SoftExtended::FromBits(value.signExponent, value.significand)))))
        << "exp of " << Show(value);
  }
}

}  // namespace
}  // namespace qg58

#endif
