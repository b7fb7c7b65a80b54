// The regional settings as the page has them: its language, which the browser tells of changing.
#include <gtest/gtest.h>

#include <emscripten.h>

#include "platform/arith/TextToFloat.h"
#include "tests/driver/Driver.h"

namespace qg58::testing {
namespace {

// The page's language as the browser gives it, `language` from now on where there is one and the
// browser's own again where there is none; `told` fires the browser's event for the change.
// clang-format splits JavaScript's === into == =, so the script keeps its own layout.
// clang-format off
EM_JS(void, SetPageLanguage, (const char* language, bool told), {
  if (language) {
    Object.defineProperty(navigator, "language", {value: UTF8ToString(language), configurable: true});
  } else {
    delete navigator.language;
  }
  if (told) dispatchEvent(new Event("languagechange"));
});
// clang-format on

TEST(AChangeOfThePagesLanguage, IsReadWhenTheBrowserTellsOfIt) {
  const char32_t separator = DecimalSeparator();
  if (separator == U',') GTEST_SKIP() << "the browser's own language has the comma already";
  SetPageLanguage("de", false);
  driver::ProcessEvents(100);
  EXPECT_EQ(DecimalSeparator(), separator) << "the language was read before the browser told";
  SetPageLanguage("de", true);
  EXPECT_TRUE(driver::WaitUntil([] { return DecimalSeparator() == U','; }));
  SetPageLanguage(nullptr, true);
  EXPECT_TRUE(driver::WaitUntil([&] { return DecimalSeparator() == separator; }));
}

}  // namespace
}  // namespace qg58::testing
