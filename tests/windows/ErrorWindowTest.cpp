#include <QAccessible>
#include <QFontMetrics>
#include <QLabel>
#include <QtTest>

#include "platform/forms/qt/QtWidgets.h"
#include "tests/windows/WindowsFixture.h"
#include "tests/windows/WindowsTests.h"

namespace qg58::testing {

namespace {

// Notes the label's text at each of its paints, and the window's show events.
class PaintWatcher : public QObject {
 public:
  explicit PaintWatcher(TQG58ErrMsgF& error)
      : label_(static_cast<QLabel&>(qt::WidgetOf(*error.laErr))) {
    label_.installEventFilter(this);
    qt::WidgetOf(error).installEventFilter(this);
  }
  const QStringList& Painted() const { return painted_; }
  int Shows() const { return shows_; }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &label_ && event->type() == QEvent::Paint) painted_.append(label_.text());
    if (watched != &label_ && event->type() == QEvent::Show) ++shows_;
    return false;
  }

 private:
  QLabel& label_;
  QStringList painted_;
  int shows_ = 0;
};

QRect PlaceOf(const TForm& form) {
  return QRect(form.Left(), form.Top(), form.Width(), form.Height());
}

}  // namespace

class ErrorWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void theWindowIsCreatedHiddenAsItsDescriptionHasIt() {
    WindowsFixture windows;
    TQG58ErrMsgF& error = windows.error();
    QVERIFY(!error.Visible());
    QCOMPARE(error.Caption(), "QG58ErrMsgF");
    QCOMPARE(PlaceOf(error), QRect(405, 165, 355, 195));
    QCOMPARE(
        QRect(error.Memo1->Left(), error.Memo1->Top(), error.Memo1->Width(), error.Memo1->Height()),
        QRect(52, 16, 245, 73));
    QCOMPARE(error.Memo1->Lines(),
             (std::vector<std::string>{"There's a non- number in one of the edit boxes.", "",
                                       "This message will go away as soon as you",
                                       "change the contents of an edit box."}));
    QVERIFY(!error.Memo1->Enabled());
    QCOMPARE(error.laErr->Caption(), "laErr");
    QCOMPARE(error.laErr->Left(), 40);
    QCOMPARE(error.laErr->Top(), 112);
  }

  void aFaultyEntryShowsTheWindowWithItsMessageAndDrawsNothing() {
    WindowsFixture windows;
    windows.ShowMain();
    PaintWatcher watcher(windows.error());
    Enter(*windows.main().eXlo, "abc");
    driver::Click(*windows.main().buDoIt);
    QVERIFY(windows.error().Visible());
    QCOMPARE(windows.error().laErr->Caption(), "Problem is in the low value for the X axis");
    QVERIFY(driver::WaitActive(windows.error()));
    QVERIFY(driver::WaitUntil([&] { return !watcher.Painted().isEmpty(); }));
    QVERIFY2(!watcher.Painted().contains("laErr"), qPrintable(watcher.Painted().join(", ")));
    QTRY_COMPARE(PlaceOf(windows.error()), QRect(405, 165, 355, 195));
    QVERIFY(DrawnPixels(*windows.main().Image1->Bitmap()).empty());
  }

  void theLabelFitsTheWholeMessageOnOneLine() {
    WindowsFixture windows;
    windows.ShowMain();
    Enter(*windows.main().eB, "?");
    driver::Click(*windows.main().buDoIt);
    TLabel& label = *windows.error().laErr;
    const QFontMetrics metrics(qt::WidgetOf(label).font());
    const QString message = "Problem is in the value for the second constant";
    QCOMPARE(QString::fromStdString(label.Caption()), message);
    QVERIFY(label.Width() >= metrics.horizontalAdvance(message));
    QVERIFY(label.Width() < metrics.horizontalAdvance(message) + metrics.averageCharWidth());
    QCOMPARE(label.Height(), metrics.height());
    QCOMPARE(label.Left(), 40);
    QCOMPARE(label.Top(), 112);
  }

  void aSecondErrorOnlyChangesTheMessage() {
    WindowsFixture windows;
    windows.ShowMain();
    windows.ShowError();
    driver::Move(windows.error(), 600, 420);
    QVERIFY(driver::Activate(windows.main()));
    const QRect placed = PlaceOf(windows.error());
    PaintWatcher watcher(windows.error());
    Enter(*windows.main().eC, "c");
    driver::Click(*windows.main().buDoIt);
    QCOMPARE(windows.error().laErr->Caption(), "Problem is in the value for the third constant");
    driver::ProcessEvents(20);
    QCOMPARE(watcher.Shows(), 0);
    QCOMPARE(PlaceOf(windows.error()), placed);
    QVERIFY(windows.main().Active());
  }

  void correctingAnotherEntryAndPlottingLeavesTheWindowShown() {
    WindowsFixture windows;
    windows.ShowMain();
    Enter(*windows.main().eC, "c");
    driver::Click(*windows.main().buDoIt);
    Enter(*windows.main().eC, "1");
    driver::Click(*windows.main().buDoIt);
    QVERIFY(windows.error().Visible());
    QCOMPARE(windows.error().laErr->Caption(), "Problem is in the value for the third constant");
    QVERIFY(!DrawnPixels(*windows.main().Image1->Bitmap()).empty());
  }

  // Only the error window is an alert; the screen reader reads the event its show sends on a
  // display with an accessibility bus (e2e.a_screen_reader_reads_...).
  void aScreenReaderTakesTheErrorWindowAloneForAnAlert() {
    WindowsFixture windows;
    const auto roleOf = [](TForm& form) {
      QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&qt::WidgetOf(form));
      return accessible ? accessible->role() : QAccessible::NoRole;
    };
    QCOMPARE(roleOf(windows.error()), QAccessible::AlertMessage);
    QVERIFY(roleOf(windows.main()) != QAccessible::AlertMessage);
  }

  void itsCloseBoxHidesItAndTheNextErrorShowsItWhereItWas() {
    WindowsFixture windows;
    windows.ShowMain();
    windows.ShowError();
    driver::Move(windows.error(), 500, 300);
    const QRect placed = PlaceOf(windows.error());
    driver::CloseBox(windows.error());
    QVERIFY(!windows.error().Visible());
    QVERIFY(windows.main().Visible());
    windows.ShowError();
    QCOMPARE(PlaceOf(windows.error()), placed);
    QVERIFY(driver::WaitActive(windows.error()));
  }
};

}  // namespace qg58::testing

int RunErrorWindowTests(int argc, char** argv) {
  qg58::testing::ErrorWindowTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "ErrorWindowTest.moc"
