// Start-up as the program has it, and quitting through the application object and its loop: a
// program of its own, as the main window it makes stays the application's.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "app/forms/QG58u1.h"
#include "app/forms/QG58uErrMsg.h"
#include "platform/forms/Application.h"
#include "plotting/PlotWindows.h"
#include "tests/RowName.h"
#include "tests/driver/Driver.h"

namespace qg58::testing {
namespace {

// What start-up left, noted as it happened.
struct StartUpState {
  bool errorWindowEmptyDuringMain = false;
  bool mainShown = true;
  bool errorShown = true;
};
StartUpState startUp;

// The windows made once for all the tests of this program, as the program makes them: the main
// window first, then the hidden error window. Each test starts from the windows as start-up left
// them, whichever ran before.
class StartUp : public ::testing::Test {
 protected:
  // Every suite of the fixture sets up the suite, the first to run alone makes the windows.
  static void SetUpTestSuite() {
    if (QG58f1) return;
    Application->CreateForm(QG58f1);
    startUp.errorWindowEmptyDuringMain = QG58ErrMsgF == nullptr;
    Application->CreateForm(QG58ErrMsgF);
    startUp.mainShown = QG58f1->Visible();
    startUp.errorShown = QG58ErrMsgF->Visible();
  }
  void SetUp() override {
    ASSERT_TRUE(QG58f1 && QG58ErrMsgF);
    QG58ErrMsgF->Hide();
    QG58f1->Hide();
    for (const EntryBoxInfo& entry : EntryBoxes) {
      static_cast<TEdit*>(QG58f1->FindComponent(entry.name))
          ->SetText(std::string(entry.defaultText));
    }
  }
};

TEST_F(StartUp, MakesTheMainWindowFirstAndTheErrorWindowStaysHidden) {
  EXPECT_TRUE(startUp.errorWindowEmptyDuringMain);
  EXPECT_EQ(Application->MainForm(), QG58f1);
  EXPECT_FALSE(startUp.mainShown);
  EXPECT_FALSE(startUp.errorShown);
}

struct Quitting {
  const char* sentence;
  std::function<void()> quit;
  bool withErrorWindow;
};

void PrintTo(const Quitting& row, std::ostream* os) {
  *os << row.sentence;
}

class AQuitRequest : public StartUp, public ::testing::WithParamInterface<Quitting> {};

// The loop shows the main window alone; the user quits, perhaps after a faulty entry showed the
// error window, and the loop ends by itself.
TEST_P(AQuitRequest, EndsTheApplicationsLoop) {
  bool mainAloneShown = false;
  bool errorShown = false;
  driver::Later(0, [&] {
    mainAloneShown = driver::WaitActive(*QG58f1) && !QG58ErrMsgF->Visible();
    if (GetParam().withErrorWindow) {
      QG58f1->eXlo->SetText("x");
      driver::Click(*QG58f1->buDoIt);
      errorShown = QG58ErrMsgF->Visible();
      driver::Activate(*QG58f1);
    }
    GetParam().quit();
  });
  EXPECT_TRUE(driver::RunEndsByItself());
  EXPECT_TRUE(mainAloneShown);
  EXPECT_EQ(errorShown, GetParam().withErrorWindow);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, AQuitRequest,
    ::testing::Values(Quitting{"Alt Q", [] { driver::Key(*QG58f1, "Alt+Q"); }, false},
                      Quitting{"a click on Quit", [] { driver::Click(*QG58f1->buQuit); }, false},
                      Quitting{"the close box", [] { driver::CloseBox(*QG58f1); }, false},
                      Quitting{"Alt Q while the error window shows",
                               [] { driver::Key(*QG58f1, "Alt+Q"); }, true},
                      Quitting{"a click on Quit while the error window shows",
                               [] { driver::Click(*QG58f1->buQuit); }, true}),
    RowName<Quitting>);

}  // namespace
}  // namespace qg58::testing
