#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>

#include "platform/arith/TextToFloat.h"
#include "tests/arith/ArithTesting.h"
#include "tests/arith/TestSeed.h"

namespace qg58 {
namespace {

using testing::Describe;
using testing::SameExtended;

// A random number text of at most 19 significant digits whose power of ten (exponent minus
// digits after the separator) lies between -27 and 27, in the forms the syntax allows and
// the C library reads as well: sign or none, leading zeros, separator anywhere or absent,
// exponent absent or with either letter, optional sign and leading zeros.
class NumberTexts {
 public:
  explicit NumberTexts(std::uint64_t seed) : random_(seed) {}

  std::string Next() {
    std::string digits(Pick(0, 3), '0');
    const int significant = Pick(1, 19);
    for (int i = 0; i < significant; ++i) {
      digits += static_cast<char>('0' + Pick(i == 0 ? 1 : 0, 9));
    }
    if (Pick(0, 20) == 0) digits = std::string(digits.size(), '0');

    const int fractionDigits = Pick(0, static_cast<int>(digits.size()));
    const int power = Pick(-27, 27);
    const int exponent = power + fractionDigits;

    std::string text(Pick(0, 1) ? Pick(1, 3) : 0, ' ');
    switch (Pick(0, 2)) {
      case 1:
        text += '+';
        break;
      case 2:
        text += '-';
        break;
      default:
        break;
    }
    const std::size_t integerDigits = digits.size() - static_cast<std::size_t>(fractionDigits);
    text += digits.substr(0, integerDigits);
    if (fractionDigits > 0 || Pick(0, 3) == 0) text += '.';
    text += digits.substr(integerDigits);
    if (exponent != 0 || Pick(0, 3) == 0) {
      text += Pick(0, 1) ? 'e' : 'E';
      if (exponent < 0) {
        text += '-';
      } else if (Pick(0, 1)) {
        text += '+';
      }
      text += std::string(Pick(0, 2), '0') + std::to_string(std::abs(exponent));
    }
    return text;
  }

 private:
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  std::mt19937_64 random_;
};

class TextToFloatDifferentialTest : public ::testing::Test {
 protected:
  ~TextToFloatDifferentialTest() override { SetDecimalSeparator(U'.'); }
  static constexpr int TextCount = 200000;
};

// Within 19 digits and a power of 27 the step-by-step value is the correctly rounded one,
// which the C library's strtold (C locale) gives.
TEST_F(TextToFloatDifferentialTest, ShortNumbersReadAsTheCorrectlyRoundedValue) {
  const std::uint64_t seed = testing::TestSeed();
  SCOPED_TRACE(testing::SeedTrace(seed));
  NumberTexts texts(seed);
  for (int i = 0; i < TextCount; ++i) {
    const std::string text = texts.Next();
    char* end = nullptr;
    const Extended expected = std::strtold(text.c_str(), &end);
    ASSERT_EQ(*end, '\0') << "the C library stopped early in \"" << text << '"';
    const Extended value = TextToFloat(text);
    ASSERT_TRUE(SameExtended(value, expected))
        << '"' << text << "\" read as " << Describe(value) << ", not " << Describe(expected);
  }
}

TEST_F(TextToFloatDifferentialTest, TheCommaSeparatorReadsTheSameValues) {
  const std::uint64_t seed = testing::TestSeed();
  SCOPED_TRACE(testing::SeedTrace(seed));
  NumberTexts texts(seed);
  SetDecimalSeparator(U',');
  for (int i = 0; i < TextCount / 10; ++i) {
    const std::string text = texts.Next();
    std::string withComma = text;
    for (char& c : withComma) {
      if (c == '.') c = ',';
    }
    ASSERT_TRUE(SameExtended(TextToFloat(withComma), std::strtold(text.c_str(), nullptr)))
        << '"' << withComma << '"';
  }
}

}  // namespace
}  // namespace qg58
