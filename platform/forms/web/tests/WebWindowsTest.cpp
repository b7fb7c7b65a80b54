// The page's report is modal for input already on its way: the browser queues a user's clicks and
// keys before the program sees the first, and those for a window that the first one's report has
// disabled by the time they are told go, as a window system drops them.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "tests/RowName.h"
#include "tests/app/WindowsFixture.h"

namespace qg58::testing {
namespace {

struct Burst {
  const char* sentence;
  std::function<void(TQG58f1& main)> input;
};

void PrintTo(const Burst& row, std::ostream* os) {
  *os << row.sentence;
}

class InputQueuedBehindAReport : public ::testing::TestWithParam<Burst> {};

TEST_P(InputQueuedBehindAReport, GivesOneReport) {
  WindowsFixture windows;
  windows.ShowMain();
  TQG58f1& main = windows.main();
  main.eXHi->SetText(main.eXlo->Text());
  driver::ReportWatcher watcher;
  GetParam().input(main);
  ASSERT_EQ(watcher.Reports().size(), 1u);
  EXPECT_EQ(watcher.Reports()[0].text, "Floating point division by zero.");
  EXPECT_TRUE(main.Enabled());
  EXPECT_TRUE(driver::WaitActive(main));

  // Once the box is gone, the next click is the program's again.
  driver::Click(*main.buDoIt);
  EXPECT_EQ(watcher.Reports().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Bursts, InputQueuedBehindAReport,
    ::testing::Values(Burst{"a double click on Do It",
                            [](TQG58f1& main) { driver::DoubleClick(*main.buDoIt); }},
                      Burst{"spaces typed on Do It while the first report comes up",
                            [](TQG58f1& main) {
                              driver::Focus(*main.buDoIt);
                              driver::Type(*main.buDoIt, "   ");
                            }}),
    RowName<Burst>);

}  // namespace
}  // namespace qg58::testing
