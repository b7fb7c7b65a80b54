#pragma once

// What a backend of the class library does, and nothing more: the window system's own steps. Every
// rule of the application object, the windows and the reports is written once in the neutral
// code over these; a backend derives its peers from the classes here and defines the functions,
// so that a missing step is an abstract class the compiler refuses. Nothing outside
// platform/forms includes this but a backend's own tests.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/FormDescription.h"

namespace qg58 {

class TButton;
class TControl;
class TEdit;
class TForm;
class TImage;
class TLabel;
class TMemo;

// The application's icon, which every window of the program shows: the program's icon resource of
// this name, which its build adds with the backend's qg58_forms_add_icon; none where the program
// has no such resource.
inline constexpr std::string_view ApplicationIconName = "MAINICON";

// The window system of the whole program, up from the application object's start to its end.
class ApplicationSystem {
 public:
  virtual ~ApplicationSystem() = default;
  // Takes and dispatches events until DoQuit was called, then calls `ended` and returns. Where
  // the loop is the system's own and goes on after the program's main has returned (a page's, the
  // browser's), it starts taking events and returns at once; `ended` is then called from that
  // loop, once the event in which DoQuit was called has been handled.
  virtual void DoRun(void (*ended)()) = 0;
  // Ends DoRun's loop once the event being handled has been handled.
  virtual void DoQuit() = 0;
};

// What the window system tells the application: the system's regional settings changed. A
// backend tells it once for each change, however many windows the system tells of it; the
// application reads the decimal separator again.
void RegionalSettingsChanged();

// Brings the window system up for the program of that name, the floating-point unit in its
// start-up state and the icon found. When no window can be made, ends the process with exit code
// 1 and one line on standard error, the display that cannot be opened when that is the reason.
std::unique_ptr<ApplicationSystem> StartWindowSystem(std::string& programName);

// A window's client area, in the layout's pixels.
struct ClientSize {
  int width = 0;
  int height = 0;
};

// A top-level window as the window system has it. It tells its form of the user's doings through
// TForm::Activated, Deactivated and CloseRequested.
class FormSystem {
 public:
  virtual ~FormSystem() = default;

  // The caption, and the place of the frame's top-left corner on the screen, where the system
  // lets a program place its windows.
  virtual void DoFrame(std::string_view caption, int left, int top) = 0;
  // Makes the description's font the window's and gives its text height in the layout's pixels.
  virtual int DoFont(const TFontDescription& font, int pixelsPerInch) = 0;
  // The client area's size, in the layout's pixels; the outer size is whatever the system's frame
  // adds to it, the frame's corner staying at its place.
  virtual void DoSetClientSize(int width, int height) = 0;
  virtual ClientSize DoClientSize() const = 0;
  // Tab goes through the controls in this order.
  virtual void DoTabOrder(const std::vector<TControl*>& order) = 0;

  virtual std::string DoCaption() const = 0;
  // The window's place on the screen and outer size, frame and title bar included.
  virtual TBounds DoPlace() const = 0;
  virtual bool DoVisible() const = 0;
  // Shows the window restored, at its last place and size, in front, and activates it.
  virtual void DoShow() = 0;
  virtual void DoHide() = 0;
  virtual void DoActivate() = 0;
  virtual bool DoActive() const = 0;
  virtual bool DoMinimized() const = 0;
  virtual bool DoEnabled() const = 0;
  virtual void DoSetEnabled(bool enabled) = 0;
  // Asks the window to close, as its close box does.
  virtual void DoClose() = 0;
  // The control with the keyboard focus; none when the window itself or another window has it.
  virtual TControl* DoFocusedControl() const = 0;
  // Gives the keyboard focus to the control, or with none to the window itself; false when the
  // control cannot take it.
  virtual bool DoFocus(TControl* control) = 0;
  // A screen reader takes the window for an alert from now on.
  virtual void DoAnnounceAsAlert() = 0;
};

// The window system's side of a new form.
std::unique_ptr<FormSystem> MakeFormSystem(TForm& form);

// A control as the window system has it: the backend's ControlPeer derives from this.
class ControlSystem {
 public:
  virtual ~ControlSystem() = default;

  // The control's place in its window's client area and its size, in the layout's pixels.
  virtual TBounds DoBounds() const = 0;
  virtual void DoSetBounds(const TBounds& bounds) = 0;
  // A control that cannot take the focus any more leaves it to its window.
  virtual void DoSetEnabled(bool enabled) = 0;
  virtual bool DoFocused() const = 0;
  // The tooltip alone; the accessible name is set apart.
  virtual std::string DoHint() const = 0;
  virtual void DoSetHint(std::string_view hint) = 0;
  virtual std::string DoAccessibleName() const = 0;
  virtual void DoSetAccessibleName(std::string_view name) = 0;
  virtual std::string DoAccessibleDescription() const = 0;
  virtual void DoSetAccessibleDescription(std::string_view description) = 0;
  // A button's or label's caption, an entry box's text, a memo's with "\n" line ends; a text the
  // program sets is no change the system tells of, but for an entry box where the system tells
  // of every change.
  virtual std::string DoText() const = 0;
  virtual void DoSetText(std::string_view text) = 0;
  // Paints the control again, a picture from its bitmap; from the event loop where the system
  // paints later.
  virtual void DoInvalidate() = 0;
};

// The window system's side of a new control in its window's client area, one for each kind of
// control. It tells its control of the user's doings through the control's own functions
// (TButton::Clicked, TEdit::TextChanged, MousePressed and MouseReleased, TImage::Invalidate).
std::unique_ptr<ControlSystem> MakeControlSystem(TButton& button, TForm& owner);
std::unique_ptr<ControlSystem> MakeControlSystem(TEdit& edit, TForm& owner);
std::unique_ptr<ControlSystem> MakeControlSystem(TLabel& label, TForm& owner);
std::unique_ptr<ControlSystem> MakeControlSystem(TMemo& memo, TForm& owner);
std::unique_ptr<ControlSystem> MakeControlSystem(TImage& image, TForm& owner);

// Shows the default error report's box, captioned and with the stop icon and one OK button,
// owned by the window. The report has disabled every window by then, the owner too unless the
// system's box disables it itself, and enables them again once `dismissed` is called. A modal box
// (Qt's, Win32's) calls `dismissed` before it returns; a page's box returns at once, and
// `dismissed` is called from the browser's event loop once the user has dismissed it. A box that
// cannot show throws, and `dismissed` is not called.
void ShowReportBox(TForm* owner, const std::string& caption, const std::string& text,
                   std::function<void()> dismissed);

// Whether the system's report box disables its owner while it is up and enables it again before
// it goes, so that the activation goes back to the owner: Win32's modal boxes do.
bool ReportBoxDisablesItsOwner();

// Shows the last-resort report's box, application-modal, with an OK button. In a page it returns
// at once, and the program ends once it has been dismissed, not before.
void ShowApplicationErrorBox(const std::string& caption, const std::string& text);

}  // namespace qg58
