#include <QtTest>

#include "platform/forms/Application.h"
#include "tests/driver/Driver.h"
#include "tests/forms/FormsTests.h"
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
    driver::Later(0, [&] {
      mainShownInLoop = FirstF->Visible();
      SecondF->Show();
      driver::Later(20, [] { driver::CloseBox(*FirstF); });
    });
    QVERIFY(driver::RunEndsByItself());
    QVERIFY(mainShownInLoop);
    QVERIFY(SecondF->Visible());
  }

  void closingAnotherWindowLeavesTheLoopRunning() {
    bool stillRunning = false;
    driver::Later(0, [&] {
      SecondF->Show();
      driver::CloseBox(*SecondF);
      driver::Later(50, [&] {
        stillRunning = true;
        FirstF->Close();
      });
    });
    QVERIFY(driver::RunEndsByItself());
    QVERIFY(stillRunning);
    QVERIFY(!SecondF->Visible());
  }

  void hidingTheActiveWindowActivatesTheMainWindow() {
    FirstF->Show();
    SecondF->Show();
    QVERIFY(driver::WaitActive(*SecondF));
    SecondF->Hide();
    QVERIFY(driver::WaitActive(*FirstF));

    SecondF->Show();
    QVERIFY(driver::WaitActive(*SecondF));
    driver::CloseBox(*SecondF);
    QVERIFY(driver::WaitActive(*FirstF));
  }
};

}  // namespace qg58::testing

int RunApplicationTests(int argc, char** argv) {
  qg58::testing::ApplicationTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "ApplicationTest.moc"
