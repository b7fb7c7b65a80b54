// A window as a Win32 top-level window.
#include <gtest/gtest.h>

#include "tests/driver/Driver.h"
#include "tests/forms/Rect.h"
#include "tests/forms/SampleForm.h"
#include "tests/forms/win32/Win32Helpers.h"

namespace qg58::testing {
namespace {

TEST(AShownWindow, HasItsOuterRectangleAndTheClientAreaItsFrameLeaves) {
  TSampleF form;
  form.Show();
  ASSERT_TRUE(driver::WaitExposed(form));
  HWND window = win32::WindowOf(form);
  RECT outer{};
  GetWindowRect(window, &outer);
  EXPECT_EQ((Rect{outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top}),
            (Rect{120, 90, 400, 300}));
  RECT client{};
  GetClientRect(window, &client);
  // AdjustWindowRectEx grows a client rectangle by the frame that the styles call for, so growing
  // the real client area must give back the outer 400 x 300. FALSE says that there is no menu bar
  // to add.
  RECT framed = client;
  AdjustWindowRectEx(&framed, static_cast<DWORD>(Style(window)), FALSE,
                     static_cast<DWORD>(ExtendedStyle(window)));
  EXPECT_EQ(framed.right - framed.left, 400);
  EXPECT_EQ(framed.bottom - framed.top, 300);
  // A window with no frame would pass the two checks above, so the client area must also be
  // narrower than the window.
  EXPECT_LT(client.right, 400);
}

TEST(AWindow, HasTheDefaultFrameTitleBarSystemMenuAndBoxes) {
  TSampleF form;
  HWND window = win32::WindowOf(form);
  const LONG_PTR style = Style(window);
  // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME together; a plain truth test would pass with
  // just one of them.
  EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
  EXPECT_TRUE(style & WS_THICKFRAME);
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_TRUE(style & WS_MINIMIZEBOX);
  EXPECT_TRUE(style & WS_MAXIMIZEBOX);
  EXPECT_FALSE(style & WS_VISIBLE);
  EXPECT_EQ(GetMenu(window), nullptr);
}

}  // namespace
}  // namespace qg58::testing
