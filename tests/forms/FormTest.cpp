#include <vector>

#include <QtTest>

#include "platform/forms/qt/QtWidgets.h"
#include "tests/driver/Driver.h"
#include "tests/forms/FormsTests.h"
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

}  // namespace

class FormTest : public QObject {
  Q_OBJECT

 private slots:
  void aShownWindowHasTheDescriptionsPositionAndOuterSize() {
    TSampleF form;
    form.Show();
    QVERIFY(driver::WaitExposed(form));
    QTRY_COMPARE(PlaceOf(form), QRect(120, 90, 400, 300));
    QVERIFY(qt::WidgetOf(form).geometry().width() < 400);
  }

  void showingAHiddenWindowShowsItAtItsLastPlaceInFrontAndActive() {
    TSampleF form;
    TSampleF other;
    form.Show();
    QVERIFY(driver::WaitActive(form));
    driver::Move(form, 300, 200);
    const QRect placed = PlaceOf(form);
    form.Hide();
    QVERIFY(!form.Visible());
    other.Show();
    QVERIFY(driver::WaitActive(other));
    form.Show();
    QVERIFY(form.Visible());
    QVERIFY(driver::WaitActive(form));
    QCOMPARE(PlaceOf(form), placed);
  }

  void aWindowHiddenWhileMinimisedComesBackRestoredAtItsPlace() {
    TSampleF form;
    TSampleF other;
    form.Show();
    QVERIFY(driver::WaitActive(form));
    driver::Move(form, 300, 200);
    const QRect placed = PlaceOf(form);
    driver::Minimise(form);
    QVERIFY(form.Minimized());
    form.Hide();
    other.Show();
    QVERIFY(driver::WaitActive(other));
    form.Show();
    QVERIFY(!form.Minimized());
    QVERIFY(driver::WaitActive(form));
    QCOMPARE(PlaceOf(form), placed);
  }

  void settingVisibleToTheValueItHasDoesNothing() {
    TSampleF form;
    TSampleF other;
    WindowEvents hiddenEvents(qt::WidgetOf(form));
    form.Hide();
    QCOMPARE(hiddenEvents.Hides(), 0);

    form.Show();
    QVERIFY(driver::WaitActive(form));
    other.Show();
    QVERIFY(driver::WaitActive(other));
    WindowEvents shownEvents(qt::WidgetOf(form));
    const QRect placed = PlaceOf(form);
    form.Show();
    form.SetVisible(true);
    driver::ProcessEvents(20);
    QCOMPARE(shownEvents.Shows(), 0);
    QCOMPARE(shownEvents.Moves(), 0);
    QCOMPARE(PlaceOf(form), placed);
    QVERIFY(other.Active());
    QVERIFY(!form.Active());
  }

  void closingAWindowThatIsNotTheMainWindowHidesIt() {
    TSampleF form;
    form.Show();
    QVERIFY(driver::WaitActive(form));
    driver::CloseBox(form);
    QVERIFY(!form.Visible());
    QCOMPARE(form.eText->Text(), "start");
    form.Show();
    QVERIFY(form.Visible());
    form.Close();
    QVERIFY(!form.Visible());
  }

  void theFirstControlInTabOrderHasTheFocusOnFirstActivation() {
    TSampleF form;
    QCOMPARE(form.ActiveControl(), form.buSecond);
    form.Show();
    QVERIFY(driver::WaitActive(form));
    QVERIFY(form.buSecond->Focused());
    QCOMPARE(driver::Focused(form), form.buSecond);
  }

  void tabFollowsTheDescriptionsOrderAndSkipsDisabledControls() {
    TSampleF form;
    form.Show();
    QVERIFY(driver::WaitActive(form));
    const std::vector<TControl*> order{form.buFirst, form.eText, form.eOther, form.buSecond};
    for (TControl* next : order) {
      driver::Key("Tab");
      QCOMPARE(driver::Focused(form), next);
    }
  }
};

}  // namespace qg58::testing

int RunFormTests(int argc, char** argv) {
  qg58::testing::FormTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "FormTest.moc"
