/*
 * Checks StrToNum, which reads an entry text as the nearest single and refuses in two ways: it
 * returns BadNumber for a text it cannot read, and raises EOverflow for a readable number too
 * large for a single. The reading tests set the decimal separator of their row and then put the
 * old one back, because the separator is shared state and the overflow tests, which set none, need
 * '.'.
 */
#include <cstdint>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "platform/arith/BitCast.h"
#include "platform/arith/Exceptions.h"
#include "platform/arith/TextToFloat.h"
#include "plotting/CurvePlot.h"

namespace qg58 {
namespace {

struct Reading {
  char32_t separator;
  std::string text;
  float value;
};

void PrintTo(const Reading& r, std::ostream* os) {
  *os << "with '" << static_cast<char>(r.separator) << "' the text \"" << r.text << "\" gives "
      << r.value;
}

class StrToNumReads : public ::testing::TestWithParam<Reading> {
 protected:
  void SetUp() override {
    saved_ = DecimalSeparator();
    SetDecimalSeparator(GetParam().separator);
  }
  void TearDown() override { SetDecimalSeparator(saved_); }

 private:
  char32_t saved_ = U'.';
};

// The bits, so that negative zero and the last place of the single count.
TEST_P(StrToNumReads, TheNearestSingleOrBadNumber) {
  const Reading& r = GetParam();
  EXPECT_EQ(BitCast<std::uint32_t>(StrToNum(r.text)), BitCast<std::uint32_t>(r.value))
      << StrToNum(r.text);
}

// Near 999999 singles lie 0.0625 apart, so 999999.01 falls back to 999999, the same bits as
// BadNumber, while 999999.05 goes up to 999999.0625. An exponent mark without digits changes
// nothing: "1e+" gives 1. 3.40282356e38 lies just above the largest single and still rounds down
// to it.
INSTANTIATE_TEST_SUITE_P(
    Numbers, StrToNumReads,
    ::testing::Values(
        Reading{U'.', "10", 10.0f}, Reading{U'.', "  12.5  ", 12.5f}, Reading{U'.', "-3", -3.0f},
        Reading{U'.', "+4", 4.0f}, Reading{U'.', "5.", 5.0f}, Reading{U'.', ".5", 0.5f},
        Reading{U'.', ".", 0.0f}, Reading{U'.', "-.", -0.0f}, Reading{U'.', "-0", -0.0f},
        Reading{U'.', "1e3", 1000.0f}, Reading{U'.', "1E-3", 0.0010000000474974513f},
        Reading{U'.', "0.1", 0.10000000149011612f}, Reading{U'.', "1e", 1.0f},
        Reading{U'.', "1e+", 1.0f}, Reading{U'.', "2.5e", 2.5f}, Reading{U'.', "0e999", 0.0f},
        Reading{U'.', "999999", BadNumber}, Reading{U'.', "999999.01", 999999.0f},
        Reading{U'.', "999999.05", 999999.0625f}, Reading{U'.', "1e38", 9.999999680285692e37f},
        Reading{U'.', "3.4e38", 3.3999999521443642e38f},
        Reading{U'.', "3.40282356e38", 3.4028234663852886e38f},
        Reading{U'.', "1e-40", 9.99994610111476e-41f}, Reading{U'.', "1e-50", 0.0f},
        Reading{U'.', "1e-500", 0.0f}, Reading{U'.', "1e-4999", 0.0f}, Reading{U',', "1,5", 1.5f}));

// Spaces around a number are accepted, but not a tab, nor a space after the sign. 1e4933 is above
// the largest x87 extended value, about 1.19e4932, and gives BadNumber, whereas 1e500 in the
// overflow tests raises.
INSTANTIATE_TEST_SUITE_P(
    NotNumbers, StrToNumReads,
    ::testing::Values(Reading{U'.', "", BadNumber}, Reading{U'.', "   ", BadNumber},
                      Reading{U'.', "+", BadNumber}, Reading{U'.', "-", BadNumber},
                      Reading{U'.', "- 5", BadNumber}, Reading{U'.', "--1", BadNumber},
                      Reading{U'.', "e5", BadNumber}, Reading{U'.', "abc", BadNumber},
                      Reading{U'.', "1.5x", BadNumber}, Reading{U'.', "1.2.3", BadNumber},
                      Reading{U'.', "1 000", BadNumber}, Reading{U'.', "1,5", BadNumber},
                      Reading{U'.', "\t1", BadNumber}, Reading{U'.', "1e4933", BadNumber},
                      Reading{U'.', "1e4999", BadNumber}, Reading{U'.', "1e5000", BadNumber},
                      Reading{U'.', "1e50000", BadNumber}, Reading{U'.', "1e-5000", BadNumber},
                      Reading{U',', "1.5", BadNumber}));

class StrToNumOverflows : public ::testing::TestWithParam<std::string> {};

TEST_P(StrToNumOverflows, AboveTheSingleRangeRaisesEOverflow) {
  EXPECT_THROW(StrToNum(GetParam()), EOverflow);
}

// 3.4028236e38 is already past the point where rounding could still fall back to the largest
// single. The exponent may have a leading zero: "1e0500" behaves as "1e500".
INSTANTIATE_TEST_SUITE_P(TooLargeForASingle, StrToNumOverflows,
                         ::testing::Values("3.4028236e38", "-3.4028236e38", "3.5e38", "1e39",
                                           "1e500", "1e0500"));

}  // namespace
}  // namespace qg58
