// Shows, on the display the end-to-end tests use, what the program's boxes and windows look like
// with a text the test chooses, so that a test can compare the program's screen with it pixel for
// pixel:
//   e2e_reference report MESSAGE
//     the default error report for an exception with this message, captioned "E2e_reference";
//     ends when the report is dismissed
//   e2e_reference error-window MESSAGE LINE...
//     the error window QG58ErrMsgF at its place with this message and these memo lines; ends
//     when the window is closed
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "app/forms/QG58uErrMsg.h"
#include "platform/arith/Exceptions.h"
#include "platform/forms/Application.h"
#include "platform/forms/ErrorReport.h"

namespace {

int Usage() {
  std::fputs(
      "usage: e2e_reference report MESSAGE\n"
      "       e2e_reference error-window MESSAGE LINE...\n",
      stderr);
  return 2;
}

void ShowReport(const std::string& message) {
  qg58::ShowException(std::make_exception_ptr(qg58::Exception(message)));
}

void ShowErrorWindow(qg58::TApplication& application, const std::string& message,
                     const std::vector<std::string_view>& lines) {
  application.CreateForm(qg58::QG58ErrMsgF);
  qg58::QG58ErrMsgF->Memo1->SetLines(lines);
  qg58::QG58ErrMsgF->Show();
  qg58::QG58ErrMsgF->laErr->SetCaption(message);
  application.Run();
}

}  // namespace

int main(int argc, char** argv) {
  qg58::TApplication application(argv[0]);
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 2 && args[0] == "report") {
    ShowReport(args[1]);
    return 0;
  }
  if (args.size() >= 3 && args[0] == "error-window") {
    ShowErrorWindow(application, args[1],
                    std::vector<std::string_view>(args.begin() + 2, args.end()));
    return 0;
  }
  return Usage();
}
