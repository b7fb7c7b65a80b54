#include <QApplication>
#include <QTimer>
#include <QtTest>

#include "platform/forms/Application.h"
#include "tests/forms/FormsTests.h"
#include "tests/forms/RunLoop.h"
#include "tests/forms/SampleForm.h"

namespace qg58::testing {

namespace {

TSampleF* FirstF = nullptr;
TSampleF* SecondF = nullptr;

}  // namespace

class ApplicationTest : public QObject {
  Q_OBJECT

 private slots:
  void theFirstWindowCreatedBecomesTheMainWindow() {
    Application->CreateForm(FirstF);
    Application->CreateForm(SecondF);
    QVERIFY(FirstF && SecondF && FirstF != SecondF);
    QCOMPARE(Application->MainForm(), FirstF);
    QVERIFY(!FirstF->Visible());
    QVERIFY(!SecondF->Visible());
  }

  void closingTheMainWindowEndsTheLoopWhileAnotherIsShown() {
    bool mainShownInLoop = false;
    QTimer::singleShot(0, [&] {
      mainShownInLoop = FirstF->Visible();
      SecondF->Show();
      QTimer::singleShot(20, [] { FirstF->Close(); });
    });
    QVERIFY(RunEndsByItself());
    QVERIFY(mainShownInLoop);
    QVERIFY(SecondF->Visible());
  }

  void closingAnotherWindowLeavesTheLoopRunning() {
    bool stillRunning = false;
    QTimer::singleShot(0, [&] {
      SecondF->Show();
      SecondF->Close();
      QTimer::singleShot(50, [&] {
        stillRunning = true;
        FirstF->Close();
      });
    });
    QVERIFY(RunEndsByItself());
    QVERIFY(stillRunning);
    QVERIFY(!SecondF->Visible());
  }

  void hidingTheActiveWindowActivatesTheMainWindow() {
    FirstF->Show();
    SecondF->Show();
    QVERIFY(QTest::qWaitForWindowActive(&SecondF->Window()));
    SecondF->Hide();
    QVERIFY(QTest::qWaitForWindowActive(&FirstF->Window()));

    SecondF->Show();
    QVERIFY(QTest::qWaitForWindowActive(&SecondF->Window()));
    SecondF->Close();
    QVERIFY(QTest::qWaitForWindowActive(&FirstF->Window()));
  }
};

}  // namespace qg58::testing

int RunApplicationTests(int argc, char** argv) {
  qg58::testing::ApplicationTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "ApplicationTest.moc"
