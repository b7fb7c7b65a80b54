#pragma once

// What the web driver and its probes share: the page's side of the driver (WebDriver.cpp), events
// of the page for targets of their own, and the waits that let the page go on.
#include <functional>

#include "platform/forms/web/WebPeers.h"

// The driver's waits, WebWaits.js: the program itself never waits.
extern "C" {
int qg58_wait_new();
void qg58_suspend(int wait);
void qg58_wake(int wait);
void qg58_wake_after(int wait, int milliseconds);
}

namespace qg58::driver::web {

// Waits, letting the browser go on, until the wait is woken.
void Wait(int wait);

// A handle of the page of its own, whose events go to `handle` as they are delivered.
class PageHandle final : public qg58::web::EventTarget {
 public:
  using Events = std::function<void(int arg)>;
  explicit PageHandle(Events events);
  PageHandle(const PageHandle&) = delete;
  PageHandle& operator=(const PageHandle&) = delete;
  ~PageHandle() override;

  int Handle() const { return handle_; }
  void Handle(qg58::web::EventKind, int arg) override { events_(arg); }

 private:
  int handle_;
  Events events_;
};

// The events the page has posted so far, and those they post in turn, handled to their end.
void Settle();

}  // namespace qg58::driver::web
