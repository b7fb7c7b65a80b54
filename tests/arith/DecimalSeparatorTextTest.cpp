/*
 * Runs OneCharacterOrFullStop on UTF-16 texts held in memory, so no system setting is read or
 * changed. Each row passes through one parameterised test, which compares the returned character
 * with the row's own: a text of exactly one character yields it, and the rows with none, several
 * or broken surrogates yield U'.'.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string_view>

#include "platform/arith/SystemDecimalSeparator.h"

namespace qg58 {
namespace {

// A separator as a system gives it in UTF-16, and the one character the conversion takes from it.
struct SeparatorText {
  // Also becomes the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  std::u16string_view text;
  char32_t separator;
};

void PrintTo(const SeparatorText& row, std::ostream* out) {
  *out << row.name;
}

class OneCharacterOrFullStopTest : public ::testing::TestWithParam<SeparatorText> {};

TEST_P(OneCharacterOrFullStopTest, TakesTheOneCharacterOfTheText) {
  const SeparatorText& row = GetParam();
  EXPECT_EQ(static_cast<std::uint32_t>(OneCharacterOrFullStop(row.text)),
            static_cast<std::uint32_t>(row.separator));
}

// 0xD835 then 0xDFD8 encode U+1D7D8; these arrays split, swap or extend that pair. They have no
// terminating zero, so their rows state the length.
constexpr char16_t loneHigh[] = {0xD835};
constexpr char16_t loneLow[] = {0xDFD8};
constexpr char16_t swappedPair[] = {0xDFD8, 0xD835};
constexpr char16_t pairAndComma[] = {0xD835, 0xDFD8, u','};

INSTANTIATE_TEST_SUITE_P(
    SystemTexts, OneCharacterOrFullStopTest,
    ::testing::Values(
        SeparatorText{"TheComma", u",", U','}, SeparatorText{"TheFullStop", u".", U'.'},
        SeparatorText{"TheArabicDecimalSeparatorOfOneUnit", u"\u066B", U'\u066B'},
        SeparatorText{"ACharacterOfTwoUnitsAsOneCharacter", u"\U0001D7D8", U'\U0001D7D8'},
        SeparatorText{"TheFullStopForNoCharacter", u"", U'.'},
        SeparatorText{"TheFullStopForTwoCharacters", u",,", U'.'},
        SeparatorText{"TheFullStopForALoneHighSurrogate", {loneHigh, 1}, U'.'},
        SeparatorText{"TheFullStopForALoneLowSurrogate", {loneLow, 1}, U'.'},
        SeparatorText{"TheFullStopForASurrogatePairInTheWrongOrder", {swappedPair, 2}, U'.'},
        SeparatorText{"TheFullStopForAPairFollowedByAnotherCharacter", {pairAndComma, 3}, U'.'}),
    [](const ::testing::TestParamInfo<SeparatorText>& row) { return row.param.name; });

}  // namespace
}  // namespace qg58
