#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/forms/Classes.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Exceptions.h"
#include "platform/forms/FormDescription.h"

namespace qg58 {

// What a window class offers its description: its control members and its event handlers, by
// the names the description uses.
template <class Form>
class TPublished {
 public:
  using THandler = void (Form::*)(TObject* Sender);

  template <class Control>
  TPublished& Field(std::string_view name, Control* Form::*member) {
    fields_.emplace_back(name, [member](Form& form, TControl& control) {
      auto* typed = dynamic_cast<Control*>(&control);
      if (!typed) throw EReadError("Control " + control.Name() + " is of another kind");
      form.*member = typed;
    });
    return *this;
  }

  TPublished& Method(std::string_view name, THandler handler) {
    methods_.emplace_back(name, handler);
    return *this;
  }

  // Sets the member of that name to the control; a control the class does not publish is left
  // to the window alone.
  void BindField(Form& form, std::string_view name, TControl& control) const {
    for (const auto& [fieldName, bind] : fields_) {
      if (fieldName == name) bind(form, control);
    }
  }

  TNotifyEvent BindMethod(Form& form, std::string_view name) const {
    for (const auto& method : methods_) {
      if (method.first == name) {
        // A copy: clang before 16 captures no structured binding.
        const THandler handler = method.second;
        return [&form, handler](TObject* Sender) { (form.*handler)(Sender); };
      }
    }
    throw EReadError("Handler " + std::string(name) + " not found");
  }

 private:
  std::vector<std::pair<std::string_view, std::function<void(Form&, TControl&)>>> fields_;
  std::vector<std::pair<std::string_view, THandler>> methods_;
};

// The window system's side of a window: the backend's own class, its steps declared in
// Backend.h.
class FormSystem;
class FormPeer;

// A top-level window built from the window description registered under its class name. It is
// created hidden and afterwards only shown and hidden; closing it hides it, unless it is the
// application's main window, whose closing ends the program's event loop.
class TForm : public TObject {
 public:
  ~TForm() override;

  const std::string& ClassName() const { return className_; }
  std::string Caption() const;

  // Setting the value the window already has does nothing at all. Showing a hidden window shows
  // it at its last position and size, restored, in front, and activates it.
  bool Visible() const;
  void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Asks the window to close, as its close box does.
  void Close();

  // It is the active window, the one that gets the keyboard.
  bool Active() const;
  bool Minimized() const;
  // False while a report has the window disabled.
  bool Enabled() const;
  void SetEnabled(bool enabled);
  // Brings the window to the front and makes it the active window.
  void Activate();
  // Its control that has the keyboard focus, or gets it back when the window is active again;
  // none before the window first had one.
  TControl* ActiveControl() const;

  // A screen reader takes the window for an alert, and reads its text out each time it shows.
  void AnnounceAsAlert();

  TControl* FindComponent(std::string_view name) const;
  const std::vector<std::unique_ptr<TControl>>& Controls() const { return controls_; }

  // The window's place on the screen and outer size, frame and title bar included: the client
  // area and what the system's frame adds to it. Until the window manager has framed the window
  // the client area stands in for the outer size.
  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  // The client area's size, in the layout's pixels: the one the layout was drawn for, scaled as
  // the controls are.
  int ClientWidth() const;
  int ClientHeight() const;

  // Text height of the window's font over the description's: the factor the controls' positions
  // and sizes and the client area were scaled by.
  double ScaleFactor() const { return scaleFactor_; }

  // Lays the window out again for another text height of the window's font, in the layout's
  // pixels (at another resolution, say), as the description was applied at the start: the client
  // area and every control's place and size scaled by it over the description's, but those the
  // program set itself and a label's size, which follows its text. A control the program made
  // larger than that keeps the margins the layout gives it to the client area's right and bottom
  // edges: the client area grows to hold it whole.
  void ScaleTo(int textHeight);

  // The backend's window (its own class FormPeer), for its own code and tests.
  template <class Backend = FormPeer>
  Backend& Peer() const {
    return static_cast<Backend&>(*system_);
  }

  // What the window system tells the window of the user's doings. Deactivated keeps the control
  // that has the focus, Activated gives it back (to the window itself where no control can take
  // it). CloseRequested, from the close box, the system menu or Alt+F4, hides the window, or for
  // the application's main window ends the event loop, the window staying until the
  // application takes it down.
  void Activated();
  void Deactivated();
  void CloseRequested();
  // Gives the focus back as Activated does, the window being active already.
  void RestoreFocus();

  // The button that Alt and a key reach in this window, which the backend then clicks as its
  // system clicks a button by a key: the enabled one whose access key (AccessKeyOf) is the
  // character the key types in the keyboard's layout, in either case; where that is no letter of
  // A to Z nor any button's access key (macOS's Option types other characters, a Cyrillic layout
  // others again), the one of the letter at the key's place on a US keyboard. Either is 0 where
  // the system tells none. None while the window is disabled.
  TButton* AccessKeyTarget(char32_t typed, char32_t place = 0) const;

  TNotifyEvent OnCreate;

 protected:
  explicit TForm(std::string_view className);

  // Applies the description of the class: caption, position, client area, font, the controls with
  // their properties and tab order, then the wiring of events to the handlers `published` names,
  // and last runs OnCreate inside the event guard, the client area then holding every control
  // whole as ScaleTo has it. No event is raised before OnCreate. A description text height below
  // 1 is an EReadError.
  template <class Form>
  void ReadDescription(Form& self, const TPublished<Form>& published) {
    ReadDescription(
        [&](std::string_view name, TControl& control) { published.BindField(self, name, control); },
        [&](std::string_view name) { return published.BindMethod(self, name); });
  }

 private:
  friend class TApplication;

  void ReadDescription(const std::function<void(std::string_view, TControl&)>& bindField,
                       const std::function<TNotifyEvent(std::string_view)>& bindMethod);
  TControl& MakeControl(const TControlDescription& description);
  void FitClientArea(const TWindowLayout& layout);

  std::string className_;
  double scaleFactor_ = 1.0;
  int textHeight_ = 0;
  bool closesApplication_ = false;
  // The window that takes the activation over when this one hides while active; the application
  // names its main window here for every other window.
  TForm* activationHeir_ = nullptr;
  // The control that has the focus, or had it when the window was last deactivated; at first the
  // first in tab order that can take it.
  TControl* savedFocus_ = nullptr;
  std::unique_ptr<FormSystem> system_;
  // The controls go before the window.
  std::vector<std::unique_ptr<TControl>> controls_;
};

// Every window that exists, the first made first: the default report disables them around it.
const std::vector<TForm*>& AllForms();

}  // namespace qg58
