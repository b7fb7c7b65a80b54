// The settings as Qt has them.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QCoreApplication>
#include <QEvent>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/arith/TextToFloat.h"
#include "tests/EnvironmentGuard.h"
#include "tests/driver/Driver.h"

// glibc's newlocale leaks its copy of LOCPATH at every call when that variable is set, as the
// test of the locale sets it; the leak checker of sanitized builds ignores that one allocation
// site.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:argz_add_sep\n";
}

namespace qg58::testing {
namespace {

bool Reads(const char* text, Extended expected) {
  Extended value;
  return TryTextToFloat(text, value) && value == expected;
}

// The system tells the application of a new locale with an event posted to it, as the platform
// does; the entries are read with the new locale's separator from then on.
TEST(AChangeOfTheSystemsLocale, IsReadWhenTheApplicationIsToldOfIt) {
  const std::filesystem::path folder{QG58_TEST_LOCALES};
  if (!std::filesystem::exists(folder / "de_DE.UTF-8" / "LC_NUMERIC"))
    GTEST_SKIP() << "the build could not compile the test locales in " << folder;
  if (DecimalSeparator() == U',') GTEST_SKIP() << "the test's own locale has the comma already";
  const auto told = [] {
    QCoreApplication::postEvent(QCoreApplication::instance(), new QEvent(QEvent::LocaleChange));
  };
  {
    EnvironmentGuard path("LOCPATH", folder.string());
    EnvironmentGuard all("LC_ALL", "de_DE.UTF-8");
    EXPECT_FALSE(Reads("1,5", 1.5L)) << "the comma was read before the application was told";
    told();
    EXPECT_TRUE(driver::WaitUntil([] { return Reads("1,5", 1.5L); }));
  }
  told();
  EXPECT_TRUE(driver::WaitUntil([] { return Reads("1.5", 1.5L); }));
}

}  // namespace
}  // namespace qg58::testing
