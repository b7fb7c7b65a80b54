#include <gtest/gtest.h>

#include "platform/forms/Application.h"

// The window tests' main: the application object as the program has it, before any test makes
// its windows.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  qg58::TApplication application(argv[0]);
  return RUN_ALL_TESTS();
}
