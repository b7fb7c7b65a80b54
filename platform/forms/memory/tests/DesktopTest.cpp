// The layout rule on a desktop told its text height and frame: the client area the layout was
// drawn for and every control scaled by the text height over the description's, the outer size
// the client area and the frame, the frame's corner at the description's place.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/forms/memory/MemoryPeers.h"
#include "tests/RowName.h"
#include "tests/forms/Rect.h"
#include "tests/forms/SampleForm.h"

namespace qg58::testing {
namespace {

// One desktop and what the sample form should measure on it. Both client and outer carry the
// corner 120, 90: the frame adds to the size and does not move the place.
struct Told {
  const char* sentence;
  int textHeight;
  memory::Frame frame;
  TBounds client;
  TBounds outer;
  TBounds buFirst;
};

// GoogleTest finds this by its name and prints the sentence for a row instead of its raw bytes.
void PrintTo(const Told& row, std::ostream* os) {
  *os << row.sentence;
}

class ADesktopsTextHeightAndFrame : public ::testing::TestWithParam<Told> {
 protected:
  // Must come before the form is made, since a window takes its text height at construction.
  void SetUp() override {
    desktop_.SetTextHeight(GetParam().textHeight);
    desktop_.SetFrame(GetParam().frame);
  }
  // The desktop is shared by the whole process, so the defaults go back for the tests that follow.
  void TearDown() override {
    desktop_.SetTextHeight(13);
    desktop_.SetFrame({});
  }
  memory::Desktop& desktop_ = memory::Desktop::Get();
};

// Only the text height scales the client area and the control; the frame enters the outer size
// alone.
TEST_P(ADesktopsTextHeightAndFrame, ScaleTheClientAreaAndFrameIt) {
  TSampleF form;
  EXPECT_EQ(PlacedClientOf(form), GetParam().client);
  EXPECT_EQ(PlaceOf(form), GetParam().outer);
  EXPECT_EQ(BoundsOf(*form.buFirst), GetParam().buFirst);
}

// The default frame adds 8 to the width and 27 to the height, as 392 by 273 becomes 400 by 300.
// Lengths scale by the text height over 13: at 20, the width 392 gives 603.08, so 603, and the
// button's left of 200 gives 307.69, so 308. The frame is added after scaling and is not scaled
// itself: 603 and 8 make 611, 420 and 27 make 447.
INSTANTIATE_TEST_SUITE_P(
    Desktops, ADesktopsTextHeightAndFrame,
    ::testing::Values(Told{"the design text in the design frame is the description s outer size",
                           13,
                           {},
                           {120, 90, 392, 273},
                           {120, 90, 400, 300},
                           {200, 20, 75, 25}},
                      Told{"text twice as high doubles the client area in the same frame",
                           26,
                           {},
                           {120, 90, 784, 546},
                           {120, 90, 792, 573},
                           {400, 40, 150, 50}},
                      Told{"text of 20 pixels rounds each length to the nearest pixel",
                           20,
                           {},
                           {120, 90, 603, 420},
                           {120, 90, 611, 447},
                           {308, 31, 115, 38}},
                      Told{"another frame leaves the client area as it is",
                           13,
                           {.left = 1, .top = 30, .right = 2, .bottom = 3},
                           {120, 90, 392, 273},
                           {120, 90, 395, 306},
                           {200, 20, 75, 25}},
                      Told{"no frame makes the outer size the client area",
                           13,
                           {.left = 0, .top = 0, .right = 0, .bottom = 0},
                           {120, 90, 392, 273},
                           {120, 90, 392, 273},
                           {200, 20, 75, 25}}),
    RowName<Told>);

}  // namespace
}  // namespace qg58::testing
