#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/arith/TextToFloat.h"

// glibc's newlocale leaks its copy of LOCPATH at every call when that variable is set, as these
// tests set it; the leak checker of sanitized builds ignores that one allocation site.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:argz_add_sep\n";
}

namespace qg58 {
namespace {

// Sets an environment variable for one test and restores its earlier state afterwards.
class EnvironmentGuard {
 public:
  EnvironmentGuard(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~EnvironmentGuard() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  EnvironmentGuard(const EnvironmentGuard&) = delete;
  EnvironmentGuard& operator=(const EnvironmentGuard&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// Compiles the locales the tests need into a folder of their own (LOCPATH), since the system
// may have none but C installed: German, and one whose decimal point is the Arabic decimal
// separator U+066B, two bytes in UTF-8 (no stock locale has a separator beyond ASCII).
class ReadDecimalSeparatorTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ =
        std::filesystem::path(::testing::TempDir()) / ("qg58-locales-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder_);
    const std::filesystem::path arabicSource = folder_ / "xx_SEP.source";
    std::ofstream(arabicSource) << "LC_CTYPE\ncopy \"en_US\"\nEND LC_CTYPE\n"
                                   "LC_NUMERIC\ndecimal_point \"<U066B>\"\nthousands_sep \"\"\n"
                                   "grouping -1\nEND LC_NUMERIC\n";
    Compile("de_DE", "de_DE.UTF-8");
    Compile(arabicSource.string(), "xx_SEP.UTF-8");
  }
  // localedef -c writes the categories it has even where it warns of missing ones.
  static void Compile(const std::string& source, const std::string& name) {
    const std::filesystem::path target = folder_ / name;
    const std::string command =
        "localedef -c -i '" + source + "' -f UTF-8 '" + target.string() + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) == -1 || !std::filesystem::exists(target / "LC_NUMERIC")) {
      missing_ = true;
    }
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(folder_); }
  void SetUp() override {
    if (missing_) GTEST_SKIP() << "localedef could not build the test locales";
  }
  void TearDown() override { SetDecimalSeparator(U'.'); }

  char32_t SeparatorIn(const std::string& locale) {
    EnvironmentGuard path("LOCPATH", folder_.string());
    EnvironmentGuard all("LC_ALL", locale);
    ReadDecimalSeparator();
    return DecimalSeparator();
  }

  static inline std::filesystem::path folder_;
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
