#include <emscripten.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "platform/arith/TextToFloat.h"

namespace qg58 {
namespace {

// The browser's `navigator`, replaced for one test by one that gives `language`, and put back
// as it was (under node before version 21 there is none).
// clang-format splits JavaScript's === into == =, so the scripts keep their own layout.
// clang-format off
EM_JS(void, SetPageLanguage, (const char* language), {
  if (!Module.qg58SavedNavigator) {
    Module.qg58SavedNavigator = {descriptor: Object.getOwnPropertyDescriptor(globalThis, "navigator")};
  }
  Object.defineProperty(globalThis, "navigator",
                        {value: {language: UTF8ToString(language)}, configurable: true});
});
EM_JS(void, RestoreNavigator, (), {
  const saved = Module.qg58SavedNavigator;
  if (!saved) return;
  delete globalThis.navigator;
  if (saved.descriptor) Object.defineProperty(globalThis, "navigator", saved.descriptor);
  delete Module.qg58SavedNavigator;
});
// Takes the page's `navigator` away, as node before version 21 has none; false where it cannot.
EM_JS(bool, RemoveNavigator, (), {
  if (!Module.qg58SavedNavigator) {
    Module.qg58SavedNavigator = {descriptor: Object.getOwnPropertyDescriptor(globalThis, "navigator")};
  }
  delete globalThis.navigator;
  return typeof navigator === "undefined";
});
// Whether this is node with a German LC_ALL, the first variable its ICU takes its locale from.
EM_JS(bool, NodeLocaleIsGerman, (), {
  return typeof process === "object" && typeof process.env === "object" &&
         /^de/.test(process.env.LC_ALL || "");
});
// clang-format on

// A page's language and the separator that the conversion takes from it; `entry` is a number
// written with it (UTF-8).
struct PageLanguage {
  const char* name;
  const char* language;
  char32_t separator;
  const char* entry;
};

void PrintTo(const PageLanguage& row, std::ostream* out) {
  *out << row.name;
}

class BrowserSeparatorTest : public ::testing::Test {
 protected:
  void TearDown() override {
    RestoreNavigator();
    SetDecimalSeparator(U'.');
  }
};

class PageLanguageTest : public BrowserSeparatorTest,
                         public ::testing::WithParamInterface<PageLanguage> {};

TEST_P(PageLanguageTest, TakesTheSeparatorOfThePagesLanguage) {
  const PageLanguage& row = GetParam();
  SetDecimalSeparator(row.separator == U'.' ? U',' : U'.');
  SetPageLanguage(row.language);
  ReadDecimalSeparator();
  EXPECT_EQ(static_cast<std::uint32_t>(DecimalSeparator()),
            static_cast<std::uint32_t>(row.separator));
  EXPECT_EQ(TextToFloat(row.entry), 1.5L);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, PageLanguageTest,
    ::testing::Values(
        PageLanguage{"GermanWritesTheComma", "de", U',', "1,5"},
        PageLanguage{"AmericanEnglishWritesTheFullStop", "en-US", U'.', "1.5"},
        PageLanguage{"SwissGermanWritesTheFullStop", "de-CH", U'.', "1.5"},
        PageLanguage{"EgyptianArabicWritesTheArabicDecimalSeparator", "ar-EG", U'\u066B',
                     "1\xD9\xAB"
                     "5"},
        PageLanguage{"AnUnknownLanguageFallsBackToTheFullStop", "not a language", U'.', "1.5"}),
    [](const ::testing::TestParamInfo<PageLanguage>& row) { return row.param.name; });

// Under node the language is ICU's default locale, which it takes from the environment; the
// test command runs these tests with LC_ALL set to German.
TEST_F(BrowserSeparatorTest, TakesTheEnvironmentsLanguageWhereThereIsNoPage) {
  if (!NodeLocaleIsGerman()) GTEST_SKIP() << "runs under node with LC_ALL=de_DE.UTF-8";
  ASSERT_TRUE(RemoveNavigator());
  ReadDecimalSeparator();
  EXPECT_EQ(static_cast<std::uint32_t>(DecimalSeparator()), static_cast<std::uint32_t>(U','));
}

}  // namespace
}  // namespace qg58
