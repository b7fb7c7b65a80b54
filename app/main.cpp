// The program's entry point: creates the main window, then the hidden error window, and runs the
// event loop until the main window is closed. Whatever escapes start-up, a failure to make the
// application object included, gets the last-resort report and exit code 1.
#include <exception>

#include "app/forms/QG58u1.h"
#include "app/forms/QG58uErrMsg.h"
#include "platform/forms/Application.h"

int main(int, char** argv) {
  try {
    qg58::TApplication application(argv[0]);
    try {
      qg58::Application->Initialize();
      qg58::Application->CreateForm(qg58::QG58f1);
      qg58::Application->CreateForm(qg58::QG58ErrMsgF);
      qg58::Application->Run();
    } catch (...) {
      // Reported while the application object stands, so that the box can show.
      qg58::ShowLastResortReport(std::current_exception());
      return 1;
    }
  } catch (...) {
    qg58::ShowLastResortReport(std::current_exception());
    return 1;
  }
  return 0;
}
