#include <emscripten.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <ostream>
#include <string>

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
// The one character that Intl's number format gives between 1 and 5 of 1.5 for the language, as
// a code point; 0 where it gives no such one character.
EM_JS(int, IntlDecimalSeparator, (const char* language), {
  const decimal = new Intl.NumberFormat(UTF8ToString(language)).formatToParts(1.5).find(
      function(part) { return part.type === "decimal"; });
  const text = decimal ? decimal.value : "";
  return text.length > 0 && String.fromCodePoint(text.codePointAt(0)) === text ? text.codePointAt(0) : 0;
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

// The separator that a page's language gives without Intl (a language with one in every region,
// or one of a few tags) is the one Intl gives; the other tags of those languages (a region of
// another separator, a script, an extension) give Intl's own.
class SameAsIntlTest : public BrowserSeparatorTest,
                       public ::testing::WithParamInterface<const char*> {};

TEST_P(SameAsIntlTest, TakesTheSeparatorThatIntlGivesForTheLanguage) {
  const int intl = IntlDecimalSeparator(GetParam());
  ASSERT_NE(intl, 0) << "Intl gives no one character for " << GetParam();
  for (const char32_t before : {U'.', U','}) {
    SetDecimalSeparator(before);
    SetPageLanguage(GetParam());
    ReadDecimalSeparator();
    EXPECT_EQ(static_cast<std::uint32_t>(DecimalSeparator()), static_cast<std::uint32_t>(intl))
        << GetParam();
  }
}

INSTANTIATE_TEST_SUITE_P(Tags, SameAsIntlTest,
                         ::testing::Values("en", "en-US", "EN-us", "en-GB", "en-AU", "en-CA",
                                           "en-IN", "en-ZA", "en-DE", "en-150", "de", "de-DE",
                                           "de-AT", "de-CH", "de-LI", "es", "es-ES", "es-MX",
                                           "es-US", "es-419", "es-AR", "it", "it-IT", "it-CH", "fr",
                                           "fr-FR", "fr-CA", "fr-CH", "he", "he-IL", "ja", "ja-JP",
                                           "ko", "ko-KR", "th", "th-TH", "zh", "zh-CN", "zh-TW",
                                           "zh-Hant-TW", "cs", "da", "el", "fi", "hu", "id", "nb",
                                           "nl", "nl-BE", "pl", "pt", "pt-BR", "pt-PT", "ro", "ru",
                                           "ru-UA", "sv", "sv-FI", "tr", "uk", "vi", "ru-u-nu-arab",
                                           "ar", "ar-EG", "ar-MA", "fa", "th-TH-u-nu-thai"),
                         [](const ::testing::TestParamInfo<const char*>& row) {
                           std::string name;
                           for (const char* c = row.param; *c; ++c)
                             name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           return name + "_" + std::to_string(row.index);
                         });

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
