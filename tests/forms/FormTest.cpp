#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "tests/forms/FormsTests.h"
#include "tests/forms/SampleForm.h"

namespace qg58::testing {

namespace {

// Counts the show, hide and move events of a window.
class WindowEvents : public QObject {
 public:
  explicit WindowEvents(QWidget& window) { window.installEventFilter(this); }
  int shows = 0;
  int hides = 0;
  int moves = 0;

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show) ++shows;
    if (event->type() == QEvent::Hide) ++hides;
    if (event->type() == QEvent::Move) ++moves;
    return false;
  }
};

}  // namespace

class FormTest : public QObject {
  Q_OBJECT

 private slots:
  void aShownWindowHasTheDescriptionsPositionAndOuterSize() {
    TSampleF form;
    form.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&form.Window()));
    QTRY_COMPARE(form.Window().frameGeometry(), QRect(120, 90, 400, 300));
    QCOMPARE(QRect(form.Left(), form.Top(), form.Width(), form.Height()), QRect(120, 90, 400, 300));
    QVERIFY(form.Window().geometry().width() < 400);
  }

  void showingAHiddenWindowShowsItAtItsLastPlaceInFrontAndActive() {
    TSampleF form;
    TSampleF other;
    form.Show();
    QVERIFY(QTest::qWaitForWindowActive(&form.Window()));
    form.Window().move(300, 200);
    const QRect placed = form.Window().frameGeometry();
    form.Hide();
    QVERIFY(!form.Visible());
    other.Show();
    QVERIFY(QTest::qWaitForWindowActive(&other.Window()));
    form.Show();
    QVERIFY(form.Visible());
    QVERIFY(QTest::qWaitForWindowActive(&form.Window()));
    QCOMPARE(form.Window().frameGeometry(), placed);
  }

  void aWindowHiddenWhileMinimisedComesBackRestoredAtItsPlace() {
    TSampleF form;
    TSampleF other;
    form.Show();
    QVERIFY(QTest::qWaitForWindowActive(&form.Window()));
    form.Window().move(300, 200);
    const QRect placed = form.Window().frameGeometry();
    form.Window().setWindowState(Qt::WindowMinimized);
    QTRY_VERIFY(form.Window().isMinimized());
    form.Hide();
    other.Show();
    QVERIFY(QTest::qWaitForWindowActive(&other.Window()));
    form.Show();
    QVERIFY(!form.Window().isMinimized());
    QVERIFY(QTest::qWaitForWindowActive(&form.Window()));
    QCOMPARE(form.Window().frameGeometry(), placed);
  }

  void settingVisibleToTheValueItHasDoesNothing() {
    TSampleF form;
    TSampleF other;
    WindowEvents hiddenEvents(form.Window());
    form.Hide();
    QCOMPARE(hiddenEvents.hides, 0);

    form.Show();
    QVERIFY(QTest::qWaitForWindowActive(&form.Window()));
    other.Show();
    QVERIFY(QTest::qWaitForWindowActive(&other.Window()));
    WindowEvents shownEvents(form.Window());
    const QRect placed = form.Window().frameGeometry();
    form.Show();
    form.SetVisible(true);
    QTest::qWait(20);
    QCOMPARE(shownEvents.shows, 0);
    QCOMPARE(shownEvents.moves, 0);
    QCOMPARE(form.Window().frameGeometry(), placed);
    QCOMPARE(QApplication::activeWindow(), &other.Window());
  }

  void closingAWindowThatIsNotTheMainWindowHidesIt() {
    TSampleF form;
    form.Show();
    QVERIFY(QTest::qWaitForWindowActive(&form.Window()));
    form.Close();
    QVERIFY(!form.Visible());
    QCOMPARE(form.eText->Text(), "start");
    form.Show();
    QVERIFY(form.Visible());
  }

  void theFirstControlInTabOrderHasTheFocusOnFirstActivation() {
    TSampleF form;
    form.Show();
    QVERIFY(QTest::qWaitForWindowActive(&form.Window()));
    QCOMPARE(QApplication::focusWidget(), &form.buSecond->Button());
  }

  void tabFollowsTheDescriptionsOrderAndSkipsDisabledControls() {
    TSampleF form;
    form.Show();
    QVERIFY(QTest::qWaitForWindowActive(&form.Window()));
    const std::vector<QWidget*> order{&form.buFirst->Widget(), &form.eText->Widget(),
                                      &form.eOther->Widget(), &form.buSecond->Widget()};
    for (QWidget* next : order) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), next);
    }
  }
};

}  // namespace qg58::testing

int RunFormTests(int argc, char** argv) {
  qg58::testing::FormTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "FormTest.moc"
