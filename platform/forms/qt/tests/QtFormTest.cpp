// A window as a Qt widget.
#include <gtest/gtest.h>

#include <QWindow>

#include "platform/forms/qt/QtWidgets.h"
#include "tests/driver/Driver.h"
#include "tests/forms/Rect.h"
#include "tests/forms/SampleForm.h"

namespace qg58::testing {
namespace {

// The offscreen platform frames its windows with margins of its own, not the design frame's.
TEST(AShownWindowsWidget, IsTheClientAreaAndItsFrameAddsTheMarginsWithTheCornerAtThePlace) {
  TSampleF form;
  form.Show();
  ASSERT_TRUE(driver::WaitExposed(form));
  const QWidget& widget = qt::WidgetOf(form);
  ASSERT_TRUE(driver::WaitUntil([&] { return !widget.windowHandle()->frameMargins().isNull(); }));
  const QMargins frame = widget.windowHandle()->frameMargins();
  EXPECT_EQ(widget.size(), QSize(392, 273));
  EXPECT_TRUE(driver::WaitUntil([&] {
    return PlaceOf(form) == (TBounds{120, 90, 392 + frame.left() + frame.right(),
                                     273 + frame.top() + frame.bottom()});
  })) << ::testing::PrintToString(PlaceOf(form));
}

}  // namespace
}  // namespace qg58::testing
