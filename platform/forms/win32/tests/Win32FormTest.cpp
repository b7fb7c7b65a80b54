// A window as a Win32 top-level window.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/forms/win32/tests/Win32Helpers.h"
#include "tests/driver/Driver.h"
#include "tests/forms/Rect.h"
#include "tests/forms/SampleForm.h"

namespace qg58::testing {
namespace {

TEST(AShownWindow, HasItsOuterRectangleAndTheClientAreaItsFrameLeaves) {
  TSampleF form;
  form.Show();
  ASSERT_TRUE(driver::WaitExposed(form));
  HWND window = win32::WindowOf(form);
  RECT outer{};
  GetWindowRect(window, &outer);
  EXPECT_EQ((TBounds{outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top}),
            (TBounds{120, 90, 400, 300}));
  RECT client{};
  GetClientRect(window, &client);
  RECT framed = client;
  AdjustWindowRectEx(&framed, static_cast<DWORD>(Style(window)), FALSE,
                     static_cast<DWORD>(ExtendedStyle(window)));
  EXPECT_EQ(framed.right - framed.left, 400);
  EXPECT_EQ(framed.bottom - framed.top, 300);
  EXPECT_LT(client.right, 400);
}

// What the system makes of a point of the window, as it does for the pointer of a user.
LRESULT HitAt(HWND window, int x, int y) {
  return SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(x, y));
}

// The parts a line of points crosses, each once, in their order; the seams between them, which
// belong to none, left out.
std::vector<LRESULT> PartsAlong(HWND window, POINT from, POINT step, int count) {
  std::vector<LRESULT> parts;
  for (int i = 0; i < count; ++i) {
    const LRESULT part = HitAt(window, from.x + i * step.x, from.y + i * step.y);
    if (part != HTNOWHERE && (parts.empty() || parts.back() != part)) parts.push_back(part);
  }
  return parts;
}

// The frame the user meets: a title bar with, from its right, the close, maximise and minimise
// boxes and, on the left, the system menu; edges that resize the window; no menu bar.
TEST(AWindow, HasTheDefaultFrameWithTitleBarBoxesSystemMenuAndResizingEdges) {
  TSampleF form;
  form.Show();
  ASSERT_TRUE(driver::WaitExposed(form));
  HWND window = win32::WindowOf(form);
  RECT outer{};
  GetWindowRect(window, &outer);
  POINT clientCorner{0, 0};
  ClientToScreen(window, &clientCorner);
  const int titleRow = (outer.top + clientCorner.y) / 2;
  const std::vector<LRESULT> title =
      PartsAlong(window, {outer.right - 2, titleRow}, {-1, 0}, outer.right - outer.left - 4);
  const std::vector<LRESULT> boxes{HTCLOSE, HTMAXBUTTON, HTMINBUTTON, HTCAPTION, HTSYSMENU};
  std::vector<LRESULT> seen;
  for (LRESULT part : title) {
    if (std::find(boxes.begin(), boxes.end(), part) != boxes.end()) seen.push_back(part);
  }
  EXPECT_EQ(seen, boxes);
  const int middle = (outer.left + outer.right) / 2;
  const std::vector<LRESULT> down =
      PartsAlong(window, {middle, outer.top}, {0, 1}, clientCorner.y - outer.top + 2);
  EXPECT_EQ(down, (std::vector<LRESULT>{HTTOP, HTCAPTION, HTCLIENT}));
  EXPECT_EQ(HitAt(window, outer.left, (outer.top + outer.bottom) / 2), HTLEFT);
  EXPECT_EQ(HitAt(window, outer.right - 1, outer.bottom - 1), HTBOTTOMRIGHT);
}

}  // namespace
}  // namespace qg58::testing
