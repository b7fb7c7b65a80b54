/*
 * Drives the main window with keys, clicks and typed text and checks its controls, its focus
 * order, the curves on its picture, the error window and the default report. Expected pixels and
 * messages come from PlotOf and CommandOf, built on the same window, or from DefaultCurvePixels.
 * Curves stay on the picture from one command to the next, so tests that press buDoIt several
 * times compare with the union of the curves so far. Activation, moves and hiding may lag behind
 * the input, hence the waits and calls to Settle.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/arith/TextToFloat.h"
#include "tests/RowName.h"
#include "tests/app/WindowsFixture.h"
#include "tests/driver/Probes.h"
#include "tests/forms/Rect.h"
#include "tests/forms/Settle.h"

namespace qg58::testing {
namespace {

// Both windows as start-up makes them, the main window shown.
class MainWindow : public ::testing::Test {
 protected:
  void SetUp() override { windows_.ShowMain(); }
  TQG58f1& Main() { return windows_.main(); }
  TQG58ErrMsgF& Error() { return windows_.error(); }
  // GoogleTest makes a new fixture object for each test, so every test gets its own
  // WindowsFixture.
  WindowsFixture windows_;
};

// The name is looked up with FindComponent; the text is a button's caption or an entry's content
// and is not compared for the picture.
struct ControlAsDescribed {
  const char* sentence;
  const char* name;
  TBounds bounds;
  const char* text;
};

// MainWindow is a plain test fixture, so the parameter comes in through WithParamInterface beside
// it.
class AControlOfTheMainWindow : public MainWindow,
                                public ::testing::WithParamInterface<ControlAsDescribed> {};

TEST_P(AControlOfTheMainWindow, StandsAsTheDescriptionHasIt) {
  TControl* control = Main().FindComponent(GetParam().name);
  // Stops here when no control has the name, since the next line dereferences the pointer.
  ASSERT_TRUE(control);
  EXPECT_EQ(BoundsOf(*control), GetParam().bounds);
  if (auto* button = dynamic_cast<TButton*>(control)) {
    EXPECT_EQ(button->Caption(), GetParam().text);
  } else if (auto* edit = dynamic_cast<TEdit*>(control)) {
    EXPECT_EQ(edit->Text(), GetParam().text);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Description, AControlOfTheMainWindow,
    ::testing::Values(
        ControlAsDescribed{"the picture at 136 12 300 x 200", "Image1", {136, 12, 300, 200}, ""},
        ControlAsDescribed{"Do It 75 x 25", "buDoIt", {264, 256, 75, 25}, "&Do It"},
        ControlAsDescribed{"Quit 77 x 21", "buQuit", {368, 256, 77, 21}, "&Quit"},
        ControlAsDescribed{"Y high left of the picture s top 10", "eYHi", {32, 16, 65, 21}, "10"},
        ControlAsDescribed{"Y low left of its bottom part 0", "eYLo", {32, 180, 65, 21}, "0"},
        ControlAsDescribed{"X low below its left end 0", "eXlo", {148, 216, 65, 21}, "0"},
        ControlAsDescribed{"X high below its right end 10", "eXHi", {364, 220, 65, 21}, "10"},
        ControlAsDescribed{"A at the bottom left 8", "eA", {16, 248, 57, 21}, "8"},
        ControlAsDescribed{"B beside it 2", "eB", {84, 248, 57, 21}, "2"},
        ControlAsDescribed{"C beside that 1", "eC", {152, 248, 57, 21}, "1"}),
    RowName<ControlAsDescribed>);

// The outer size is the client area and the system's frame, which the backends' tests check.
TEST(TheMainWindow, HasItsCaptionPlaceAndTheClientAreaItWasDrawnForWithEveryControlWholeInIt) {
  WindowsFixture windows;
  // Built without the MainWindow fixture, whose SetUp would already have shown the window before
  // this check.
  EXPECT_FALSE(windows.main().Visible());
  windows.ShowMain();
  TQG58f1& main = windows.main();
  EXPECT_EQ(main.Caption(), "QG58f1");
  // The window system may place the window some time after the show, so its position is polled.
  EXPECT_TRUE(driver::WaitUntil([&] {
    return PlaceOf(main).left == 251 && PlaceOf(main).top == 131;
  })) << ::testing::PrintToString(PlaceOf(main));
  // The sizes below hold for text 13 pixels high; this check tells a different font apart from a
  // wrong layout.
  EXPECT_EQ(driver::TextHeightOf(main), 13);
  EXPECT_EQ(main.ClientWidth(), 470);
  EXPECT_EQ(main.ClientHeight(), 285);
  // The frame differs between systems, so the outer size is merely required not to be smaller than
  // the client area.
  EXPECT_GE(main.Width(), main.ClientWidth());
  EXPECT_GE(main.Height(), main.ClientHeight());
  // Seven entries, two buttons and the picture.
  EXPECT_EQ(main.Controls().size(), 10u);
  for (const auto& control : main.Controls()) {
    const TBounds bounds = BoundsOf(*control);
    EXPECT_TRUE(bounds.left >= 0 && bounds.top >= 0 && bounds.left + bounds.width <= 470 &&
                bounds.top + bounds.height <= 285)
        << control->Name() << " at " << ::testing::PrintToString(bounds);
  }
}

// Firefox's text of 14 pixels: the window grows by the text height's ratio in the same frame, at
// the place it has (the user moved it), and the picture keeps its 300 x 200.
TEST(TheMainWindowInTextOf14Pixels, GrowsToHoldEveryControlWholeInTheSameFrameWhereItIs) {
  WindowsFixture windows;
  windows.ShowMain();
  TQG58f1& main = windows.main();
  driver::Move(main, 300, 200);
  // The move must have arrived before the window is scaled, or the place expected below would not
  // yet be its own.
  ASSERT_TRUE(driver::WaitUntil([&] { return PlaceOf(main).left == 300; }));
  // The frame is measured before scaling; the outer size expected afterwards is the new client
  // area plus this same frame.
  const int frameWidth = main.Width() - main.ClientWidth();
  const int frameHeight = main.Height() - main.ClientHeight();
  main.ScaleTo(14);
  EXPECT_TRUE(driver::WaitUntil([&] {
    return PlaceOf(main) == TBounds{300, 200, 506 + frameWidth, 307 + frameHeight};
  })) << ::testing::PrintToString(PlaceOf(main));
  EXPECT_EQ(main.ClientWidth(), 506);
  EXPECT_EQ(main.ClientHeight(), 307);
  EXPECT_EQ(BoundsOf(*main.buDoIt), (TBounds{284, 276, 81, 27}));
  EXPECT_EQ(BoundsOf(*main.buQuit), (TBounds{396, 276, 83, 23}));
  // The place scales with the text, 136 x 14 / 13 = 146.5 to 146 and 12 to 13, but the size does
  // not, since one curve point is one pixel of the 300 x 200 surface.
  EXPECT_EQ(BoundsOf(*main.Image1), (TBounds{146, 13, 300, 200}));
  for (const auto& control : main.Controls()) {
    const TBounds bounds = BoundsOf(*control);
    EXPECT_TRUE(bounds.left + bounds.width <= 506 && bounds.top + bounds.height <= 307)
        << control->Name() << " at " << ::testing::PrintToString(bounds);
  }
}

TEST(EachEntryBox, IsNamedForAssistiveTechnology) {
  WindowsFixture windows;
  TQG58f1& main = windows.main();
  for (TEdit* box : {main.eYHi, main.eYLo, main.eXlo, main.eXHi, main.eA, main.eB, main.eC}) {
    EXPECT_FALSE(box->AccessibleName().empty()) << box->Name();
    // The hint and the accessible name must be the same text, so a change to one has to be made to
    // the other.
    EXPECT_EQ(box->Hint(), box->AccessibleName());
  }
  EXPECT_EQ(main.eYHi->AccessibleName(), "high value of the Y axis");
  EXPECT_EQ(main.Image1->AccessibleName(), "Curve picture");
}

TEST_F(MainWindow, TheFocusStartsOnDoItAndTabGoesThroughTheDescriptionsOrder) {
  TQG58f1& main = Main();
  EXPECT_EQ(driver::Focused(main), main.buDoIt);
  // The last step leads from eC back to buDoIt, which shows that the order wraps round and that
  // the picture is no stop on the way.
  for (TControl* next :
       std::initializer_list<TControl*>{main.buQuit, main.eYHi, main.eYLo, main.eXlo, main.eXHi,
                                        main.eA, main.eB, main.eC, main.buDoIt}) {
    driver::Key("Tab");
    EXPECT_EQ(driver::Focused(main), next) << "to " << next->Name();
  }
}

// The window is never shown here, so the surface and the ranges must come from its creation; 0 and
// 10 are the numbers in the entries' default texts.
TEST(FormCreate, InstallsAWhiteSurfaceAndSetsUpTheRanges) {
  WindowsFixture windows;
  TQG58f1& main = windows.main();
  ASSERT_TRUE(main.Image1->Bitmap());
  EXPECT_EQ(main.Image1->Bitmap()->Width(), 300);
  EXPECT_EQ(main.Image1->Bitmap()->Height(), 200);
  EXPECT_TRUE(DrawnPixels(*main.Image1->Bitmap()).empty());
  EXPECT_EQ(BoundsOf(*main.Image1), (TBounds{136, 12, 300, 200}));
  EXPECT_EQ(main.Plot().XLo, 0);
  EXPECT_EQ(main.Plot().XHi, 10);
  EXPECT_EQ(main.Plot().YLo, 0);
  EXPECT_EQ(main.Plot().YHi, 10);
}

TEST_F(MainWindow, EnterRightAfterStartUpDrawsTheDefaultCurve) {
  // No control is focused or clicked first: the key reaches buDoIt because the focus starts there.
  driver::Key("Return");
  EXPECT_EQ(DrawnPixels(*Main().Image1->Bitmap()), DefaultCurvePixels());
  EXPECT_FALSE(Error().Visible());
  // The curve advances by 0.0125 of the X range, and 1 / 0.0125 = 80 steps cover it.
  EXPECT_EQ(Main().Image1->AccessibleDescription(),
            "The curves drawn so far: 1 curve with 80 points inside the picture");
}

TEST_F(MainWindow, CurvesAccumulateAndThePictureShowsThemAll) {
  TQG58f1& main = Main();
  Pixels expected = DefaultCurvePixels();
  driver::Click(*main.buDoIt);
  // The same curve again raises the number of curves to 2 but leaves 80 points, as points count
  // once for each pixel.
  driver::Click(*main.buDoIt);
  EXPECT_EQ(main.Image1->AccessibleDescription(),
            "The curves drawn so far: 2 curves with 80 points inside the picture");
  Enter(*main.eA, "4");
  Enter(*main.eB, "6");
  const Pixels second = PlotOf(main).BluePixels();
  // The second curve must bring at least one new pixel, or the comparison after the third command
  // would pass even if nothing had been added. std::includes needs both ranges sorted.
  EXPECT_FALSE(std::includes(expected.begin(), expected.end(), second.begin(), second.end()));
  expected.insert(second.begin(), second.end());
  driver::Focus(*main.buDoIt);
  driver::Key(*main.buDoIt, "Space");
  EXPECT_EQ(DrawnPixels(*main.Image1->Bitmap()), expected);
  // The expected number is the size of the union, so a pixel shared by both curves counts once.
  EXPECT_EQ(main.Image1->AccessibleDescription(), "The curves drawn so far: 3 curves with " +
                                                      std::to_string(expected.size()) +
                                                      " points inside the picture");

  // Compares what the control displays with its bitmap, pixel by pixel, so a curve that was drawn
  // but not repainted would fail here.
  const driver::Picture shown = driver::Shown(*main.Image1);
  const TBitmap& surface = *main.Image1->Bitmap();
  EXPECT_EQ(shown.pixels, std::vector<TColor>(surface.Pixels(), surface.Pixels() + 300 * 200));
}

// Something the user does to an entry box of the main window.
enum class EntryAction { Type, Click, TabInto };

// One action on one entry, and whether the error window is still visible after it.
struct ErrorWindowStays {
  const char* sentence;
  const char* box;
  EntryAction action;
  bool stays;
};

class OnlyChangingOrClickingYHigh : public MainWindow,
                                    public ::testing::WithParamInterface<ErrorWindowStays> {};

TEST_P(OnlyChangingOrClickingYHigh, HidesTheErrorWindow) {
  windows_.ShowError();
  // Showing the error window can take the activation, and the input that follows is meant for the
  // main window.
  ASSERT_TRUE(driver::Activate(Main()));
  TEdit& edit = *static_cast<TEdit*>(Main().FindComponent(GetParam().box));
  switch (GetParam().action) {
    case EntryAction::Type:
      // The entry gets the focus without a click, because a click on eYHi would hide the window by
      // itself and mask the effect of the key.
      driver::Focus(edit);
      driver::Key(edit, "Backspace");
      break;
    case EntryAction::Click:
      driver::Click(edit);
      break;
    case EntryAction::TabInto:
      // Tab from buQuit lands on eYHi, the next control in the focus order, so this action suits a
      // row for that box and no other.
      driver::Focus(*Main().buQuit);
      driver::Key(*Main().buQuit, "Tab");
      EXPECT_TRUE(edit.Focused());
      break;
  }
  // A hide that comes late has to be seen, above all in the rows that expect the window to stay.
  Settle();
  EXPECT_EQ(Error().Visible(), GetParam().stays);
}

// Each of the seven boxes has a row for typing and one for clicking; eYHi has a third, since
// gaining the focus by Tab is neither a change nor a click.
std::vector<ErrorWindowStays> EntryActions() {
  std::vector<ErrorWindowStays> rows{
      {"typing in Y high hides it", "eYHi", EntryAction::Type, false},
      {"clicking Y high hides it", "eYHi", EntryAction::Click, false},
      {"tabbing into Y high leaves it", "eYHi", EntryAction::TabInto, true},
      {"typing in Y low leaves it", "eYLo", EntryAction::Type, true},
      {"clicking Y low leaves it", "eYLo", EntryAction::Click, true},
      {"typing in X low leaves it", "eXlo", EntryAction::Type, true},
      {"clicking X low leaves it", "eXlo", EntryAction::Click, true},
      {"typing in X high leaves it", "eXHi", EntryAction::Type, true},
      {"clicking X high leaves it", "eXHi", EntryAction::Click, true},
      {"typing in A leaves it", "eA", EntryAction::Type, true},
      {"clicking A leaves it", "eA", EntryAction::Click, true},
      {"typing in B leaves it", "eB", EntryAction::Type, true},
      {"clicking B leaves it", "eB", EntryAction::Click, true},
      {"typing in C leaves it", "eC", EntryAction::Type, true},
      {"clicking C leaves it", "eC", EntryAction::Click, true},
  };
  return rows;
}

INSTANTIATE_TEST_SUITE_P(EntryBoxes, OnlyChangingOrClickingYHigh,
                         ::testing::ValuesIn(EntryActions()), RowName<ErrorWindowStays>);

// Clicking and typing in eYHi both run ClearMsg, which must neither show the hidden error window
// nor take the activation from the main one.
TEST_F(MainWindow, ChangingYHighWhileTheErrorWindowIsHiddenChangesNothing) {
  driver::Click(*Main().eYHi);
  driver::Type(*Main().eYHi, "5");
  Settle();
  EXPECT_FALSE(Error().Visible());
  EXPECT_TRUE(Main().Active());
}

TEST_F(MainWindow, AnArithmeticFailureGoesToTheDefaultReport) {
  // With eXlo also 0 the X range is empty, and the scale divides by high minus low, 0 - 0. Both
  // texts are valid numbers, so no entry is reported as faulty and the exception leaves the
  // command.
  Main().eXHi->SetText("0");
  driver::ReportWatcher watcher;
  driver::Click(*Main().buDoIt);
  ASSERT_EQ(watcher.Reports().size(), 1u);
  EXPECT_EQ(watcher.Reports()[0].text, "Floating point division by zero.");
  EXPECT_EQ(watcher.Reports()[0].caption, "App_forms_tests");
  EXPECT_FALSE(Error().Visible());
  EXPECT_TRUE(DrawnPixels(*Main().Image1->Bitmap()).empty());
  // The main window must accept input again once the report is over.
  EXPECT_TRUE(Main().Enabled());
}

// The text in place for the first two commands, then what changes before the third: typed text,
// the separator or both. An empty typed text leaves the entry alone.
struct Reconversion {
  const char* sentence;
  const char* box;
  const char* before;
  const char* typed;
  char32_t separator;
};

class AChangedTextOrSeparator : public ::testing::TestWithParam<Reconversion> {};

// Two commands on the entries, then one after typing into the box or changing the separator:
// each does what a command that converts every text anew does.
TEST_P(AChangedTextOrSeparator, IsConvertedAnew) {
  // The separator is shared by the whole program, so it is saved here, set to a known value for
  // the first two commands and put back at the end.
  const char32_t saved = DecimalSeparator();
  SetDecimalSeparator(U'.');
  WindowsFixture windows;
  windows.ShowMain();
  TQG58f1& main = windows.main();
  auto& edit = *static_cast<TEdit*>(main.FindComponent(GetParam().box));
  edit.SetText(GetParam().before);
  driver::ReportWatcher watcher;
  Pixels drawn;
  auto press = [&](const char* which) {
    SCOPED_TRACE(which);
    // Worked out before the click, from the entries and separator that the click will find.
    const CommandOf fresh(main);
    // The picture keeps earlier curves, so the expected pixels grow with each press; a faulty or
    // overflowing entry adds none.
    drawn.insert(fresh.BluePixels().begin(), fresh.BluePixels().end());
    const std::size_t reports = watcher.Reports().size();
    driver::Click(*main.buDoIt);
    EXPECT_EQ(DrawnPixels(*main.Image1->Bitmap()), drawn);
    EXPECT_EQ(windows.error().Visible(), fresh.Message().has_value());
    if (fresh.Message()) {
      EXPECT_EQ(windows.error().laErr->Caption(), *fresh.Message());
    }
    // The next press must start with the error window hidden, as a message left over from this one
    // would count as its own.
    windows.error().Hide();
    // Checked with ASSERT because back() below needs a report to exist. A failure here leaves just
    // the lambda, so the separator is still restored.
    ASSERT_EQ(watcher.Reports().size(), reports + (fresh.Report() ? 1 : 0));
    if (fresh.Report()) {
      EXPECT_EQ(watcher.Reports().back().text, *fresh.Report());
    }
  };
  // The first press converts the texts and the second may reuse the stored values. The third must
  // notice a new change count or separator; with either one ignored it would work with the old
  // value.
  press("the first command");
  press("the second command");
  if (*GetParam().typed) Enter(edit, GetParam().typed);
  SetDecimalSeparator(GetParam().separator);
  press("the command after the change");
  SetDecimalSeparator(saved);
}

// The text 1,5 is faulty under the point and 1.5 under the comma, and 0.5 goes the other way,
// without any change to the text itself. 1e39 lies beyond the single range, whose largest value is
// about 3.4e38, so it raises an overflow and ends in a report, not in the error window.
INSTANTIATE_TEST_SUITE_P(
    Entries, AChangedTextOrSeparator,
    ::testing::Values(
        Reconversion{"typing a new X low moves the curve", "eXlo", "0", "1", U'.'},
        Reconversion{"typing a new Y low moves every row", "eYLo", "0", "-5", U'.'},
        Reconversion{"the comma as separator makes 1 5 a number", "eXlo", "1,5", "", U','},
        Reconversion{"the comma as separator makes 0 5 faulty", "eYLo", "0.5", "", U','},
        Reconversion{"a faulty A corrected plots", "eA", "x", "4", U'.'},
        Reconversion{"an overflowing C corrected plots", "eC", "1e39", "1", U'.'},
        Reconversion{"typing an overflowing X high raises", "eXHi", "10", "1e39", U'.'}),
    RowName<Reconversion>);

}  // namespace
}  // namespace qg58::testing
