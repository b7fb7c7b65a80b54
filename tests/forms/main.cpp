#include <gtest/gtest.h>

#include "platform/forms/Application.h"

// The class library's tests, with the application object as the program has it but no main
// window: the tests make windows of their own.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  qg58::TApplication application(argv[0]);
  return RUN_ALL_TESTS();
}
