/*
 * Puts faulty text into the main window's entries, presses buDoIt and checks what the error window
 * shows, where it stands, who has the focus and what leaves it open. Each test builds its own
 * WindowsFixture and takes both windows from it. Paints, moves and activation may arrive after the
 * call that causes them, so the tests poll for what must happen and let events settle before
 * checking what must not.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/app/WindowsFixture.h"
#include "tests/driver/Probes.h"
#include "tests/forms/Rect.h"
#include "tests/forms/Settle.h"

namespace qg58::testing {

namespace {

// Notes the label's text at each of its paints, and the window's shows.
class PaintWatcher {
 public:
  // Both watchers start here, so a test builds this before the command whose paints and shows it
  // wants to see.
  explicit PaintWatcher(TQG58ErrMsgF& error) : label_(*error.laErr), window_(error) {}
  const std::vector<std::string>& Painted() const { return label_.Painted(); }
  int Shows() const { return window_.Shows(); }

 private:
  driver::PaintWatcher label_;
  driver::WindowEvents window_;
};

// The comma depends on what is joined so far: "a" and "b" give "a, b", while an empty first text
// leaves no trace.
std::string Joined(const std::vector<std::string>& texts) {
  std::string joined;
  for (const std::string& text : texts) joined += (joined.empty() ? "" : ", ") + text;
  return joined;
}

TEST(TheErrorWindow, TheWindowIsCreatedHiddenAsItsDescriptionHasIt) {
  WindowsFixture windows;
  TQG58ErrMsgF& error = windows.error();
  EXPECT_FALSE(error.Visible());
  EXPECT_EQ(error.Caption(), "QG58ErrMsgF");
  EXPECT_EQ(PlacedClientOf(error), (TBounds{405, 165, 347, 168}));
  EXPECT_EQ(BoundsOf(*error.Memo1), (TBounds{52, 16, 245, 73}));
  EXPECT_EQ(error.Memo1->Lines(),
            (std::vector<std::string>{"There's a non- number in one of the edit boxes.", "",
                                      "This message will go away as soon as you",
                                      "change the contents of an edit box."}));
  EXPECT_FALSE(error.Memo1->Enabled());
  // Until a first message is set the label carries its own name, which the next test uses to
  // recognise a paint made too early.
  EXPECT_EQ(error.laErr->Caption(), "laErr");
  EXPECT_EQ(error.laErr->Left(), 40);
  EXPECT_EQ(error.laErr->Top(), 112);
}

TEST(TheErrorWindow, AFaultyEntryShowsTheWindowWithItsMessageAndDrawsNothing) {
  WindowsFixture windows;
  windows.ShowMain();
  PaintWatcher watcher(windows.error());
  Enter(*windows.main().eXlo, "abc");
  driver::Click(*windows.main().buDoIt);
  EXPECT_TRUE(windows.error().Visible());
  EXPECT_EQ(windows.error().laErr->Caption(), "Problem is in the low value for the X axis");
  ASSERT_TRUE(driver::WaitActive(windows.error()));
  // The window is shown before its message is set, so a paint in between would carry "laErr". At
  // least one paint must have come first, or the count of zero below would prove nothing.
  EXPECT_TRUE(driver::WaitUntil([&] { return !watcher.Painted().empty(); }));
  EXPECT_EQ(std::count(watcher.Painted().begin(), watcher.Painted().end(), "laErr"), 0)
      << Joined(watcher.Painted());
  EXPECT_TRUE(driver::WaitUntil([&] {
    return PlacedClientOf(windows.error()) == (TBounds{405, 165, 347, 168});
  }));
  EXPECT_TRUE(DrawnPixels(*windows.main().Image1->Bitmap()).empty());
}

// None of its controls takes the focus: the window itself has it while it is active, so that keys
// go to it and not to the system's default handling.
TEST(TheErrorWindow, HasTheFocusItselfWhileItIsActive) {
  WindowsFixture windows;
  windows.ShowMain();
  windows.ShowError();
  ASSERT_TRUE(driver::WaitActive(windows.error()));
  EXPECT_TRUE(driver::HasTheFocusItself(windows.error()));
  EXPECT_EQ(windows.error().ActiveControl(), nullptr);
  // Leaving the window and coming back checks that a later activation, and not just the first
  // show, puts the focus on the window itself.
  ASSERT_TRUE(driver::Activate(windows.main()));
  ASSERT_TRUE(driver::Activate(windows.error()));
  EXPECT_TRUE(driver::WaitUntil([&] { return driver::HasTheFocusItself(windows.error()); }));
}

TEST(TheErrorWindow, TheLabelFitsTheWholeMessageOnOneLine) {
  WindowsFixture windows;
  windows.ShowMain();
  Enter(*windows.main().eB, "?");
  driver::Click(*windows.main().buDoIt);
  TLabel& label = *windows.error().laErr;
  const std::string message = "Problem is in the value for the second constant";
  const driver::TextExtent extent = driver::ExtentOf(label, message);
  EXPECT_EQ(label.Caption(), message);
  // The label may be wider than its text by less than one average character: for a text of 230
  // pixels and an average of 6, widths 230 to 235 pass.
  EXPECT_TRUE(label.Width() >= extent.width);
  EXPECT_TRUE(label.Width() < extent.width + extent.averageCharWidth);
  EXPECT_EQ(label.Height(), extent.height);
  EXPECT_EQ(label.Left(), 40);
  EXPECT_EQ(label.Top(), 112);
}

TEST(TheErrorWindow, ASecondErrorOnlyChangesTheMessage) {
  WindowsFixture windows;
  windows.ShowMain();
  windows.ShowError();
  // Moved off its first place, so that a second error that placed the window again would be
  // noticed.
  driver::Move(windows.error(), 600, 420);
  ASSERT_TRUE(driver::Activate(windows.main()));
  const TBounds placed = PlaceOf(windows.error());
  // Built after the first show, so that Shows() counts from the second error on and must stay at
  // 0.
  PaintWatcher watcher(windows.error());
  Enter(*windows.main().eC, "c");
  driver::Click(*windows.main().buDoIt);
  EXPECT_EQ(windows.error().laErr->Caption(), "Problem is in the value for the third constant");
  // Lets pending events run out first; a late show, move or activation would otherwise slip past
  // the checks below.
  Settle();
  EXPECT_EQ(watcher.Shows(), 0);
  EXPECT_EQ(PlaceOf(windows.error()), placed);
  EXPECT_TRUE(windows.main().Active());
}

TEST(TheErrorWindow, CorrectingAnotherEntryAndPlottingLeavesTheWindowShown) {
  WindowsFixture windows;
  windows.ShowMain();
  Enter(*windows.main().eC, "c");
  driver::Click(*windows.main().buDoIt);
  // Neither correcting eC nor a plot that succeeds hides the window: ClearMsg belongs to eYHi, so
  // the old message stays beside the new curve.
  Enter(*windows.main().eC, "1");
  driver::Click(*windows.main().buDoIt);
  Settle();
  EXPECT_TRUE(windows.error().Visible());
  EXPECT_EQ(windows.error().laErr->Caption(), "Problem is in the value for the third constant");
  EXPECT_FALSE(DrawnPixels(*windows.main().Image1->Bitmap()).empty());
}

TEST(TheErrorWindow, ItsCloseBoxHidesItAndTheNextErrorShowsItWhereItWas) {
  WindowsFixture windows;
  windows.ShowMain();
  windows.ShowError();
  driver::Move(windows.error(), 500, 300);
  const TBounds placed = PlaceOf(windows.error());
  // Closing hides the window and keeps the object, so the next error can show the same window at
  // the place the user gave it.
  driver::CloseBox(windows.error());
  EXPECT_FALSE(windows.error().Visible());
  EXPECT_TRUE(windows.main().Visible());
  windows.ShowError();
  EXPECT_EQ(PlaceOf(windows.error()), placed);
  ASSERT_TRUE(driver::WaitActive(windows.error()));
}

}  // namespace
}  // namespace qg58::testing
