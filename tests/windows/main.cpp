#include <gtest/gtest.h>

#include "platform/forms/Application.h"

// The windows' tests, with the application object as the program has it; each test makes both
// windows as start-up does.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  qg58::TApplication application(argv[0]);
  return RUN_ALL_TESTS();
}
