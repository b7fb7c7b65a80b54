#include "platform/forms/Application.h"
#include "tests/forms/FormsTests.h"

int main(int argc, char** argv) {
  qg58::TApplication application(argv[0]);
  int failures = 0;
  failures += RunDescriptionTests(argc, argv);
  failures += RunControlsTests(argc, argv);
  failures += RunFormTests(argc, argv);
  failures += RunReportsTests(argc, argv);
  failures += RunApplicationTests(argc, argv);
  return failures == 0 ? 0 : 1;
}
