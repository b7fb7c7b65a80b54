// Prints the title the application object takes from this program's file name and the title of
// its error reports, one a line, for the tests that start it under other names.
#include <iostream>

#include "platform/forms/Application.h"
#include "platform/forms/ErrorReport.h"

int main(int, char** argv) {
  qg58::TApplication application(argv[0]);
  std::cout << application.Title() << '\n' << qg58::ReportTitle() << '\n';
}
