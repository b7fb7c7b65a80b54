/*
 * Shows, hides, minimises, closes and tabs through sample windows and checks their place,
 * activation and focus. The window system may answer a request later, so a test waits for a window
 * to be active or exposed before it takes the next step. Where a window has to lose its
 * activation, a second sample form is shown to take it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/driver/Driver.h"
#include "tests/driver/Probes.h"
#include "tests/forms/Rect.h"
#include "tests/forms/SampleForm.h"
#include "tests/forms/Settle.h"

namespace qg58::testing {
namespace {

TEST(AShownWindow, HasTheDescriptionsPlaceAndTheClientAreaItWasDrawnFor) {
  TSampleF form;
  form.Show();
  ASSERT_TRUE(driver::WaitExposed(form));
  // Polled, because the place and size may still change after the window is first exposed.
  EXPECT_TRUE(driver::WaitUntil([&] {
    return PlacedClientOf(form) == (TBounds{120, 90, 392, 273});
  })) << "at "
      << ::testing::PrintToString(PlacedClientOf(form));
  // Equality is allowed, as a window without a frame has the same outer and client size.
  EXPECT_GE(form.Width(), form.ClientWidth());
  EXPECT_GE(form.Height(), form.ClientHeight());
}

TEST(AHiddenWindow, ShowsAtItsLastPlaceInFrontAndActive) {
  TSampleF form;
  TSampleF other;
  form.Show();
  ASSERT_TRUE(driver::WaitActive(form));
  // Moved away from the description's place, so that a window coming back at 120,90 would fail the
  // test.
  driver::Move(form, 300, 200);
  const TBounds placed = PlaceOf(form);
  form.Hide();
  EXPECT_FALSE(form.Visible());
  // Takes the activation, so that the form has to win it back when it is shown again.
  other.Show();
  ASSERT_TRUE(driver::WaitActive(other));
  form.Show();
  EXPECT_TRUE(form.Visible());
  EXPECT_TRUE(driver::WaitActive(form));
  EXPECT_EQ(PlaceOf(form), placed);
}

TEST(AWindowHiddenWhileMinimised, ComesBackRestoredAtItsPlace) {
  TSampleF form;
  TSampleF other;
  form.Show();
  ASSERT_TRUE(driver::WaitActive(form));
  driver::Move(form, 300, 200);
  // Read before minimising, as this is the place the window must return to.
  const TBounds placed = PlaceOf(form);
  driver::Minimise(form);
  EXPECT_TRUE(form.Minimized());
  form.Hide();
  other.Show();
  ASSERT_TRUE(driver::WaitActive(other));
  form.Show();
  // Showing has to undo the minimising too, not just make the window visible.
  EXPECT_FALSE(form.Minimized());
  EXPECT_TRUE(driver::WaitActive(form));
  EXPECT_EQ(PlaceOf(form), placed);
}

TEST(AWindowActiveAgain, GivesTheFocusBackToTheControlThatHadIt) {
  TSampleF form;
  TSampleF other;
  form.Show();
  ASSERT_TRUE(driver::WaitActive(form));
  // Not the control that gets the focus by default, which is buSecond, so falling back to the
  // default would be noticed.
  driver::Focus(*form.eOther);
  ASSERT_TRUE(form.eOther->Focused());
  other.Show();
  ASSERT_TRUE(driver::WaitActive(other));
  EXPECT_FALSE(form.eOther->Focused());
  // The form remembers its control while it is inactive, although the control itself no longer has
  // the focus.
  EXPECT_EQ(form.ActiveControl(), form.eOther);
  ASSERT_TRUE(driver::Activate(form));
  EXPECT_TRUE(driver::WaitUntil([&] { return form.eOther->Focused(); }));
}

TEST(SettingVisibleToTheValueItHas, DoesNothing) {
  TSampleF form;
  TSampleF other;
  driver::WindowEvents hiddenEvents(form);
  form.Hide();
  EXPECT_EQ(hiddenEvents.Hides(), 0);

  form.Show();
  ASSERT_TRUE(driver::WaitActive(form));
  other.Show();
  ASSERT_TRUE(driver::WaitActive(other));
  // Made after the first Show, so it counts only what the repeated calls cause.
  driver::WindowEvents shownEvents(form);
  const TBounds placed = PlaceOf(form);
  form.Show();
  form.SetVisible(true);
  Settle();
  EXPECT_EQ(shownEvents.Shows(), 0);
  EXPECT_EQ(shownEvents.Moves(), 0);
  EXPECT_EQ(PlaceOf(form), placed);
  // Showing a window that is already visible must not bring it to the front either.
  EXPECT_TRUE(other.Active());
  EXPECT_FALSE(form.Active());
}

TEST(ClosingAWindowThatIsNotTheMainWindow, HidesIt) {
  TSampleF form;
  form.Show();
  ASSERT_TRUE(driver::WaitActive(form));
  driver::CloseBox(form);
  EXPECT_FALSE(form.Visible());
  // The control can still be read, since closing hides the window and does not destroy it.
  EXPECT_EQ(form.eText->Text(), "start");
  form.Show();
  EXPECT_TRUE(form.Visible());
  form.Close();
  EXPECT_FALSE(form.Visible());
}

TEST(TheFirstControlInTabOrder, HasTheFocusOnFirstActivation) {
  TSampleF form;
  // Known before the window is ever shown.
  EXPECT_EQ(form.ActiveControl(), form.buSecond);
  form.Show();
  ASSERT_TRUE(driver::WaitActive(form));
  EXPECT_TRUE(form.buSecond->Focused());
  EXPECT_EQ(driver::Focused(form), form.buSecond);
}

TEST(Tab, FollowsTheDescriptionsOrderAndSkipsDisabledControls) {
  TSampleF form;
  form.Show();
  ASSERT_TRUE(driver::WaitActive(form));
  // The focus starts on buSecond, so the last Tab checks that the order wraps round. Memo1 is
  // disabled and therefore missing here.
  const std::vector<TControl*> order{form.buFirst, form.eText, form.eOther, form.buSecond};
  for (TControl* next : order) {
    driver::Key("Tab");
    EXPECT_EQ(driver::Focused(form), next) << "after " << next->Name();
  }
}

}  // namespace
}  // namespace qg58::testing
