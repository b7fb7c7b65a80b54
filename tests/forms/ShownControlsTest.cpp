// The controls as the screen shows them, where the driver reads a control's pixels from the
// screen: on the desktop systems, not in a page, whose driver reads those of a canvas alone, nor in
// memory, which draws no frames.
#include <gtest/gtest.h>

#include <cstddef>

#include "tests/driver/Driver.h"
#include "tests/forms/ShownSample.h"

namespace qg58::testing {
namespace {

// A frame sets the box off from the window: the middle of each of its edges shows another colour
// than the box's background inside.
TEST_F(ShownSample, AnEntryBoxShowsAFrameAroundItsText) {
  const driver::Picture shown = driver::Shown(*form_.eOther);
  ASSERT_GT(shown.width, 10);
  ASSERT_GT(shown.height, 10);
  ASSERT_EQ(shown.pixels.size(), static_cast<std::size_t>(shown.width * shown.height));
  const TColor inside = shown.At(shown.width - 5, shown.height / 2);
  EXPECT_NE(shown.At(shown.width / 2, 0), inside) << "no frame at the top";
  EXPECT_NE(shown.At(shown.width / 2, shown.height - 1), inside) << "no frame at the bottom";
  EXPECT_NE(shown.At(0, shown.height / 2), inside) << "no frame at the left";
  EXPECT_NE(shown.At(shown.width - 1, shown.height / 2), inside) << "no frame at the right";
}

}  // namespace
}  // namespace qg58::testing
