#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <iterator>
#include <ostream>
#include <string>

#include "platform/arith/TextToFloat.h"

namespace qg58 {
namespace {

// The user's decimal separator as the Region settings store it, and what the conversion takes
// from it; `entry` is a number written with it (UTF-8).
struct UserSeparator {
  const char* name;
  const wchar_t* setting;
  char32_t separator;
  const char* entry;
};

void PrintTo(const UserSeparator& row, std::ostream* out) {
  *out << row.name;
}

// Sets the user's separator for one test, as the Region settings do, and puts the earlier one
// back afterwards.
class ReadUserSeparatorTest : public ::testing::TestWithParam<UserSeparator> {
 protected:
  void SetUp() override {
    const int length = GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, earlier_,
                                      static_cast<int>(std::size(earlier_)));
    ASSERT_NE(length, 0) << "error " << GetLastError();
    ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, GetParam().setting))
        << "error " << GetLastError();
  }
  void TearDown() override {
    SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, earlier_);
    SetDecimalSeparator(U'.');
  }

 private:
  wchar_t earlier_[8] = {};
};

TEST_P(ReadUserSeparatorTest, TakesOneCharacterOrTheFullStop) {
  const UserSeparator& row = GetParam();
  SetDecimalSeparator(row.separator == U'.' ? U',' : U'.');
  ReadDecimalSeparator();
  EXPECT_EQ(static_cast<std::uint32_t>(DecimalSeparator()),
            static_cast<std::uint32_t>(row.separator));
  EXPECT_EQ(TextToFloat(row.entry), 1.5L);
}

INSTANTIATE_TEST_SUITE_P(
    RegionSettings, ReadUserSeparatorTest,
    ::testing::Values(UserSeparator{"TheComma", L",", U',', "1,5"},
                      UserSeparator{"TheFullStop", L".", U'.', "1.5"},
                      UserSeparator{"TheArabicDecimalSeparatorOfOneUnit", L"\u066B", U'\u066B',
                                    "1\xD9\xAB"
                                    "5"},
                      UserSeparator{"ACharacterOfTwoUnitsAsOneCharacter", L"\U0001D7D8",
                                    U'\U0001D7D8',
                                    "1\xF0\x9D\x9F\x98"
                                    "5"},
                      UserSeparator{"TheFullStopForTwoCharacters", L",,", U'.', "1.5"},
                      UserSeparator{"TheFullStopForALoneSurrogate", L"\xD835", U'.', "1.5"}),
    [](const ::testing::TestParamInfo<UserSeparator>& row) { return row.param.name; });

}  // namespace
}  // namespace qg58
