#include <emscripten.h>

#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "platform/forms/Application.h"
#include "platform/forms/Backend.h"
#include "platform/forms/ErrorReport.h"
#include "platform/forms/web/WebPeers.h"

extern "C" int qg58_program_name(char* buffer, int size);

namespace qg58 {

namespace {

class ApplicationPeer;

// The loop that runs, if any: every event of the page goes through it.
ApplicationPeer* running = nullptr;

// The browser runs the event loop: the program's loop takes the page's events from the browser,
// after main has returned, until it is told to end. The page tells it of a change of its language.
class ApplicationPeer final : public ApplicationSystem, public web::EventTarget {
 public:
  ApplicationPeer() : handle_(qg58_handle_new()) {
    web::Register(handle_, *this);
    qg58_watch_regional_settings(handle_);
  }
  ApplicationPeer(const ApplicationPeer&) = delete;
  ApplicationPeer& operator=(const ApplicationPeer&) = delete;
  ~ApplicationPeer() override {
    if (running == this) running = nullptr;
    web::Unregister(handle_);
    qg58_handle_destroy(handle_);
  }

  void Handle(web::EventKind kind, int) override {
    if (kind == web::EventKind::RegionalSettingsChanged) RegionalSettingsChanged();
  }

  void DoRun(void (*ended)()) override {
    ended_ = ended;
    quit_ = false;
    running = this;
    qg58_hold();
  }
  // Outside the loop there is nothing to end, as on the other systems.
  void DoQuit() override { quit_ = ended_ != nullptr; }

  // Once an event has been handled: the end of the loop, when it was asked for. What the loop's
  // end runs may destroy the application object, and this with it.
  void Handled() {
    if (!quit_) return;
    void (*ended)() = std::exchange(ended_, nullptr);
    quit_ = false;
    running = nullptr;
    ended();
    qg58_release();
  }

 private:
  void (*ended_)() = nullptr;
  bool quit_ = false;
  int handle_;
};

}  // namespace

std::string ExecutablePath() {
  return web::PageText(qg58_program_name);
}

std::unique_ptr<ApplicationSystem> StartWindowSystem(std::string&) {
  qg58_set_title(DefaultTitle(ExecutablePath()).c_str());
  qg58_design_frame(DesignBorder, DesignTitleBar);
  return std::make_unique<ApplicationPeer>();
}

}  // namespace qg58

// Every event of the page for the program: handled to its end, the pictures it changed shown
// afterwards; whatever it throws is reported here, never passed on to the browser.
extern "C" EMSCRIPTEN_KEEPALIVE void qg58_event(int handle, int kind, int arg) {
  try {
    auto deliver = [&] {
      if (qg58::web::EventTarget* target = qg58::web::Target(handle))
        target->Handle(static_cast<qg58::web::EventKind>(kind), arg);
    };
    qg58::CallBelow(deliver);
  } catch (...) {
    qg58::ShowException(std::current_exception());
  }
  qg58::web::ShowChangedPictures();
  if (qg58::running) qg58::running->Handled();
}
