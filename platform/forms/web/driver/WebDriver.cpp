#include <emscripten.h>

#include <limits>
#include <map>
#include <string>
#include <utility>

#include "platform/forms/Application.h"
#include "platform/forms/web/WebPeers.h"
#include "platform/forms/web/driver/WebPage.h"
#include "tests/driver/Driver.h"

// The page's side of the driver, WebDriver.js.
extern "C" {
// The input's calls give back the wait that ends once the browser has handled the input.
int qg58_driver_click(int control, int x, int y, int button, int count);
int qg58_driver_press_release_outside(int control);
int qg58_driver_close_box(int window);
int qg58_driver_drag_title(int window, int dx, int dy);
int qg58_driver_key(int control, int window, const char* name);
int qg58_driver_type(int control, const char* text);
int qg58_driver_set_clipboard(const char* text);
int qg58_driver_insert(int control, const char* text);
void qg58_driver_focus(int control);
void qg58_driver_pixels(int control, qg58::TColor* pixels, int width, int height);
int qg58_driver_report_text(int box, int field, char* buffer, int size);
int qg58_driver_report_stop_icon(int box);
int qg58_driver_report_buttons(int box);
int qg58_driver_report_modal(int box);
void qg58_driver_report_ok(int box);
void qg58_driver_watch_errors();
int qg58_driver_errors();
int qg58_driver_error(int index, char* buffer, int size);
}

namespace qg58::driver {

namespace web {

PageHandle::PageHandle(Events events) : handle_(qg58_handle_new()), events_(std::move(events)) {
  qg58::web::Register(handle_, *this);
}

PageHandle::~PageHandle() {
  qg58::web::Unregister(handle_);
  qg58_handle_destroy(handle_);
}

void Wait(int wait) {
  qg58::web::ShowChangedPictures();
  qg58_suspend(wait);
}

namespace {

// Wakes the wait each event names.
PageHandle& Waker() {
  static PageHandle waker([](int wait) { qg58_wake(wait); });
  return waker;
}

}  // namespace

// An event posted after the page's pending ones is delivered after them; those they post in turn
// wait for the next round.
void Settle() {
  for (int round = 0; round < 100; ++round) {
    const int wait = qg58_wait_new();
    qg58_post(Waker().Handle(), static_cast<int>(qg58::web::EventKind::Click), wait);
    web::Wait(wait);
    if (qg58_events_pending() == 0) return;
  }
}

}  // namespace web

namespace {

int HandleOf(const TControl& control) {
  return control.Peer().Handle();
}

int HandleOf(const TForm& form) {
  return form.Peer().Handle();
}

// The page's timers for Later, by the number each posts.
class Timers {
 public:
  static Timers& Get() {
    static Timers timers;
    return timers;
  }
  int Start(int milliseconds, std::function<void()> action) {
    const int id = next_++;
    actions_.emplace(id, std::move(action));
    qg58_post_after(page_.Handle(), static_cast<int>(qg58::web::EventKind::Click), id,
                    milliseconds);
    return id;
  }
  void Cancel(int id) { actions_.erase(id); }

 private:
  Timers()
      : page_([this](int id) {
          const auto found = actions_.find(id);
          if (found == actions_.end()) return;
          const std::function<void()> action = std::move(found->second);
          actions_.erase(found);
          action();
        }) {}

