/*
 * Simulates a whole desktop inside the process: a clock that moves only when the queue is run, the
 * queue of events by due time, and the state of windows, activation, focus and report boxes.
 * Simulated input is posted rather than done at once; when its event runs, it looks its target up
 * again, checks that the window takes input and then acts through SetActive, KeyTo or the
 * control's peer. Nothing posted happens until RunNext, RunDue or Pass is called, and an exception
 * leaving an event is recorded instead of stopping the queue.
 */
#include <algorithm>
#include <exception>
#include <utility>

#include "platform/forms/Controls.h"
#include "platform/forms/ErrorReport.h"
#include "platform/forms/memory/MemoryPeers.h"

namespace qg58::memory {

namespace {

// Counts characters by skipping the continuation bytes of UTF-8, so "é" counts as one although it
// has two bytes.
std::size_t CodePoints(std::string_view text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

}  // namespace

TextExtent ExtentOf(std::string_view text, int textHeight) {
  // Every character is taken to be 6/13 of the text height wide, rounded, and at least one pixel.
  // At height 16 that is (96 + 6) / 13 = 7, so "abc" is 21 wide.
  const int average = std::max(1, (textHeight * 6 + 6) / 13);
  return {static_cast<int>(CodePoints(text)) * average, textHeight, average};
}

Desktop& Desktop::Get() {
  static Desktop desktop;
  return desktop;
}

int Desktop::Post(int milliseconds, Event event) {
  const int id = next_++;
  queue_.emplace(now_ + std::max(0, milliseconds), Queued{id, std::move(event)});
  return id;
}

void Desktop::Cancel(int event) {
  // An event that has run or is running is no longer in the queue, so cancelling it does nothing.
  std::erase_if(queue_, [event](const auto& queued) { return queued.second.id == event; });
}

void Desktop::Run(const Event& event) {
  try {
    event();
  } catch (...) {
    escaped_.push_back(ExceptionMessage(std::current_exception()));
  }
}

bool Desktop::RunNext(std::int64_t until) {
  if (queue_.empty() || queue_.begin()->first > until) return false;
  const auto next = queue_.begin();
  // The clock jumps to the event's due time without any waiting, and never goes back here.
  now_ = std::max(now_, next->first);
  // Taken out of the queue before it runs, since the event may itself post, cancel or run others.
  const Event event = std::move(next->second.event);
  queue_.erase(next);
  Run(event);
  return true;
}

void Desktop::RunDue() {
  // Events posted with no delay by the ones run here are due as well and run in the same call.
  while (RunNext(now_)) {
  }
}

void Desktop::Pass(int milliseconds) {
  const std::int64_t end = now_ + std::max(0, milliseconds);
  // From 100, Pass(50) runs an event due at 120 and one that it posts for 20 later, at 140; one
  // due at 160 stays, and the clock ends at 150.
  while (RunNext(end)) {
  }
  now_ = end;
}

ControlPeer* Desktop::Control(int control) const {
  const auto found = controls_.find(control);
  return found == controls_.end() ? nullptr : found->second;
}

// The window that loses the activation is told while its control still has the focus; then the
// focus goes with the activation, and the window that gets it has the focus itself until it is
// told.
void Desktop::SetActive(FormPeer* window) {
  // Activating the active window again tells nobody and leaves its focus alone.
  if (active_ == window) return;
  FormPeer* before = active_;
  if (before) before->form_.Deactivated();
  active_ = window;
  if (before) before->focus_ = nullptr;
  if (!window) return;
  window->focus_ = nullptr;
  // Moved to the end, which keeps the most recently activated window last in the list.
  std::erase(windows_, window);
  windows_.push_back(window);
  window->form_.Activated();
}

bool Desktop::TakesInput(const FormPeer* window) {
  return window && window->visible_ && !window->minimized_ && window->enabled_;
}

void Desktop::Click(ControlPeer& control, Button button, int count) {
  Post(0, [this, id = control.Id(), button, count] {
    for (int i = 0; i < count; ++i) {
      // Looked up afresh for each click of a series, since the handler of the first may destroy or
      // disable the control or its window; the remaining clicks are then dropped.
      ControlPeer* clicked = Control(id);
      if (!clicked || !TakesInput(clicked->window_) || !clicked->enabled) return;
      FormPeer& window = *clicked->window_;
      SetActive(&window);
      if (clicked->TakesFocus()) {
        window.focus_ = clicked;
        // A click puts the cursor at the end of the text and drops the selection, as no position
        // is given.
        clicked->anchor_ = clicked->cursor_ = clicked->text_.size();
      }
      const bool left = button == Button::Left;
      if (clicked->kind_ == TControlKind::Button) {
        if (left) clicked->Clicked();
      } else {
        clicked->MousePressed(left);
        // The press may have destroyed the control, so the id is asked again before the pointer is
        // used.
        if (Control(id)) clicked->MouseReleased(left, true);
      }
    }
  });
}

void Desktop::PressAndReleaseOutside(ControlPeer& control) {
  Post(0, [this, id = control.Id()] {
    ControlPeer* pressed = Control(id);
    if (!pressed || !TakesInput(pressed->window_) || !pressed->enabled) return;
    SetActive(pressed->window_);
    if (pressed->TakesFocus()) pressed->window_->focus_ = pressed;
    // A button released outside is not clicked, though it has taken the focus.
    if (pressed->kind_ == TControlKind::Button) return;
    pressed->MousePressed(true);
    if (Control(id)) pressed->MouseReleased(true, false);
  });
}

void Desktop::Key(ControlPeer* control, FormPeer* window, std::string key) {
  const int id = control ? control->Id() : 0;
  Post(0, [this, id, window, key = std::move(key)] {
    // A given control decides the window; otherwise the key goes to the given window, or to the
    // one active when the event runs, and there to its focused control.
    FormPeer* to = window ? window : active_;
    ControlPeer* target = nullptr;
    if (id) {
      target = Control(id);
      if (!target) return;
      // A window passed by pointer may be gone by now, so its address is only compared with the
      // list before anything in it is read.
      to = target->window_;
    } else if (to && std::find(windows_.begin(), windows_.end(), to) == windows_.end()) {
      return;
    } else if (to) {
      target = to->focus_;
    }
    if (!TakesInput(to)) return;
    KeyTo(*to, target, key);
  });
}

void Desktop::KeyTo(FormPeer& window, ControlPeer* target, std::string_view key) {
  bool shift = false;
  bool control = false;
  bool alt = false;
  // Modifiers come off the front in whatever order they stand: "Ctrl+Shift+Tab" leaves "Tab" with
  // both flags set.
  for (;;) {
    if (key.starts_with("Shift+")) {
      shift = true;
      key.remove_prefix(6);
    } else if (key.starts_with("Ctrl+")) {
      control = true;
      key.remove_prefix(5);
    } else if (key.starts_with("Alt+")) {
      alt = true;
      key.remove_prefix(4);
    } else {
      break;
    }
  }
  if (alt) {
    if (key.size() != 1) return;
    // The button is clicked without taking the focus. The cast keeps a byte above 127 from
    // becoming a negative number.
    if (TButton* button = window.Form().AccessKeyTarget(static_cast<unsigned char>(key[0])))
      button->Peer().Clicked();
    return;
  }
  // Handled before the target is checked, so that Tab also works in a window where nothing has the
  // focus.
  if (key == "Tab") {
    Tab(window, target, shift);
    return;
  }
  if (!target || !target->enabled) return;
  if (target->kind_ == TControlKind::Button) {
    if (key == "Enter" || key == "Return" || key == "Space") target->Clicked();
    return;
  }
  if (target->kind_ == TControlKind::Edit || target->kind_ == TControlKind::Memo)
    target->Edit(key, shift, control);
}

void Desktop::Tab(FormPeer& window, ControlPeer* from, bool backwards) {
  std::vector<ControlPeer*> order;
  for (TControl* control : window.tabOrder_) {
    ControlPeer& peer = control->Peer();
    if (peer.window_ == &window) order.push_back(&peer);
  }
  if (order.empty()) return;
  const auto at = std::find(order.begin(), order.end(), from);
  const std::size_t count = order.size();
  // Without a starting control the index begins one step short of the wanted end: of 3 controls,
  // forwards starts at 2 and steps to 0, backwards starts at 0 and steps to 2.
  std::size_t index = at == order.end() ? (backwards ? 0 : count - 1)
                                        : static_cast<std::size_t>(at - order.begin());
  // One full round at most, ending at the starting control; where none takes the focus, it stays
  // as it was.
  for (std::size_t step = 0; step < count; ++step) {
    index = backwards ? (index + count - 1) % count : (index + 1) % count;
    ControlPeer* next = order[index];
    if (!next->TakesFocus()) continue;
    window.focus_ = next;
    if (next->kind_ == TControlKind::Edit) next->SelectAll();
    return;
  }
}

void Desktop::Type(ControlPeer& control, std::string text) {
  // Each byte is a key event of its own, with its own undo step and report, while Insert below
  // puts the whole text in as one edit.
  for (const char c : text) Key(&control, nullptr, std::string(1, c));
}

void Desktop::Insert(ControlPeer& control, std::string text) {
  Post(0, [this, id = control.Id(), text = std::move(text)] {
    ControlPeer* target = Control(id);
    if (!target || !TakesInput(target->window_) || !target->enabled ||
        target->kind_ != TControlKind::Edit)
      return;
    const ControlPeer::EditState before{target->text_, target->cursor_, target->anchor_};
    target->ReplaceSelection(text);
    target->Edited(before);
  });
}

void Desktop::Focus(ControlPeer& control) {
  Post(0, [this, id = control.Id()] {
    ControlPeer* target = Control(id);
    // Gives the focus within the window but does not activate the window.
    if (target && TakesInput(target->window_) && target->TakesFocus())
      target->window_->focus_ = target;
  });
}

void Desktop::ActivateByUser(FormPeer& window) {
  Post(0, [this, &window] {
    if (std::find(windows_.begin(), windows_.end(), &window) == windows_.end()) return;
    // TakesInput would not do here, as it refuses the minimised window that this is meant to
    // restore.
    if (!window.visible_ || !window.enabled_) return;
    window.minimized_ = false;
    SetActive(&window);
  });
}

void Desktop::Minimise(FormPeer& window) {
  Post(0, [this, &window] {
    if (std::find(windows_.begin(), windows_.end(), &window) == windows_.end()) return;
    if (!window.visible_ || window.minimized_) return;
    window.minimized_ = true;
    // The activation goes to no other window; none is active until one is activated.
    if (active_ == &window) SetActive(nullptr);
  });
}

void Desktop::Move(FormPeer& window, int left, int top) {
  Post(0, [this, &window, left, top] {
    if (std::find(windows_.begin(), windows_.end(), &window) == windows_.end()) return;
    // A move to the same place is not reported to the watchers.
    if (window.left_ == left && window.top_ == top) return;
    window.left_ = left;
    window.top_ = top;
    Changed(window, WindowChange::Moved);
  });
}

void Desktop::CloseBox(FormPeer& window) {
  Post(0, [this, &window] {
    if (std::find(windows_.begin(), windows_.end(), &window) == windows_.end()) return;
    // Only passes the request to the form; the window's state is not changed here.
    if (TakesInput(&window)) window.form_.CloseRequested();
  });
}

// The box takes the activation from the program's windows while it is up.
void Desktop::OpenReport(ReportBox box) {
  box.id = next_++;
  const int id = box.id;
  reports_.push_back(std::move(box));
  SetActive(nullptr);
  // The watcher hears of the box from the queue, after the caller has gone on, and not at all if
  // the box has been dismissed by then.
  Post(0, [this, id] {
    const auto open = std::find_if(reports_.begin(), reports_.end(),
                                   [id](const ReportBox& shown) { return shown.id == id; });
    if (open != reports_.end() && reportWatcher_) reportWatcher_(*open);
  });
}

void Desktop::Dismiss(int box) {
  const auto open = std::find_if(reports_.begin(), reports_.end(),
                                 [box](const ReportBox& shown) { return shown.id == box; });
  if (open == reports_.end()) return;
  // Taken out and the box removed before the call, since the callback may open or dismiss boxes
  // and so change the list. Dismissing the same box twice calls it once.
  const std::function<void()> dismissed = std::move(open->dismissed);
  reports_.erase(open);
  if (dismissed) dismissed();
}

Desktop::ReportWatcher Desktop::SetReportWatcher(ReportWatcher watcher) {
  // The previous watcher is handed back, so that the caller can put it in place again.
  return std::exchange(reportWatcher_, std::move(watcher));
}

int Desktop::WatchPaints(PaintWatcher watcher) {
  const int id = next_++;
  paintWatchers_.emplace(id, std::move(watcher));
  return id;
}

int Desktop::WatchWindows(WindowWatcher watcher) {
  const int id = next_++;
  windowWatchers_.emplace(id, std::move(watcher));
  return id;
}

void Desktop::Unwatch(int watcher) {
  // Both kinds of watcher take their ids from the same counter, so an id is in one table at most
  // and the other erase does nothing.
  paintWatchers_.erase(watcher);
  windowWatchers_.erase(watcher);
}

void Desktop::Painted(const ControlPeer& control) {
  for (const auto& [id, watcher] : paintWatchers_) watcher(control);
}

void Desktop::Changed(const FormPeer& window, WindowChange change) {
  for (const auto& [id, watcher] : windowWatchers_) watcher(window, change);
}

}  // namespace qg58::memory
