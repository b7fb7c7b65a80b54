// The default error report as the system's message box, and the settings as Win32 announces them.
#include <gtest/gtest.h>

#include <vector>

#include "platform/arith/TextToFloat.h"
#include "platform/forms/ErrorReport.h"
#include "platform/forms/win32/tests/Win32Helpers.h"
#include "tests/driver/Driver.h"
#include "tests/forms/ShownSample.h"

namespace qg58::testing {
namespace {

TEST_F(ShownSample, TheReportBelongsToTheActiveWindowAndHasNoMinimiseOrMaximiseBox) {
  form_.whenFirstClicked_ = [] { throw EOverflow(); };
  HWND owner = nullptr;
  LONG_PTR style = 0;
  driver::ReportWatcher watcher;
  watcher.WhileUp([&](const driver::Report&) {
    HWND box = MessageBoxUp();
    ASSERT_TRUE(box);
    owner = GetWindow(box, GW_OWNER);
    style = Style(box);
  });
  driver::Click(*form_.buFirst);
  ASSERT_EQ(watcher.Reports().size(), 1u);
  EXPECT_EQ(owner, win32::WindowOf(form_));
  EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_FALSE(style & WS_MINIMIZEBOX);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
}

// The system tells every top-level window of a change of its settings: the decimal separator is
// read again once for it, not once for each window. Told to this program's windows alone, as the
// broadcast reaches them: a broadcast would reach the windows of every test program running
// beside this one in the shared Wine prefix, and reset the separators their tests set.
TEST_F(ShownSample, AChangeOfTheInternationalSettingsReadsTheDecimalSeparatorOnce) {
  TSampleF other;
  other.Show();
  const char32_t separator = DecimalSeparator();
  std::vector<HWND> windows;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM data) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&windows));
  std::vector<char32_t> read;
  for (HWND window : windows) {
    SetDecimalSeparator(U'#');
    SendMessageW(window, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
    if (DecimalSeparator() != U'#') read.push_back(DecimalSeparator());
  }
  SetDecimalSeparator(separator);
  EXPECT_EQ(read, std::vector<char32_t>{separator});
}

}  // namespace
}  // namespace qg58::testing
