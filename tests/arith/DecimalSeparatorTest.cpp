#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/arith/TextToFloat.h"
#include "tests/EnvironmentGuard.h"

// glibc's newlocale leaks its copy of LOCPATH at every call when that variable is set, as these
// tests set it; the leak checker of sanitized builds ignores that one allocation site.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:argz_add_sep\n";
}

namespace qg58 {
namespace {

using testing::EnvironmentGuard;

// Reads the locales the build compiled (tests/arith/CMakeLists.txt) from their folder (LOCPATH):
// German, and one whose decimal point is the two bytes of U+066B in UTF-8.
class ReadDecimalSeparatorTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    for (const char* name : {"de_DE.UTF-8", "xx_SEP.UTF-8"}) {
      if (!std::filesystem::exists(folder_ / name / "LC_NUMERIC")) missing_ = true;
    }
  }
  void SetUp() override {
    if (missing_) GTEST_SKIP() << "the build could not compile the test locales in " << folder_;
  }
  void TearDown() override { SetDecimalSeparator(U'.'); }

  char32_t SeparatorIn(const std::string& locale) {
    EnvironmentGuard path("LOCPATH", folder_.string());
    EnvironmentGuard all("LC_ALL", locale);
    ReadDecimalSeparator();
    return DecimalSeparator();
  }

  static inline const std::filesystem::path folder_{QG58_TEST_LOCALES};
  static inline bool missing_ = false;
};

TEST_F(ReadDecimalSeparatorTest, TakesTheCommaOfAGermanLocale) {
  EXPECT_EQ(SeparatorIn("de_DE.UTF-8"), U',');
  EXPECT_EQ(TextToFloat("1,5"), 1.5L);
}

TEST_F(ReadDecimalSeparatorTest, TakesAMultiByteSeparatorAsOneCharacter) {
  EXPECT_EQ(SeparatorIn("xx_SEP.UTF-8"), U'\u066B');
  EXPECT_EQ(TextToFloat("1\xD9\xAB"
                        "5"),
            1.5L);
}

TEST_F(ReadDecimalSeparatorTest, TakesTheFullStopOfTheCLocale) {
  SetDecimalSeparator(U',');
  EXPECT_EQ(SeparatorIn("C"), U'.');
}

TEST_F(ReadDecimalSeparatorTest, FallsBackToTheFullStopWhenTheLocaleIsMissing) {
  SetDecimalSeparator(U',');
  EXPECT_EQ(SeparatorIn("xx_XX.UTF-8"), U'.');
}

}  // namespace
}  // namespace qg58
