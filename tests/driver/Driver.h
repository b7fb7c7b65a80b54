#pragma once

// What a user does to the program's windows, for the scenarios of the tests: each backend has a
// driver of its own behind these functions (tests/driver/<backend>/), so that the same scenarios
// run on every backend.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/Graphics.h"

namespace qg58::driver {

enum class MouseButton { Left, Right };

// A press and release of the mouse button in the middle of the control, or at (x, y) of it.
void Click(TControl& control, MouseButton button = MouseButton::Left);
void ClickAt(TControl& control, int x, int y);
// A click, then a second one quick enough to be a double click.
void DoubleClick(TControl& control);
// A press of the left button inside the control, released outside it.
void PressAndReleaseOutside(TControl& control);

// Keys by name, with modifiers: "Alt+D", "Ctrl+A", "Ctrl+X", "Ctrl+V", "Ctrl+Z", "Shift+Tab",
// "Shift+End", "Return", "Enter", "Space", "Tab", "Escape", "Backspace", "Delete", "Home",
// "End", or one letter or digit. To the control, to the window, or to whatever has the focus.
void Key(TControl& control, std::string_view key);
void Key(TForm& form, std::string_view key);
void Key(std::string_view key);
// Types the characters (ASCII) one key at a time into the control.
void Type(TControl& control, std::string_view text);
// Puts the text (UTF-8) on the clipboard and pastes it with Ctrl+V into the control.
void Paste(TControl& control, std::string_view text);
void SetClipboard(std::string_view text);
// The text arrives at the cursor as a whole, as dropped or committed by an input method.
void Insert(TControl& control, std::string_view text);
// The keyboard focus goes to the control without a click.
void Focus(TControl& control);

// The window's control that has the keyboard focus, if any.
TControl* Focused(const TForm& form);
// The user brings the window to the front and activates it; it waits until it is active.
bool Activate(TForm& form);
// Waits until the window is active and has stayed so for a moment, past any activation the window
// manager still had to give.
bool WaitActive(TForm& form);
bool WaitExposed(TForm& form);
void Minimise(TForm& form);
void Move(TForm& form, int left, int top);
// The window manager's close, as the close box gives it.
void CloseBox(TForm& form);

// Runs `action` from the event loop, once, after `milliseconds`.
void Later(int milliseconds, std::function<void()> action);
// Runs the application's event loop as the program does. True when the loop ended by itself; a
// loop still running after `milliseconds` is stopped, so that a fault cannot hang the test.
bool RunEndsByItself(int milliseconds = 5000);

// Handles the events that are due, or those of the next `milliseconds`.
void ProcessEvents(int milliseconds = 0);
// Handles events until `holds` does, at most `milliseconds`; gives what `holds` gave last.
bool WaitUntil(const std::function<bool()>& holds, int milliseconds = 5000);

// The pixels of a control as the screen shows them, row by row from the top.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<TColor> pixels;
  TColor At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};
Picture Shown(const TControl& control);

// From the call on, notes what the window system says of exceptions that reached its event loop.
void WatchForEscapedExceptions();
const std::vector<std::string>& EscapedExceptions();

enum class ReportIcon { None, Information, Warning, Stop, Question };

// A message box as it showed.
struct Report {
  std::string caption;
  std::string text;
  ReportIcon icon = ReportIcon::None;
  int buttons = 0;
  bool applicationModal = false;
};

class ReportWatcherPeer;

// While it lives, every message box of the program is read as soon as it shows and closed with
// its OK button from inside the box's own loop, so that a test goes through a real report without
// a user.
class ReportWatcher {
 public:
  ReportWatcher();
  ReportWatcher(const ReportWatcher&) = delete;
  ReportWatcher& operator=(const ReportWatcher&) = delete;
  ~ReportWatcher();

  // `action` runs while each box is up, before OK is pressed.
  void WhileUp(std::function<void(const Report&)> action) { whileUp_ = std::move(action); }
  const std::vector<Report>& Reports() const { return reports_; }

 private:
  friend class ReportWatcherPeer;

  std::function<void(const Report&)> whileUp_;
  std::vector<Report> reports_;
  std::unique_ptr<ReportWatcherPeer> peer_;
};

}  // namespace qg58::driver
