#include <emscripten.h>

#include <exception>
#include <memory>
#include <string>

#include "platform/forms/Application.h"
#include "platform/forms/Backend.h"
#include "platform/forms/ErrorReport.h"
#include "platform/forms/web/WebPeers.h"

extern "C" int qg58_program_name(char* buffer, int size);

namespace qg58 {

namespace {

// The browser runs the event loop: the program's loop waits until it is told to end, and the page
// calls the program for each event meanwhile.
class ApplicationPeer final : public ApplicationSystem {
 public:
  void DoRun() override {
    running_ = qg58_wait_new();
    web::Wait(running_);
    running_ = 0;
  }
  // Outside the loop there is nothing to end, as on the other systems.
  void DoQuit() override {
    if (running_) qg58_wake(running_);
  }

 private:
  int running_ = 0;
};

}  // namespace

void web::Wait(int wait) {
  ShowChangedPictures();
  qg58_suspend(wait);
}

std::string ExecutablePath() {
  return web::PageText(qg58_program_name);
}

std::unique_ptr<ApplicationSystem> StartWindowSystem(std::string&) {
  qg58_set_title(DefaultTitle(ExecutablePath()).c_str());
  return std::make_unique<ApplicationPeer>();
}

}  // namespace qg58

// Every event of the page for the program: handled to its end, the pictures it changed shown
// afterwards; whatever it throws is reported here, never passed on to the browser.
extern "C" EMSCRIPTEN_KEEPALIVE void qg58_event(int handle, int kind, int arg) {
  try {
    if (qg58::web::EventTarget* target = qg58::web::Target(handle))
      target->Handle(static_cast<qg58::web::EventKind>(kind), arg);
  } catch (...) {
    qg58::ShowException(std::current_exception());
  }
  qg58::web::ShowChangedPictures();
}
