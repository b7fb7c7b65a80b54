/*
 * Lets a caller observe what the page shows: a control's paints, a window's changes, an element's
 * removal, text extents and focus. Each watcher owns a Peer, which starts a watch on the page when
 * built and ends it when destroyed. Paints and window changes arrive as events on a PageHandle, so
 * they are recorded only once the browser's loop has run; the other probes ask the page at the
 * call.
 */
#include "platform/forms/web/driver/WebPage.h"
#include "tests/driver/Probes.h"

// The page's side of the probes, WebDriver.js.
extern "C" {
int qg58_driver_watch_paints(int control, int handle);
int qg58_driver_painted_text(int watch, char* buffer, int size);
void qg58_driver_painted_next(int watch);
int qg58_driver_watch_window(int window, int handle);
int qg58_driver_watch_element(int control);
int qg58_driver_element_gone(int watch);
void qg58_driver_unwatch(int watch);
void qg58_driver_extent(int control, int window, const char* text, int* extent);
int qg58_driver_has_focus_itself(int window);
}

namespace qg58::driver {

// A paint is a frame of the page's in which the control shows changed: the page tells of each
// with the text it showed.
class PaintWatcher::Peer {
 public:
  Peer(PaintWatcher& watcher, const TControl& control)
      : page_([&watcher, this](int) {
          // A text of 64 bytes or more is copied twice by PageText, so the watch is moved on only
          // after it returns.
          watcher.painted_.push_back(qg58::web::PageText([this](char* buffer, int size) {
            return qg58_driver_painted_text(watch_, buffer, size);
          }));
          qg58_driver_painted_next(watch_);
        }),
        watch_(qg58_driver_watch_paints(control.Peer().Handle(), page_.Handle())) {}
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;
  ~Peer() { qg58_driver_unwatch(watch_); }

 private:
  // Declared before watch_, as the watch is made with this handle; destruction ends the watch
  // first, then the handle.
  web::PageHandle page_;
  int watch_;
};

PaintWatcher::PaintWatcher(const TControl& control)
    : peer_(std::make_unique<Peer>(*this, control)) {}
PaintWatcher::~PaintWatcher() = default;

class WindowEvents::Peer {
 public:
  Peer(WindowEvents& events, const TForm& form)
      : page_([&events](int change) {
          // Each event adds to one count at most; a number other than 1, 2 or 3 changes nothing.
          if (change == 1) ++events.shows_;
          if (change == 2) ++events.hides_;
          if (change == 3) ++events.moves_;
        }),
        watch_(qg58_driver_watch_window(form.Peer().Handle(), page_.Handle())) {}
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;
  ~Peer() { qg58_driver_unwatch(watch_); }

 private:
  web::PageHandle page_;
  int watch_;
};

WindowEvents::WindowEvents(const TForm& form) : peer_(std::make_unique<Peer>(*this, form)) {}
WindowEvents::~WindowEvents() = default;

class ControlWatch::Peer {
 public:
  explicit Peer(const TControl& control)
      : watch_(qg58_driver_watch_element(control.Peer().Handle())) {}
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;
  ~Peer() { qg58_driver_unwatch(watch_); }
  bool Gone() const { return qg58_driver_element_gone(watch_) != 0; }

 private:
  // Only the watch's number is kept, not the control, so Gone can be asked after the control is
  // destroyed.
  int watch_;
};

ControlWatch::ControlWatch(const TControl& control) : peer_(std::make_unique<Peer>(control)) {}
ControlWatch::~ControlWatch() = default;
bool ControlWatch::Gone() const {
  return peer_->Gone();
}

TextExtent ExtentOf(const TControl& control, const std::string& text) {
  int extent[3] = {};
  qg58_driver_extent(control.Peer().Handle(), 0, text.c_str(), extent);
  return {extent[0], extent[1], extent[2]};
}

int TextHeightOf(const TForm& form) {
  int extent[3] = {};
  // The control is 0 here, as the window is in ExtentOf: one handle says what to measure in.
  qg58_driver_extent(0, form.Peer().Handle(), "Xg", extent);
  return extent[1];
}

bool HasTheFocusItself(const TForm& form) {
  return qg58_driver_has_focus_itself(form.Peer().Handle()) != 0;
}

}  // namespace qg58::driver
