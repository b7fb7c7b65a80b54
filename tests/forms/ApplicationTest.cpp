// The application object with windows of its own: a program of its own, as the first window it
// creates becomes its main window for good.
#include <gtest/gtest.h>

#include "platform/forms/Application.h"
#include "tests/driver/Driver.h"
#include "tests/forms/SampleForm.h"

namespace qg58::testing {
namespace {

TSampleF* FirstF = nullptr;
TSampleF* SecondF = nullptr;
// Whether either window showed right after both were made.
bool shownWhenMade = true;

// The windows as the program makes them, once for all the tests of this program. Each test starts
// with both hidden, as they were made, whichever ran before.
class ApplicationTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Application->CreateForm(FirstF);
    Application->CreateForm(SecondF);
    shownWhenMade = FirstF->Visible() || SecondF->Visible();
  }
  void SetUp() override {
    ASSERT_TRUE(FirstF && SecondF);
    SecondF->Hide();
    FirstF->Hide();
  }
};

TEST_F(ApplicationTest, TheFirstWindowCreatedBecomesTheMainWindow) {
  ASSERT_NE(FirstF, SecondF);
  EXPECT_EQ(Application->MainForm(), FirstF);
  EXPECT_FALSE(shownWhenMade);
}

TEST_F(ApplicationTest, ClosingTheMainWindowEndsTheLoopWhileAnotherIsShown) {
  bool mainShownInLoop = false;
  driver::Later(0, [&] {
    mainShownInLoop = FirstF->Visible();
    SecondF->Show();
    driver::Later(20, [] { driver::CloseBox(*FirstF); });
  });
  EXPECT_TRUE(driver::RunEndsByItself());
  EXPECT_TRUE(mainShownInLoop);
  EXPECT_TRUE(SecondF->Visible());
}

TEST_F(ApplicationTest, ClosingAnotherWindowLeavesTheLoopRunning) {
  bool stillRunning = false;
  driver::Later(0, [&] {
    SecondF->Show();
    driver::CloseBox(*SecondF);
    driver::Later(50, [&] {
      stillRunning = true;
      FirstF->Close();
    });
  });
  EXPECT_TRUE(driver::RunEndsByItself());
  EXPECT_TRUE(stillRunning);
  EXPECT_FALSE(SecondF->Visible());
}

TEST_F(ApplicationTest, HidingTheActiveWindowActivatesTheMainWindow) {
  FirstF->Show();
  ASSERT_TRUE(driver::WaitActive(*FirstF));
  SecondF->Show();
  ASSERT_TRUE(driver::WaitActive(*SecondF));
  SecondF->Hide();
  EXPECT_TRUE(driver::WaitActive(*FirstF));

  SecondF->Show();
  ASSERT_TRUE(driver::WaitActive(*SecondF));
  driver::CloseBox(*SecondF);
  EXPECT_TRUE(driver::WaitActive(*FirstF));
}

}  // namespace
}  // namespace qg58::testing
