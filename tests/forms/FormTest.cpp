#include <gtest/gtest.h>

#include <vector>

#include <QEvent>

#include "platform/forms/qt/QtWidgets.h"
#include "tests/driver/Driver.h"
#include "tests/forms/PrintRect.h"
#include "tests/forms/SampleForm.h"

namespace qg58::testing {
namespace {

// Counts the show, hide and move events of a window.
class WindowEvents : public QObject {
 public:
  explicit WindowEvents(QWidget& window) { window.installEventFilter(this); }
  int Shows() const { return shows_; }
  int Hides() const { return hides_; }
  int Moves() const { return moves_; }

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show) ++shows_;
    if (event->type() == QEvent::Hide) ++hides_;
    if (event->type() == QEvent::Move) ++moves_;
    return false;
  }

 private:
  int shows_ = 0;
  int hides_ = 0;
  int moves_ = 0;
};

QRect PlaceOf(const TForm& form) {
  return QRect(form.Left(), form.Top(), form.Width(), form.Height());
}

TEST(AShownWindow, HasTheDescriptionsPositionAndOuterSize) {
  TSampleF form;
  form.Show();
  ASSERT_TRUE(driver::WaitExposed(form));
  EXPECT_TRUE(driver::WaitUntil([&] { return PlaceOf(form) == QRect(120, 90, 400, 300); }))
      << "at " << ::testing::PrintToString(PlaceOf(form));
  EXPECT_LT(qt::WidgetOf(form).geometry().width(), 400);
}

TEST(AHiddenWindow, ShowsAtItsLastPlaceInFrontAndActive) {
  TSampleF form;
  TSampleF other;
  form.Show();
  ASSERT_TRUE(driver::WaitActive(form));
  driver::Move(form, 300, 200);
  const QRect placed = PlaceOf(form);
  form.Hide();
  EXPECT_FALSE(form.Visible());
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
  const QRect placed = PlaceOf(form);
  driver::Minimise(form);
  EXPECT_TRUE(form.Minimized());
  form.Hide();
  other.Show();
  ASSERT_TRUE(driver::WaitActive(other));
  form.Show();
  EXPECT_FALSE(form.Minimized());
  EXPECT_TRUE(driver::WaitActive(form));
  EXPECT_EQ(PlaceOf(form), placed);
}

TEST(SettingVisibleToTheValueItHas, DoesNothing) {
  TSampleF form;
  TSampleF other;
  WindowEvents hiddenEvents(qt::WidgetOf(form));
  form.Hide();
  EXPECT_EQ(hiddenEvents.Hides(), 0);

  form.Show();
  ASSERT_TRUE(driver::WaitActive(form));
  other.Show();
  ASSERT_TRUE(driver::WaitActive(other));
  WindowEvents shownEvents(qt::WidgetOf(form));
  const QRect placed = PlaceOf(form);
  form.Show();
  form.SetVisible(true);
  driver::ProcessEvents(20);
  EXPECT_EQ(shownEvents.Shows(), 0);
  EXPECT_EQ(shownEvents.Moves(), 0);
  EXPECT_EQ(PlaceOf(form), placed);
  EXPECT_TRUE(other.Active());
  EXPECT_FALSE(form.Active());
}

TEST(ClosingAWindowThatIsNotTheMainWindow, HidesIt) {
  TSampleF form;
  form.Show();
  ASSERT_TRUE(driver::WaitActive(form));
  driver::CloseBox(form);
  EXPECT_FALSE(form.Visible());
  EXPECT_EQ(form.eText->Text(), "start");
  form.Show();
  EXPECT_TRUE(form.Visible());
  form.Close();
  EXPECT_FALSE(form.Visible());
}

TEST(TheFirstControlInTabOrder, HasTheFocusOnFirstActivation) {
  TSampleF form;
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
  const std::vector<TControl*> order{form.buFirst, form.eText, form.eOther, form.buSecond};
  for (TControl* next : order) {
    driver::Key("Tab");
    EXPECT_EQ(driver::Focused(form), next) << "after " << next->Name();
  }
}

}  // namespace
}  // namespace qg58::testing
