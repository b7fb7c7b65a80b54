#include <QApplication>
#include <QImage>
#include <QtTest>

#include "platform/forms/Application.h"
#include "tests/driver/Driver.h"
#include "tests/windows/WindowsTests.h"
#include "windows/QG58u1.h"
#include "windows/QG58uErrMsg.h"

namespace qg58::testing {

class StartUpTest : public QObject {
  Q_OBJECT

 private slots:
  // As the program starts: the main window first, then the hidden error window.
  void theMainWindowComesFirstAndTheErrorWindowStaysHidden() {
    bool errorWindowEmptyDuringMain = false;
    Application->CreateForm(QG58f1);
    errorWindowEmptyDuringMain = QG58ErrMsgF == nullptr;
    Application->CreateForm(QG58ErrMsgF);
    QVERIFY(errorWindowEmptyDuringMain);
    QCOMPARE(Application->MainForm(), QG58f1);
    QVERIFY(QG58ErrMsgF);
    QVERIFY(!QG58f1->Visible());
    QVERIFY(!QG58ErrMsgF->Visible());
  }

  // The icon resource the windows name, as the Qt backend carries it.
  void theApplicationIconIsA32By32PictureIn16Colours() {
    const QImage icon(":/MAINICON");
    QCOMPARE(icon.size(), QSize(32, 32));
    QCOMPARE(icon.colorCount(), 16);
    QVERIFY(QApplication::windowIcon().availableSizes().contains(QSize(32, 32)));
  }

  void quitEndsTheProgramWhileTheErrorWindowIsShown() {
    bool mainShown = false;
    bool errorShown = false;
    driver::Later(0, [&] {
      mainShown = QG58f1->Visible() && !QG58ErrMsgF->Visible();
      QG58f1->eXlo->SetText("x");
      driver::Click(*QG58f1->buDoIt);
      errorShown = QG58ErrMsgF->Visible();
      driver::Click(*QG58f1->buQuit);
    });
    QVERIFY(driver::RunEndsByItself());
    QVERIFY(mainShown);
    QVERIFY(errorShown);
  }
};

}  // namespace qg58::testing

int RunStartUpTests(int argc, char** argv) {
  qg58::testing::StartUpTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "StartUpTest.moc"
