// Start-up as the program has it: a program of its own, as the main window it makes stays the
// application's.
#include <gtest/gtest.h>

#include "platform/forms/Application.h"
#include "tests/driver/Driver.h"
#include "windows/QG58u1.h"
#include "windows/QG58uErrMsg.h"

namespace qg58::testing {
namespace {

// As the program starts: the main window first, then the hidden error window; the tests run in
// the order written.
TEST(StartUp, MakesTheMainWindowFirstAndTheErrorWindowStaysHidden) {
  Application->CreateForm(QG58f1);
  const bool errorWindowEmptyDuringMain = QG58ErrMsgF == nullptr;
  Application->CreateForm(QG58ErrMsgF);
  EXPECT_TRUE(errorWindowEmptyDuringMain);
  EXPECT_EQ(Application->MainForm(), QG58f1);
  ASSERT_TRUE(QG58ErrMsgF);
  EXPECT_FALSE(QG58f1->Visible());
  EXPECT_FALSE(QG58ErrMsgF->Visible());
}

TEST(StartUp, QuitEndsTheProgramWhileTheErrorWindowIsShown) {
  ASSERT_TRUE(QG58f1 && QG58ErrMsgF);
  bool mainShown = false;
  bool errorShown = false;
  driver::Later(0, [&] {
    mainShown = QG58f1->Visible() && !QG58ErrMsgF->Visible();
    QG58f1->eXlo->SetText("x");
    driver::Click(*QG58f1->buDoIt);
    errorShown = QG58ErrMsgF->Visible();
    driver::Click(*QG58f1->buQuit);
  });
  EXPECT_TRUE(driver::RunEndsByItself());
  EXPECT_TRUE(mainShown);
  EXPECT_TRUE(errorShown);
}

}  // namespace
}  // namespace qg58::testing
