/*
 * Lets a test observe the desktop's paints, window changes, controls and text measures. The paint
 * and window watchers register a callback when made and remove it by its number when destroyed.
 * The desktop tells them of other controls and windows too, so each callback compares peer
 * addresses and passes over the rest.
 */
#include "platform/forms/memory/MemoryPeers.h"
#include "tests/driver/Probes.h"

namespace qg58::driver {

class PaintWatcher::Peer {
 public:
  // The callback keeps references to both arguments and asks the control for its peer at each
  // paint, so both must outlive this object.
  Peer(PaintWatcher& watcher, const TControl& control)
      : watch_(memory::Desktop::Get().WatchPaints([&watcher, &control](const ControlPeer& painted) {
          // Records the text as it stands at the paint; later changes do not alter the entry.
          if (&painted == &control.Peer()) watcher.painted_.push_back(painted.Text());
        })) {}
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;
  ~Peer() { memory::Desktop::Get().Unwatch(watch_); }

 private:
  int watch_;
};

PaintWatcher::PaintWatcher(const TControl& control)
    : peer_(std::make_unique<Peer>(*this, control)) {}
PaintWatcher::~PaintWatcher() = default;

class WindowEvents::Peer {
 public:
  Peer(WindowEvents& events, const TForm& form)
      : watch_(memory::Desktop::Get().WatchWindows(
            [&events, &form](const FormPeer& window, memory::WindowChange change) {
              if (&window != &form.Peer()) return;
              if (change == memory::WindowChange::Shown) ++events.shows_;
              if (change == memory::WindowChange::Hidden) ++events.hides_;
              if (change == memory::WindowChange::Moved) ++events.moves_;
            })) {}
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;
  ~Peer() { memory::Desktop::Get().Unwatch(watch_); }

 private:
  int watch_;
};

WindowEvents::WindowEvents(const TForm& form) : peer_(std::make_unique<Peer>(*this, form)) {}
WindowEvents::~WindowEvents() = default;

class ControlWatch::Peer {
 public:
  // Holds the id rather than the control, so Gone can be asked after the control's end.
  explicit Peer(int control) : control_(control) {}
  int control_;
};

ControlWatch::ControlWatch(const TControl& control)
    : peer_(std::make_unique<Peer>(control.Peer().Id())) {}
ControlWatch::~ControlWatch() = default;
bool ControlWatch::Gone() const {
  return !memory::Desktop::Get().Exists(peer_->control_);
}

TextExtent ExtentOf(const TControl& control, const std::string& text) {
  const FormPeer* window = control.Peer().Window();
  // A control whose window has gone is measured with a text height of 0.
  const memory::TextExtent extent = memory::ExtentOf(text, window ? window->TextHeight() : 0);
  return {extent.width, extent.height, extent.averageCharWidth};
}

int TextHeightOf(const TForm& form) {
  return form.Peer().TextHeight();
}

bool HasTheFocusItself(const TForm& form) {
  // An inactive form can also have a null Focus(), so activation is checked first.
  return form.Active() && form.Peer().Focus() == nullptr;
}

}  // namespace qg58::driver
