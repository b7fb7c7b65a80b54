// The rule by which both windows are laid out on every system: the client area the layout was
// drawn for and every control scaled in one ratio, the font's text height over the description's,
// and taken to the display's resolution where the system scales; every control then stands whole
// in the client area, the picture too once FormCreate has set it back to 300 x 200.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <tuple>

#include "platform/forms/FormDescription.h"
#include "tests/RowName.h"
#include "tests/app/WindowsFixture.h"
#include "tests/forms/Rect.h"

namespace qg58::testing {
namespace {

// One of the two windows under test: className is the key for FindFormDescription, and sentence
// becomes part of the test's name.
struct WindowRow {
  const char* sentence;
  const char* className;
};

// GoogleTest finds this overload by the argument's type; without it a failing case would print the
// row as raw bytes.
void PrintTo(const WindowRow& row, std::ostream* os) {
  *os << row.sentence;
}

const WindowRow MainWindowRow{"the main window", "TQG58f1"};
const WindowRow ErrorWindowRow{"the error window", "TQG58ErrMsgF"};

// Right and bottom edges are exclusive, so rectangles that merely touch do not overlap: with lefts
// 0 and 10 and both widths 10, the test 10 < 0 + 10 fails.
bool Overlap(const TBounds& a, const TBounds& b) {
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
         b.top < a.top + a.height;
}

// A length as the exact ratio gives it: each rounding, of the text height's ratio and of the
// resolution's, moves it by at most half a pixel of its own.
void ExpectNear(int shown, int described, double textRatio, double resolutionRatio,
                const std::string& what) {
  // The first rounding happens before the resolution is applied and is magnified by it. A top of
  // 16 at text height 20 over 13 and ratio 2 goes 24.6, 25, 50, while the exact value is 49.2: off
  // by 0.8, within the allowed 1.5.
  const double exact = described * textRatio * resolutionRatio;
  EXPECT_LE(std::abs(shown - exact), 0.5 * resolutionRatio + 0.5)
      << what << ": " << shown << " where the ratio gives " << exact;
}

// Text height and resolution are plain numbers handed to LayoutAt, so the cases do not depend on
// the font or display of the machine that runs them.
class TheLayout
    : public ::testing::TestWithParam<std::tuple<WindowRow, int /*text height*/, int /*ppi*/>> {
 protected:
  const TFormDescription& Description() const {
    return FindFormDescription(std::get<0>(GetParam()).className);
  }
  int TextHeight() const { return std::get<1>(GetParam()); }
  int PixelsPerInch() const { return std::get<2>(GetParam()); }
};

TEST_P(TheLayout, ScalesClientAreaAndControlsInOneRatioAndKeepsEveryControlWholeInside) {
  const TFormDescription& description = Description();
  const TWindowLayout layout = LayoutAt(description, TextHeight(), PixelsPerInch());
  // The cast keeps the fraction: as integers, 14 / 13 would be 1 and the expected sizes would not
  // grow.
  const double textRatio = static_cast<double>(TextHeight()) / description.TextHeight;
  const double resolutionRatio = PixelsPerInch() / 96.0;

  ExpectNear(layout.ClientWidth, DesignClientWidth(description), textRatio, resolutionRatio,
             "the client area's width");
  ExpectNear(layout.ClientHeight, DesignClientHeight(description), textRatio, resolutionRatio,
             "the client area's height");

  // The loops below pair a control with its description by index alone, so a difference in count
  // has to end the test here.
  ASSERT_EQ(layout.Controls.size(), description.Controls.size());
  for (std::size_t i = 0; i < layout.Controls.size(); ++i) {
    const TControlDescription& described = description.Controls[i];
    TBounds shown = layout.Controls[i];
    const std::string name(described.Name);
    ExpectNear(shown.left, described.Left, textRatio, resolutionRatio, name + "'s left");
    ExpectNear(shown.top, described.Top, textRatio, resolutionRatio, name + "'s top");
    ExpectNear(shown.width, described.Width, textRatio, resolutionRatio, name + "'s width");
    ExpectNear(shown.height, described.Height, textRatio, resolutionRatio, name + "'s height");
    // The picture's size follows the resolution but not the text height, so it is replaced before
    // the check that it stands inside. This comes after the ratio checks, which need the layout's
    // own size, and changes a copy, so the overlap loop below still sees the layout's rectangle.
    if (described.Name == "Image1") {
      shown.width = ToDisplayPixels(SurfaceWidth, PixelsPerInch());
      shown.height = ToDisplayPixels(SurfaceHeight, PixelsPerInch());
    }
    EXPECT_TRUE(shown.left >= 0 && shown.top >= 0 &&
                shown.left + shown.width <= layout.ClientWidth &&
                shown.top + shown.height <= layout.ClientHeight)
        << name << " at " << ::testing::PrintToString(shown) << " in a client area of "
        << layout.ClientWidth << " x " << layout.ClientHeight;
  }

  for (std::size_t i = 0; i < layout.Controls.size(); ++i) {
    // Starting at i + 1 takes each pair once and never compares a control with itself.
    for (std::size_t j = i + 1; j < layout.Controls.size(); ++j) {
      EXPECT_FALSE(Overlap(layout.Controls[i], layout.Controls[j]))
          << description.Controls[i].Name << " and " << description.Controls[j].Name
          << ", apart in the description, overlap";
    }
  }
}

// RowName reads a `sentence` member, which the tuple lacks, so a local struct supplies it. That
// struct holds just a pointer: the string must live until RowName returns. All three parameters go
// into the sentence because GoogleTest needs a different name for each case, such as one ending in
// 12_pixels_and_96_pixels_per_inch.
std::string RowOf(const ::testing::TestParamInfo<TheLayout::ParamType>& info) {
  const auto& [window, textHeight, pixelsPerInch] = info.param;
  const std::string sentence = std::string(window.sentence) + " at a text height of " +
                               std::to_string(textHeight) + " pixels and " +
                               std::to_string(pixelsPerInch) + " pixels per inch";
  struct {
    const char* sentence;
  } row{sentence.c_str()};
  return RowName(::testing::TestParamInfo<decltype(row)>(row, info.index));
}

// Range leaves out its end, so the text heights are 12 to 20: 2 windows x 9 heights x 5
// resolutions make 90 cases.
INSTANTIATE_TEST_SUITE_P(TextHeightsAndResolutions, TheLayout,
                         ::testing::Combine(::testing::Values(MainWindowRow, ErrorWindowRow),
                                            ::testing::Range(12, 21),
                                            ::testing::Values(96, 120, 144, 168, 192)),
                         RowOf);

// A few layouts in full, worked out by hand from the description's numbers.
struct KnownLayout {
  // The client area and rect are the expected results in display pixels, after both ratios;
  // control is the name by which the test finds the one control it checks.
  const char* sentence;
  WindowRow window;
  int textHeight;
  int pixelsPerInch;
  int clientWidth;
  int clientHeight;
  const char* control;
  TBounds rect;
};

class AKnownLayout : public ::testing::TestWithParam<KnownLayout> {};

TEST_P(AKnownLayout, HasItsClientAreaAndControl) {
  const KnownLayout& row = GetParam();
  const TFormDescription& description = FindFormDescription(row.window.className);
  const TWindowLayout layout = LayoutAt(description, row.textHeight, row.pixelsPerInch);
  EXPECT_EQ(layout.ClientWidth, row.clientWidth);
  EXPECT_EQ(layout.ClientHeight, row.clientHeight);
  const auto control = std::find_if(
      description.Controls.begin(), description.Controls.end(),
      [&](const TControlDescription& described) { return described.Name == row.control; });
  // The position found here also indexes layout.Controls, so a misspelt name must stop the test
  // before the subtraction below.
  ASSERT_NE(control, description.Controls.end()) << row.control;
  EXPECT_EQ(layout.Controls[static_cast<std::size_t>(control - description.Controls.begin())],
            row.rect);
}

// Each length is rounded after the text ratio and again after the resolution. In 14 pixel text
// buDoIt's left goes 264 x 14 / 13 = 284.3 to 284 and its width 80.8 to 81. At 150 percent halves
// go up: 77 x 1.5 = 115.5 gives 116. At 200 percent in 20 pixel text, Memo1's top of 16 becomes 25
// and then 50, where a single rounding would give 49.
INSTANTIATE_TEST_SUITE_P(
    ByHand, AKnownLayout,
    ::testing::Values(KnownLayout{"the main window as drawn", MainWindowRow, 13, 96, 470, 285,
                                  "buDoIt", TBounds{264, 256, 75, 25}},
                      KnownLayout{"the error window as drawn", ErrorWindowRow, 13, 96, 347, 168,
                                  "Memo1", TBounds{52, 16, 245, 73}},
                      KnownLayout{"the main window in 14 pixel text", MainWindowRow, 14, 96, 506,
                                  307, "buDoIt", TBounds{284, 276, 81, 27}},
                      KnownLayout{"Quit in 14 pixel text", MainWindowRow, 14, 96, 506, 307,
                                  "buQuit", TBounds{396, 276, 83, 23}},
                      KnownLayout{"the main window at 150 percent", MainWindowRow, 13, 144, 705,
                                  428, "buQuit", TBounds{552, 384, 116, 32}},
                      KnownLayout{"the error window at 200 percent in 20 pixel text",
                                  ErrorWindowRow, 20, 192, 1068, 516, "Memo1",
                                  TBounds{160, 50, 754, 224}}),
    RowName<KnownLayout>);

}  // namespace
}  // namespace qg58::testing
