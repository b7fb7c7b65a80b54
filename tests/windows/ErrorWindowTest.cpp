#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QtTest>

#include "tests/windows/WindowsFixture.h"
#include "tests/windows/WindowsTests.h"

namespace qg58::testing {

namespace {

// Notes the label's text at each of its paints, and the window's show events.
class PaintWatcher : public QObject {
 public:
  PaintWatcher(QLabel& label, QWidget& window) : label_(label) {
    label.installEventFilter(this);
    window.installEventFilter(this);
  }
  QStringList painted;
  int shows = 0;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &label_ && event->type() == QEvent::Paint) painted.append(label_.text());
    if (watched != &label_ && event->type() == QEvent::Show) ++shows;
    return false;
  }

 private:
  QLabel& label_;
};

void Enter(TEdit& box, const char* text) {
  box.LineEdit().selectAll();
  QTest::keyClicks(&box.LineEdit(), text);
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
    QCOMPARE(QRect(error.Left(), error.Top(), error.Width(), error.Height()),
             QRect(405, 165, 355, 195));
    QCOMPARE(error.Memo1->Widget().geometry(), QRect(52, 16, 245, 73));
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
    PaintWatcher watcher(windows.error().laErr->Label(), windows.error().Window());
    Enter(*windows.main().eXlo, "abc");
    QTest::mouseClick(&windows.main().buDoIt->Button(), Qt::LeftButton);
    QVERIFY(windows.error().Visible());
    QCOMPARE(windows.error().laErr->Caption(), "Problem is in the low value for the X axis");
    QVERIFY(QTest::qWaitForWindowActive(&windows.error().Window()));
    QTRY_VERIFY(!watcher.painted.isEmpty());
    QVERIFY2(!watcher.painted.contains("laErr"), qPrintable(watcher.painted.join(", ")));
    QTRY_COMPARE(windows.error().Window().frameGeometry(), QRect(405, 165, 355, 195));
    QVERIFY(DrawnPixels(*windows.main().Image1->Bitmap()).empty());
  }

  void theLabelFitsTheWholeMessageOnOneLine() {
    WindowsFixture windows;
    windows.ShowMain();
    Enter(*windows.main().eB, "?");
    QTest::mouseClick(&windows.main().buDoIt->Button(), Qt::LeftButton);
    TLabel& label = *windows.error().laErr;
    const QFontMetrics metrics(label.Label().font());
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
    windows.error().Window().move(600, 420);
    windows.main().Window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&windows.main().Window()));
    const QRect placed = windows.error().Window().frameGeometry();
    PaintWatcher watcher(windows.error().laErr->Label(), windows.error().Window());
    Enter(*windows.main().eC, "c");
    QTest::mouseClick(&windows.main().buDoIt->Button(), Qt::LeftButton);
    QCOMPARE(windows.error().laErr->Caption(), "Problem is in the value for the third constant");
    QTest::qWait(20);
    QCOMPARE(watcher.shows, 0);
    QCOMPARE(windows.error().Window().frameGeometry(), placed);
    QCOMPARE(QApplication::activeWindow(), &windows.main().Window());
  }

  void correctingAnotherEntryAndPlottingLeavesTheWindowShown() {
    WindowsFixture windows;
    windows.ShowMain();
    Enter(*windows.main().eC, "c");
    QTest::mouseClick(&windows.main().buDoIt->Button(), Qt::LeftButton);
    Enter(*windows.main().eC, "1");
    QTest::mouseClick(&windows.main().buDoIt->Button(), Qt::LeftButton);
    QVERIFY(windows.error().Visible());
    QCOMPARE(windows.error().laErr->Caption(), "Problem is in the value for the third constant");
    QVERIFY(!DrawnPixels(*windows.main().Image1->Bitmap()).empty());
  }

  void itsCloseBoxHidesItAndTheNextErrorShowsItWhereItWas() {
    WindowsFixture windows;
    windows.ShowMain();
    windows.ShowError();
    windows.error().Window().move(500, 300);
    const QRect placed = windows.error().Window().frameGeometry();
    windows.error().Close();
    QVERIFY(!windows.error().Visible());
    QVERIFY(windows.main().Visible());
    windows.ShowError();
    QCOMPARE(windows.error().Window().frameGeometry(), placed);
    QVERIFY(QTest::qWaitForWindowActive(&windows.error().Window()));
  }
};

}  // namespace qg58::testing

int RunErrorWindowTests(int argc, char** argv) {
  qg58::testing::ErrorWindowTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "ErrorWindowTest.moc"