  web::PageHandle page_;
  std::map<int, std::function<void()>> actions_;
  int next_ = 1;
};

// Waits, the page going on, for the milliseconds.
void Pause(int milliseconds) {
  const int wait = qg58_wait_new();
  qg58_wake_after(wait, milliseconds);
  web::Wait(wait);
}

// Waits until the browser has handled the input the driver asked for (none is 0: it reached
// nothing), then for what the program was told of it.
void Handled(int wait) {
  if (wait != 0) web::Wait(wait);
  web::Settle();
}

void ClickWith(TControl& control, int x, int y, int button, int count) {
  Handled(qg58_driver_click(HandleOf(control), x, y, button, count));
}

}  // namespace

void Click(TControl& control, MouseButton button) {
  ClickWith(control, -1, -1, button == MouseButton::Left ? 0 : 2, 1);
}

void ClickAt(TControl& control, int x, int y) {
  ClickWith(control, x, y, 0, 1);
}

void DoubleClick(TControl& control) {
  ClickWith(control, -1, -1, 0, 2);
}

void PressAndReleaseOutside(TControl& control) {
  Handled(qg58_driver_press_release_outside(HandleOf(control)));
}

void Key(TControl& control, std::string_view key) {
  Handled(qg58_driver_key(HandleOf(control), 0, std::string(key).c_str()));
}

void Key(TForm& form, std::string_view key) {
  Handled(qg58_driver_key(0, HandleOf(form), std::string(key).c_str()));
}

void Key(std::string_view key) {
  Handled(qg58_driver_key(0, 0, std::string(key).c_str()));
}

void Type(TControl& control, std::string_view text) {
  Handled(qg58_driver_type(HandleOf(control), std::string(text).c_str()));
}

void SetClipboard(std::string_view text) {
  web::Wait(qg58_driver_set_clipboard(std::string(text).c_str()));
}

void Paste(TControl& control, std::string_view text) {
  SetClipboard(text);
  Key(control, "Ctrl+V");
}

void Insert(TControl& control, std::string_view text) {
  Handled(qg58_driver_insert(HandleOf(control), std::string(text).c_str()));
}

void Focus(TControl& control) {
  qg58_driver_focus(HandleOf(control));
  web::Settle();
}

TControl* Focused(const TForm& form) {
  for (const auto& control : form.Controls()) {
    if (control->Focused()) return control.get();
  }
  return nullptr;
}

bool Activate(TForm& form) {
  Handled(qg58_driver_drag_title(HandleOf(form), 0, 0));
  return WaitActive(form);
}

bool WaitActive(TForm& form) {
  return WaitUntil([&] { return form.Active(); });
}

bool WaitExposed(TForm& form) {
  return WaitUntil([&] { return form.Visible(); });
}

// The page's windows have no minimise box, and nothing else minimises them: a window stays as it
// is.
void Minimise(TForm&) {}

void Move(TForm& form, int left, int top) {
  Handled(qg58_driver_drag_title(HandleOf(form), left - form.Left(), top - form.Top()));
}

void CloseBox(TForm& form) {
  Handled(qg58_driver_close_box(HandleOf(form)));
}

void Later(int milliseconds, std::function<void()> action) {
  Timers::Get().Start(milliseconds, std::move(action));
}

bool RunEndsByItself(int milliseconds) {
  bool timedOut = false;
  const int failsafe = Timers::Get().Start(milliseconds, [&] {
    timedOut = true;
    Application->Terminate();
  });
  Application->Run();
  // The browser's loop goes on after Run has returned, until it ends: by itself or by the
  // failsafe.
  WaitUntil([] { return !Application->Running(); }, std::numeric_limits<int>::max());
  Timers::Get().Cancel(failsafe);
  return !timedOut;
}

void ProcessEvents(int milliseconds) {
  if (milliseconds > 0) Pause(milliseconds);
  web::Settle();
}

// What the page holds may show before the events it posted for it are handled (a window is
// active before the program is told): each check comes after the pending events.
bool WaitUntil(const std::function<bool()>& holds, int milliseconds) {
  const double end = emscripten_get_now() + milliseconds;
  web::Settle();
  while (!holds()) {
    if (emscripten_get_now() > end) return holds();
    Pause(5);
    web::Settle();
  }
  return true;
}

// The page shows changed pictures once the program lets it go on.
Picture Shown(const TControl& control) {
  web::Settle();
  Picture picture;
  picture.width = control.Width();
  picture.height = control.Height();
  picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
  qg58_driver_pixels(HandleOf(control), picture.pixels.data(), picture.width, picture.height);
  return picture;
}

namespace {

std::vector<std::string>& Escaped() {
  static std::vector<std::string> messages;
  return messages;
}

}  // namespace

void WatchForEscapedExceptions() {
  qg58_driver_watch_errors();
}

const std::vector<std::string>& EscapedExceptions() {
  std::vector<std::string>& escaped = Escaped();
  for (int i = static_cast<int>(escaped.size()); i < qg58_driver_errors(); ++i) {
    escaped.push_back(qg58::web::PageText(
        [i](char* buffer, int size) { return qg58_driver_error(i, buffer, size); }));
  }
  return escaped;
}

// Told by the page of each report box as it shows: reads it, runs the test's action and presses
// OK, while the box's own wait goes on.
class ReportWatcherPeer {
 public:
  explicit ReportWatcherPeer(ReportWatcher& watcher)
      : watcher_(watcher),
        page_([this](int box) { Read(box); }),
        previous_(qg58_report_watcher(page_.Handle())) {}
  ReportWatcherPeer(const ReportWatcherPeer&) = delete;
  ReportWatcherPeer& operator=(const ReportWatcherPeer&) = delete;
  ~ReportWatcherPeer() { qg58_report_watcher(previous_); }

 private:
  static std::string TextOf(int box, int field) {
    return qg58::web::PageText([box, field](char* buffer, int size) {
      return qg58_driver_report_text(box, field, buffer, size);
    });
  }

  void Read(int box) {
    watcher_.reports_.push_back(
        Report{.caption = TextOf(box, 0),
               .text = TextOf(box, 1),
               .icon = qg58_driver_report_stop_icon(box) ? ReportIcon::Stop : ReportIcon::None,
               .buttons = qg58_driver_report_buttons(box),
               .applicationModal = qg58_driver_report_modal(box) != 0});
    if (watcher_.whileUp_) watcher_.whileUp_(watcher_.reports_.back());
    qg58_driver_report_ok(box);
  }

  ReportWatcher& watcher_;
  web::PageHandle page_;
  int previous_;
};

ReportWatcher::ReportWatcher() : peer_(std::make_unique<ReportWatcherPeer>(*this)) {}

ReportWatcher::~ReportWatcher() = default;

}  // namespace qg58::driver
