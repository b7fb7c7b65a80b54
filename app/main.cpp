// The program's entry point: creates the main window, then the hidden error window, and runs the
// event loop until the main window is closed.
#include <exception>

#include "platform/forms/Application.h"
#include "windows/QG58u1.h"
#include "windows/QG58uErrMsg.h"

int main(int, char** argv) {
  qg58::TApplication application(argv[0]);
  try {
    qg58::Application->Initialize();
    qg58::Application->CreateForm(qg58::QG58f1);
    qg58::Application->CreateForm(qg58::QG58ErrMsgF);
    qg58::Application->Run();
  } catch (const std::exception& e) {
    qg58::Application->ShowLastResortReport(e);
    return 1;
  }
  return 0;
}
