// A window as a Qt widget.
#include <gtest/gtest.h>

#include "platform/forms/qt/QtWidgets.h"
#include "tests/driver/Driver.h"
#include "tests/forms/Rect.h"
#include "tests/forms/SampleForm.h"

namespace qg58::testing {
namespace {

TEST(AShownWindowsWidget, IsTheClientAreaInsideTheOuterSize) {
  TSampleF form;
  form.Show();
  ASSERT_TRUE(driver::WaitExposed(form));
  ASSERT_TRUE(driver::WaitUntil([&] { return PlaceOf(form) == (Rect{120, 90, 400, 300}); }));
  // 400 is the outer width, frame included. The widget's own geometry leaves the frame out, so it
  // has to be narrower.
  EXPECT_LT(qt::WidgetOf(form).geometry().width(), 400);
}

}  // namespace
}  // namespace qg58::testing
