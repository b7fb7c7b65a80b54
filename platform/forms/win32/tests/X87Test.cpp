// The x87 state: extended precision, round to nearest, every exception masked (0x037F), set by
// the application object as it starts and left behind by every default error report. A program of
// its own: its main starts in another state, 53-bit precision as a thread made by CreateThread
// starts, so that only the application object can have set it.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/forms/Application.h"
#include "platform/forms/Exceptions.h"
#include "tests/driver/Driver.h"
#include "tests/forms/SampleForm.h"

namespace qg58::testing {
namespace {

constexpr std::uint16_t StartUpWord = 0x037F;
constexpr std::uint16_t ThreadWord = 0x027F;
// 53-bit precision and rounding toward zero, exceptions masked.
constexpr std::uint16_t OtherWord = 0x0E7F;

std::uint16_t ControlWord() {
  std::uint16_t word = 0;
  asm volatile("fnstcw %0" : "=m"(word));
  return word;
}

void SetControlWord(std::uint16_t word) {
  asm volatile("fldcw %0" : : "m"(word));
}

// 1 + 2^-60 differs from 1 only with the 64-bit significand; the operands are read at run time,
// so that no folding by the compiler hides the precision.
bool AddsInExtendedPrecision() {
  volatile long double one = 1.0L;
  volatile long double tiny = 0x1p-60L;
  volatile long double sum = one + tiny;
  return sum != one;
}

std::uint16_t wordAtStartUp = 0;
bool extendedAtStartUp = false;

TEST(TheProbe, TellsFiftyThreeBitPrecisionFromSixtyFour) {
  SetControlWord(ThreadWord);
  EXPECT_FALSE(AddsInExtendedPrecision());
  SetControlWord(StartUpWord);
  EXPECT_TRUE(AddsInExtendedPrecision());
}

TEST(TheApplicationObject, SetsTheStartUpControlWord) {
  EXPECT_EQ(wordAtStartUp, StartUpWord);
  EXPECT_TRUE(extendedAtStartUp);
}

TEST(ADefaultErrorReport, LeavesTheStartUpControlWordBehind) {
  SetControlWord(StartUpWord);
  TSampleF form;
  form.Show();
  ASSERT_TRUE(driver::WaitActive(form));
  std::uint16_t wordInHandler = 0;
  form.whenFirstClicked_ = [&] {
    SetControlWord(OtherWord);
    wordInHandler = ControlWord();
    throw EOverflow();
  };
  driver::ReportWatcher watcher;
  driver::Click(*form.buFirst);
  ASSERT_EQ(watcher.Reports().size(), 1u);
  EXPECT_EQ(wordInHandler, OtherWord);
  EXPECT_EQ(ControlWord(), StartUpWord);
  EXPECT_TRUE(AddsInExtendedPrecision());
}

}  // namespace
}  // namespace qg58::testing

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  qg58::testing::SetControlWord(qg58::testing::ThreadWord);
  qg58::TApplication application(argv[0]);
  qg58::testing::wordAtStartUp = qg58::testing::ControlWord();
  qg58::testing::extendedAtStartUp = qg58::testing::AddsInExtendedPrecision();
  return RUN_ALL_TESTS();
}
