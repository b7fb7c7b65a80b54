#include "platform/forms/Application.h"
#include "tests/windows/WindowsTests.h"

int main(int argc, char** argv) {
  qg58::TApplication application(argv[0]);
  int failures = 0;
  failures += RunMainWindowTests(argc, argv);
  failures += RunErrorWindowTests(argc, argv);
  failures += RunStartUpTests(argc, argv);
  return failures == 0 ? 0 : 1;
}
