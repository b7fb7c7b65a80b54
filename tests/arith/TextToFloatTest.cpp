/*
 * Feeds texts to the throwing and the non-throwing reader and checks the value, or the error with
 * its message. Tables of rows drive parameterized tests for accepted texts, refused texts and
 * other separators; single tests cover the power table, the edge of the range and texts of a
 * million characters. Expected values are long double literals or come from strtold. The decimal
 * separator is state that outlives a call, so tests that depend on it hold a guard that sets it
 * first and restores the full stop at the end.
 */
#include "platform/arith/TextToFloat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "platform/arith/Exceptions.h"
#include "tests/arith/ArithTesting.h"
#include "tests/arith/TestSeed.h"

namespace qg58 {
namespace {

using testing::Describe;
using testing::SameExtended;

// The text goes in whole, with its spaces, control characters and zero bytes, so a reader that
// trims the text or cuts it at a zero byte before reporting it fails the comparison.
std::string NotANumberMessage(const std::string& text) {
  return "'" + text + "' is not a valid floating point value";
}

// Sets a separator for one test and puts the full stop back afterwards.
class SeparatorGuard {
 public:
  explicit SeparatorGuard(char32_t separator) { SetDecimalSeparator(separator); }
  // Restores the full stop and not the separator set before, so guards must not nest: after an
  // inner one ends, the outer one's separator is no longer in force.
  ~SeparatorGuard() { SetDecimalSeparator(U'.'); }
  // A copy would put the full stop back at its own end, while the first guard is still meant to
  // hold.
  SeparatorGuard(const SeparatorGuard&) = delete;
  SeparatorGuard& operator=(const SeparatorGuard&) = delete;
};

struct Accepted {
  std::string text;
  // The hexadecimal literals of the rows below pin every bit: a first digit from 8 to f and
  // fifteen more make the 64 bits of the significand, and no decimal rounding by the compiler
  // comes in.
  Extended value;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the row
// type; without it a failing row shows as raw bytes.
void PrintTo(const Accepted& row, std::ostream* out) {
  *out << '"' << row.text << "\" reads as " << Describe(row.value);
}

class AcceptedTextTest : public ::testing::TestWithParam<Accepted> {
 protected:
  // GoogleTest builds a new fixture for each row, so the separator is set before the body runs and
  // reset after it, even when a check fails.
  SeparatorGuard separator_{U'.'};
};

TEST_P(AcceptedTextTest, ReadsAsThisExtendedValue) {
  const Extended value = TextToFloat(GetParam().text);
  EXPECT_TRUE(SameExtended(value, GetParam().value)) << Describe(value);
  Extended tried = 0;
  // The same row goes through the form that reports by its return value, so the two entry points
  // cannot drift apart in what they accept or in the value they give.
  EXPECT_TRUE(TryTextToFloat(GetParam().text, tried));
  EXPECT_TRUE(SameExtended(tried, GetParam().value))
      << "without the exception: " << Describe(tried);
}

// A lone separator counts as zero, and an exponent letter without digits adds nothing, so "1e+" is
// 1. A minus sign stays on a zero, as in "-." and "-0e4999". Leading zeros of an exponent do not
// count: "1e0500" is 1e500. 18446744073709551615 is 2^64 - 1, the largest integer that fills the
// 64-bit significand.
INSTANTIATE_TEST_SUITE_P(
    Syntax, AcceptedTextTest,
    ::testing::Values(Accepted{"10", 10.0L}, Accepted{"  12.5  ", 12.5L}, Accepted{"-3", -3.0L},
                      Accepted{"+4", 4.0L}, Accepted{"5.", 5.0L}, Accepted{".5", 0.5L},
                      Accepted{".", 0.0L}, Accepted{"+.", 0.0L}, Accepted{"-.", -0.0L},
                      Accepted{"-0", -0.0L}, Accepted{"007", 7.0L}, Accepted{"1e3", 1000.0L},
                      Accepted{"1E-3", 1e-3L}, Accepted{"0.1", 0.1L}, Accepted{"1e", 1.0L},
                      Accepted{"1e+", 1.0L}, Accepted{"1e-", 1.0L}, Accepted{"2.5e", 2.5L},
                      Accepted{"2.5E+2", 250.0L}, Accepted{".5e1", 5.0L}, Accepted{"5.e-1", 0.5L},
                      Accepted{".e5", 0.0L}, Accepted{"1e007", 1e7L}, Accepted{"0e999", 0.0L},
                      Accepted{"-0e4999", -0.0L}, Accepted{"999999", 999999.0L},
                      Accepted{"9999999999999999999", 9999999999999999999.0L},
                      Accepted{"18446744073709551615", 18446744073709551615.0L},
                      Accepted{"3.40282356e38", 3.40282356e38L}, Accepted{"1e38", 1e38L},
                      Accepted{"1e39", 1e39L}, Accepted{"1e499", 1e499L},
                      Accepted{"1e0500", 1e500L}));

// Beyond 19 digits or a power of 27 the value is the one of the step-by-step method, not
// always the correctly rounded one. These were worked out with exact rational arithmetic,
// rounding to 64 bits after every step; all but the last three are one unit in the last place
// away from the correctly rounded value.
INSTANTIATE_TEST_SUITE_P(
    StepByStep, AcceptedTextTest,
    ::testing::Values(Accepted{"123456789012345678901234567890", 0xc.77487fb61b9f076p93L},
                      Accepted{"1e300", 0xb.f21e44003acdd2cp993L},
                      Accepted{"1e-300", 0xa.b70fe17c79ac6cbp-1000L},
                      Accepted{"1234567890123456789012345e-30", 0xa.5b36e00f637d9e9p-23L},
                      Accepted{"1e-50", 0xe.f73d256a5c0f77cp-170L},
                      Accepted{"3.4028236e38", 0xf.fffffa8a53de1e1p124L},
                      Accepted{"1e-40", 0x8.b61313bbabce2c6p-136L},
                      Accepted{"1.7976931348623157e308", 0xf.ffffffffffff7acp1020L},
                      Accepted{"1e4932", 0xd.72cb2a95c7ef6cdp16380L}));

// Texts whose value depends on the order of the three power-of-ten steps: any other order
// gives another value.
INSTANTIATE_TEST_SUITE_P(StepOrder, AcceptedTextTest,
                         ::testing::Values(Accepted{"1e-699", 0xf.b1ffe00f0869d75p-2326L},
                                           Accepted{"3e616", 0xe.da5519acdf48013p2044L},
                                           Accepted{"314159e550", 0x9.ff65552725ad97bp1842L},
                                           Accepted{"2.718281828459045e565",
                                                    0xa.120eafadcc9989dp1875L}));

// Below the extended range the result is subnormal or zero, without error.
INSTANTIATE_TEST_SUITE_P(BelowTheRange, AcceptedTextTest,
                         ::testing::Values(Accepted{"1e-500", 1e-500L},
                                           Accepted{"1e-4940", 1e-4940L}, Accepted{"1e-4999", 0.0L},
                                           Accepted{"-1e-4999", -0.0L}));

// The parameter is a std::string and not a C string, so that the row of "1" and a zero byte keeps
// its length of 2.
class RejectedTextTest : public ::testing::TestWithParam<std::string> {
 protected:
  SeparatorGuard separator_{U'.'};
};

TEST_P(RejectedTextTest, IsNotAValidFloatingPointValue) {
  const std::string& text = GetParam();
  try {
    // Returning at all is the failure here. An exception of another type passes the handler below
    // and GoogleTest fails the test for it.
    const Extended value = TextToFloat(text);
    ADD_FAILURE() << "read as " << Describe(value);
  } catch (const EConvertError& error) {
    EXPECT_EQ(error.Message(), NotANumberMessage(text));
  }
  // The form without the exception refuses it too and leaves its destination alone.
  Extended tried = 42;
  EXPECT_FALSE(TryTextToFloat(text, tried));
  // A value stored before the refusal, such as the 1.5 at the start of "1.5x", would show here in
  // place of 42.
  EXPECT_TRUE(SameExtended(tried, 42)) << Describe(tried);
}

// Only spaces may surround a number; tabs, line feeds and the no-break space (C2 A0) are refused.
// "e5" has neither digit nor separator, while ".e5" above reads as zero. A written exponent of
// 5000 is refused with either sign, though 1e-4999 is read as zero, and the leading zero of
// "1e05000" does not hide its size. The literal after \xA0 is split because a hexadecimal escape
// would take the 1 as one more digit.
INSTANTIATE_TEST_SUITE_P(Syntax, RejectedTextTest,
                         ::testing::Values("", "   ", "+", "-", "+-1", "- 5", "--1", "e5", "E5",
                                           "abc", "1.5x", "1.2.3", "1 000", "1,5", "\t1", "1\t",
                                           " \n1", "1e+-5", "1e5.", "1e 5", "1ee5", "0x10", "inf",
                                           "nan", "1_000", std::string("1\0", 2),
                                           "\xC2\xA0"
                                           "1",
                                           "\xD9\xA1", "\xFF\xFE", "1e5000", "1e50000", "1e-5000",
                                           "1e0"
                                           "5000"));

// These are well formed but too large: the greatest extended value is about 1.19e4932, so 1e4932
// is read and 2e4932 is not. "0.0000000002e4942" is 2e-10 times 1e4942, again 2e4932, so the limit
// applies to the value and not to the exponent as written.
INSTANTIATE_TEST_SUITE_P(AboveTheRange, RejectedTextTest,
                         ::testing::Values("1e4933", "1e4999", "-1e4933", "2e4932",
                                           "0.0000000002e4942", "1" + std::string(4933, '0'),
                                           "2" + std::string(4932, '0')));

TEST(TextToFloatRange, DigitsUpToTheExtendedRangeAreANumber) {
  const Extended value = TextToFloat("1" + std::string(4932, '0'));
  EXPECT_TRUE(IsFinite(value));
  // A bound just under 1e4932 instead of an exact value, since so many digits leave room for
  // rounding on the way.
  EXPECT_GT(value, 9.99e4931L);
}

// A separator other than the full stop, with the texts that it makes numbers or not.
struct SeparatorCase {
  char32_t separator;
  std::string text;
  // Empty when the text must be refused under this separator.
  std::optional<Extended> value;
};

// The separator is shown as a hexadecimal code because a narrow stream cannot print a char32_t as
// a character.
void PrintTo(const SeparatorCase& row, std::ostream* out) {
  *out << "with separator U+" << std::hex << static_cast<unsigned long>(row.separator) << " \""
       << row.text << "\" "
       << (row.value ? "reads as " + Describe(*row.value) : std::string("is not a number"));
}

// No guard member here, unlike the other fixtures: the separator comes from the row, so the body
// makes the guard.
class SeparatorTest : public ::testing::TestWithParam<SeparatorCase> {};

TEST_P(SeparatorTest, ReadsTheTextWithThatSeparator) {
  const SeparatorCase& row = GetParam();
  SeparatorGuard separator(row.separator);
  // Stops the row at once if the separator was not taken, since the checks below would then run
  // under a different one.
  ASSERT_EQ(DecimalSeparator(), row.separator);
  if (row.value) {
    EXPECT_TRUE(SameExtended(TextToFloat(row.text), *row.value));
  } else {
    EXPECT_THROW(TextToFloat(row.text), EConvertError);
  }
}

constexpr char32_t ArabicSeparator = U'\u066B';  // two bytes in UTF-8: D9 AB
constexpr char32_t SeparatorKey = U'\u2396';     // three bytes: E2 8E 96

// The chosen separator replaces the full stop: under the comma "1.5" is refused, and "1.000,5"
// shows that there is no grouping of thousands. A separator of several bytes must be complete, so
// D9 alone or E2 8E without 96 is no separator. "2", the key symbol and "5e-1" make 2.5e-1, which
// is 0.25.
INSTANTIATE_TEST_SUITE_P(Others, SeparatorTest,
                         ::testing::Values(SeparatorCase{U',', "1,5", 1.5L},
                                           SeparatorCase{U',', "1.5", std::nullopt},
                                           SeparatorCase{U',', ",25", 0.25L},
                                           SeparatorCase{U',', ",", 0.0L},
                                           SeparatorCase{U',', "-1,5e1", -15.0L},
                                           SeparatorCase{U',', "1,2,3", std::nullopt},
                                           SeparatorCase{U',', "1.000,5", std::nullopt},
                                           SeparatorCase{ArabicSeparator,
                                                         "1\xD9\xAB"
                                                         "5",
                                                         1.5L},
                                           SeparatorCase{ArabicSeparator, "\xD9\xAB", 0.0L},
                                           SeparatorCase{ArabicSeparator, "1.5", std::nullopt},
                                           SeparatorCase{ArabicSeparator, "1\xD9", std::nullopt},
                                           SeparatorCase{ArabicSeparator,
                                                         "1\xD9"
                                                         "5",
                                                         std::nullopt},
                                           SeparatorCase{SeparatorKey,
                                                         "2\xE2\x8E\x96"
                                                         "5e-1",
                                                         0.25L},
                                           SeparatorCase{SeparatorKey,
                                                         "2\xE2\x8E"
                                                         "5",
                                                         std::nullopt}));

TEST(SeparatorTest, ANonCharacterCodeFallsBackToTheFullStop) {
  // A surrogate and the first code past U+10FFFF: neither has a UTF-8 form that a text could
  // contain. They are written as numbers because a character literal cannot hold them.
  for (char32_t code : {char32_t{0xD800}, char32_t{0x110000}}) {
    SeparatorGuard separator(code);
    EXPECT_EQ(DecimalSeparator(), U'.');
    EXPECT_EQ(TextToFloat("1.5"), 1.5L);
  }
}

// The table of powers of ten: each entry that a power uses alone must be the correctly
// rounded extended power, which the C library's strtold gives.
TEST(PowersOfTen, EachIsTheCorrectlyRoundedPower) {
  // The powers are 0 to 31, then 32 to 480 by 32, then 512 to 4608 by 512. A sum such as 545 = 512
  // + 32 + 1 is left out: it needs several entries, and the rounding after each step may move the
  // last bit.
  std::vector<int> powers;
  for (int k = 0; k < 32; ++k) powers.push_back(k);
  for (int k = 32; k < 512; k += 32) powers.push_back(k);
  for (int k = 512; k <= 4608; k += 512) powers.push_back(k);
  for (int k : powers) {
    const std::string text = "1e" + std::to_string(k);
    EXPECT_TRUE(SameExtended(TextToFloat(text), std::strtold(text.c_str(), nullptr))) << text;
  }
}

// 27 is the last power of ten that is exact in 64 bits, as 5^27 is below 2^64 and 5^28 above it.
// Dividing by an exact power rounds only once, which is why strtold's result can be demanded up to
// here, while 1e-50 above has a step-by-step value of its own.
TEST(PowersOfTen, SmallNegativePowersAreCorrectlyRounded) {
  for (int k = 1; k <= 27; ++k) {
    const std::string text = "1e-" + std::to_string(k);
    EXPECT_TRUE(SameExtended(TextToFloat(text), std::strtold(text.c_str(), nullptr))) << text;
  }
}

// Texts of a million characters end in a value or in the conversion error like short ones.
class LongTextTest : public ::testing::Test {
 protected:
  static constexpr std::size_t Million = 1000000;
  SeparatorGuard separator_{U'.'};
};

TEST_F(LongTextTest, AMillionDigitsExceedTheExtendedRange) {
  const std::string text(Million, '7');
  try {
    TextToFloat(text);
    ADD_FAILURE() << "a million digits read as a number";
  } catch (const EConvertError& error) {
    EXPECT_EQ(error.Message(), NotANumberMessage(text));
  }
}

// Counting the zeros as significant digits would use up the precision before the 25 is reached.
TEST_F(LongTextTest, AMillionLeadingZerosAddNothing) {
  EXPECT_EQ(TextToFloat(std::string(Million, '0') + "25"), 25.0L);
}

// The first text is 1e-1000001, far below the smallest subnormal, and ends in zero without an
// error. In the second, the exponent 4999 raises 9e-1000001 only to 9e-995002, so it is still zero
// and keeps its minus sign. The limit on written exponents does not apply to the places after the
// separator.
TEST_F(LongTextTest, AMillionZerosAfterTheSeparatorUnderflowToZero) {
  const std::string zeros(Million, '0');
  EXPECT_TRUE(SameExtended(TextToFloat("0." + zeros + "1"), 0.0L));
  EXPECT_TRUE(SameExtended(TextToFloat("-." + zeros + "9e4999"), -0.0L));
}

TEST_F(LongTextTest, AMillionSpacesAroundANumber) {
  const std::string spaces(Million, ' ');
  EXPECT_EQ(TextToFloat(spaces + "-2.5" + spaces), -2.5L);
}

TEST_F(LongTextTest, AMillionJunkBytesAreNotANumber) {
  const std::uint64_t seed = testing::TestSeed();
  SCOPED_TRACE(testing::SeedTrace(seed));
  std::mt19937_64 random(seed);
  // The distribution draws int because the standard does not define it for character types; each
  // draw is then narrowed to one byte.
  std::uniform_int_distribution<int> byte(0, 255);
  std::string text(Million, '\0');
  for (char& c : text) c = static_cast<char>(byte(random));
  text[Million / 2] = 'x';  // a letter no number holds, wherever the rest leaves off
  try {
    TextToFloat(text);
    ADD_FAILURE() << "junk read as a number";
  } catch (const EConvertError& error) {
    // The message must carry all the million bytes unchanged, whatever zero bytes or broken UTF-8
    // they hold.
    EXPECT_EQ(error.Message(), NotANumberMessage(text));
  }
}

}  // namespace
}  // namespace qg58
