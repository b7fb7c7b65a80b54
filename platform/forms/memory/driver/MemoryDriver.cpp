// The driver of the desktop in memory: each doing of the user goes into the desktop's event queue,
// and the events due are run before the call returns, as a user waits for the program between
// two doings. Waits run on the desktop's clock, which jumps from one event to the next: a wait
// takes no time.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "platform/forms/Application.h"
#include "platform/forms/memory/MemoryPeers.h"
#include "tests/driver/Driver.h"

namespace qg58::driver {

namespace {

memory::Desktop& Desk() {
  return memory::Desktop::Get();
}

memory::Button ButtonOf(MouseButton button) {
  return button == MouseButton::Left ? memory::Button::Left : memory::Button::Right;
}

}  // namespace

void Click(TControl& control, MouseButton button) {
  Desk().Click(control.Peer(), ButtonOf(button), 1);
  Desk().RunDue();
}

// The desktop has no places inside a control: a click anywhere in it is a click.
void ClickAt(TControl& control, int, int) {
  Click(control);
}

void DoubleClick(TControl& control) {
  // One doing with a count of 2, not two single clicks run one after the other.
  Desk().Click(control.Peer(), memory::Button::Left, 2);
  Desk().RunDue();
}

void PressAndReleaseOutside(TControl& control) {
  Desk().PressAndReleaseOutside(control.Peer());
  Desk().RunDue();
}

void Key(TControl& control, std::string_view key) {
  Desk().Key(&control.Peer(), nullptr, std::string(key));
  Desk().RunDue();
}

void Key(TForm& form, std::string_view key) {
  Desk().Key(nullptr, &form.Peer(), std::string(key));
  Desk().RunDue();
}

void Key(std::string_view key) {
  Desk().Key(nullptr, nullptr, std::string(key));
  Desk().RunDue();
}

void Type(TControl& control, std::string_view text) {
  Desk().Type(control.Peer(), std::string(text));
  Desk().RunDue();
}

void SetClipboard(std::string_view text) {
  Desk().SetClipboard(std::string(text));
}

// The clipboard must be filled before the key, as Key runs the paste before it returns. The text
// stays on the clipboard afterwards.
void Paste(TControl& control, std::string_view text) {
  SetClipboard(text);
  Key(control, "Ctrl+V");
}

void Insert(TControl& control, std::string_view text) {
  Desk().Insert(control.Peer(), std::string(text));
  Desk().RunDue();
}

void Focus(TControl& control) {
  Desk().Focus(control.Peer());
  Desk().RunDue();
}

TControl* Focused(const TForm& form) {
  for (const auto& control : form.Controls()) {
    if (control->Focused()) return control.get();
  }
  return nullptr;
}

// ActivateByUser only queues the activation; the wait runs it. The result is false if the form is
// still not active when the wait ends.
bool Activate(TForm& form) {
  Desk().ActivateByUser(form.Peer());
  return WaitActive(form);
}

bool WaitActive(TForm& form) {
  return WaitUntil([&] { return form.Active(); });
}

// A visible form counts as exposed here; no paint is checked.
bool WaitExposed(TForm& form) {
  return WaitUntil([&] { return form.Visible(); });
}

void Minimise(TForm& form) {
  Desk().Minimise(form.Peer());
  Desk().RunDue();
}

void Move(TForm& form, int left, int top) {
  Desk().Move(form.Peer(), left, top);
  Desk().RunDue();
}

void CloseBox(TForm& form) {
  Desk().CloseBox(form.Peer());
  Desk().RunDue();
}

// Only queues the action: it runs when a later call runs the queue up to its due time.
void Later(int milliseconds, std::function<void()> action) {
  Desk().Post(milliseconds, std::move(action));
}

// Runs the program's own loop with a failsafe event queued behind it. If the loop ends before the
// failsafe is due, the result is true; if the failsafe runs, it notes the timeout and terminates
// the application, and the result is false.
bool RunEndsByItself(int milliseconds) {
  bool timedOut = false;
  const int failsafe = Desk().Post(milliseconds, [&] {
    timedOut = true;
    Application->Terminate();
  });
  Application->Run();
  // The failsafe refers to the local timedOut, so it must be out of the queue before this returns.
  Desk().Cancel(failsafe);
  return !timedOut;
}

void ProcessEvents(int milliseconds) {
  Desk().Pass(milliseconds);
}

// Checks the condition after each single event, so the clock goes no further than needed. With the
// clock at 200 and a wait of 50, events due up to 250 may run; when none is left, the condition is
// asked one last time. Events already due run first, even if the condition holds from the start.
bool WaitUntil(const std::function<bool()>& holds, int milliseconds) {
  const std::int64_t end = Desk().Now() + milliseconds;
  Desk().RunDue();
  while (!holds()) {
    if (!Desk().RunNext(end)) return holds();
  }
  return true;
}

Picture Shown(const TControl& control) {
  // An invalidated control is painted from the queue, so without this run the pixels could be
  // those of an earlier state.
  Desk().RunDue();
  const ControlPeer& peer = control.Peer();
  return {peer.width, peer.height, peer.Shown()};
}

namespace {

// Starts at the largest value, so that until WatchForEscapedExceptions sets a mark, no exception
// is reported.
std::size_t& EscapedFrom() {
  static std::size_t from = std::numeric_limits<std::size_t>::max();
  return from;
}

}  // namespace

void WatchForEscapedExceptions() {
  EscapedFrom() = Desk().Escaped().size();
}

// Gives the messages added since the mark: with a mark of 3 and 5 messages in all, the last 2. The
// vector is shared, so the next call overwrites what an earlier reference shows.
const std::vector<std::string>& EscapedExceptions() {
  static std::vector<std::string> escaped;
  const std::vector<std::string>& all = Desk().Escaped();
  // The smaller of mark and size keeps the start within the list, above all for the unset mark.
  escaped.assign(all.begin() + static_cast<std::ptrdiff_t>(std::min(EscapedFrom(), all.size())),
                 all.end());
  return escaped;
}

// Told by the desktop of each box as it shows: reads it, runs the test's action and presses OK.
class ReportWatcherPeer {
 public:
  // The desktop's callback holds this object's address, hence no copies. watcher_ is declared
  // before previous_ and so is set before the callback is installed.
  explicit ReportWatcherPeer(ReportWatcher& watcher)
      : watcher_(watcher),
        previous_(Desk().SetReportWatcher([this](const memory::ReportBox& box) { Read(box); })) {}
  ReportWatcherPeer(const ReportWatcherPeer&) = delete;
  ReportWatcherPeer& operator=(const ReportWatcherPeer&) = delete;
  // Puts back the watcher that was there before, so nested watchers must end in the reverse order
  // of their making.
  ~ReportWatcherPeer() { Desk().SetReportWatcher(std::move(previous_)); }

 private:
  void Read(const memory::ReportBox& box) {
    // Copied up front so that the box is not read after the action, which may itself change the
    // desktop's boxes.
    const int id = box.id;
    watcher_.reports_.push_back(Report{.caption = box.caption,
                                       .text = box.text,
                                       .icon = box.stopIcon ? ReportIcon::Stop : ReportIcon::None,
                                       .buttons = box.buttons,
                                       .applicationModal = box.applicationModal});
    // Runs before Dismiss, so the action finds the box still up.
    if (watcher_.whileUp_) watcher_.whileUp_(watcher_.reports_.back());
    Desk().Dismiss(id);
  }

  ReportWatcher& watcher_;
  memory::Desktop::ReportWatcher previous_;
};

ReportWatcher::ReportWatcher() : peer_(std::make_unique<ReportWatcherPeer>(*this)) {}

// Defined here because the unique_ptr needs the complete ReportWatcherPeer to destroy it.
ReportWatcher::~ReportWatcher() = default;

}  // namespace qg58::driver
