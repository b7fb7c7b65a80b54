#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/Classes.h"
#include "platform/forms/Graphics.h"

namespace qg58 {

class TForm;
// The window system's side of a control (Backend.h), and the backend's class of it.
class ControlSystem;
class ControlPeer;

// Turns the mouse's presses and releases on a control into clicks: a press of the left button and
// its release inside the control make one click. The second press of a double click is a press
// too, so that every click of the user counts.
class ClickTracker {
 public:
  void Pressed(bool leftButton) { pressed_ = leftButton; }
  // Whether the release makes a click.
  bool Released(bool leftButton, bool inside) {
    if (!leftButton || !pressed_) return false;
    pressed_ = false;
    return inside;
  }

 private:
  bool pressed_ = false;
};

// A control inside a window. Its peer (the window system's control, with every connection and
// event filter that refers to it) goes first when the control is destroyed: each control class
// destroys it at the start of its own destructor, before the class's events and bitmap, so that
// nothing of the window system can reach them while they go.
class TControl : public TObject {
 public:
  ~TControl() override;

  const std::string& Name() const { return name_; }

  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  // A place or size set here stays when the window lays its controls out again for another text
  // height of its font; the others follow the description.
  void SetBounds(int left, int top, int width, int height);
  void SetWidth(int width);
  void SetHeight(int height);

  // The control's own setting, as its description or SetEnabled made it. A window that a report
  // disables for a while leaves it as it is.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  // It has the keyboard focus.
  bool Focused() const;

  // Tooltip, and the accessible name too.
  std::string Hint() const;
  void SetHint(std::string_view hint);
  // What a screen reader says of the control; nothing of it shows on the screen.
  std::string AccessibleName() const;
  void SetAccessibleName(std::string_view name);
  std::string AccessibleDescription() const;
  void SetAccessibleDescription(std::string_view description);

  // The backend's own class of the control's peer (its ControlPeer), for its code and tests.
  template <class Backend = ControlPeer>
  Backend& Peer() const {
    return static_cast<Backend&>(*peer_);
  }

 protected:
  explicit TControl(std::string_view name);
  void DestroyPeer() noexcept;

  std::unique_ptr<ControlSystem> peer_;

 private:
  friend class TForm;

  void DoSetBounds(int left, int top, int width, int height);

  std::string name_;
  bool enabled_ = true;
  // Set by the program rather than by the window's layout.
  bool placeSet_ = false;
  bool widthSet_ = false;
  bool heightSet_ = false;
};

// A push button. "&" in the caption marks the access key (Alt+letter), "&&" is a literal "&".
// It clicks on the mouse, its access key, and Enter or Space while it has the focus.
class TButton final : public TControl {
 public:
  TButton(std::string_view name, TForm& owner);
  ~TButton() override;

  std::string Caption() const;
  void SetCaption(std::string_view caption);

  TNotifyEvent OnClick;

  // The window system tells of a click by the mouse, the access key, Enter or Space.
  void Clicked();
};

// A single-line entry box: bordered, no length limit, any characters.
class TEdit final : public TControl {
 public:
  TEdit(std::string_view name, TForm& owner);
  ~TEdit() override;

  // UTF-8.
  std::string Text() const;
  void SetText(std::string_view text);

  // At every change of the text, by the user or by SetText; setting the text it has is none.
  TNotifyEvent OnChange;
  // Counts the changes of the text: while it stays the same, so does the text.
  std::uint64_t ChangeCount() const { return changeCount_; }
  // At a click of the left mouse button in the box; focus by the keyboard is no click.
  TNotifyEvent OnClick;

  // The window system tells of a change of the text. A system may tell of the program's changes
  // too or of the user's alone, and of a text given again or not: only a text other than the one
  // the box had is a change.
  void TextChanged();
  // The window system tells of each press and release of a mouse button on the box, which make
  // its clicks.
  void MousePressed(bool leftButton) { clicks_.Pressed(leftButton); }
  void MouseReleased(bool leftButton, bool inside);

 private:
  // The text as the box last had it.
  std::string text_;
  std::uint64_t changeCount_ = 0;
  ClickTracker clicks_;
};

// A label on one line that sizes itself to its text, keeping its left and top.
class TLabel final : public TControl {
 public:
  TLabel(std::string_view name, TForm& owner);
  ~TLabel() override;

  std::string Caption() const;
  void SetCaption(std::string_view caption);
};

// A multi-line text box with word wrap and no scroll bars. Disabled, it shows its text greyed and
// can be neither edited, selected nor focused.
class TMemo final : public TControl {
 public:
  TMemo(std::string_view name, TForm& owner);
  ~TMemo() override;

  // The lines as SetLines set them: no lines are none, one empty line is one.
  std::vector<std::string> Lines() const;
  void SetLines(const std::vector<std::string_view>& lines);

 private:
  // Every line with its line end, the last one's too.
  std::string Text() const;
  void SetText(std::string_view text);
};

// A picture control: shows its bitmap at natural size from its top-left corner, neither stretched
// nor centred, and repaints whenever a pixel of the bitmap changes.
class TImage final : public TControl {
 public:
  TImage(std::string_view name, TForm& owner);
  ~TImage() override;

  // Takes the bitmap over; it lives as long as the picture control.
  void SetBitmap(std::unique_ptr<TBitmap> bitmap);
  TBitmap* Bitmap() const { return bitmap_.get(); }

  // Has the picture painted again from its bitmap, from the event loop: the bitmap asks for it at
  // every change of a pixel, a window system where the device pixels' size has changed.
  void Invalidate();

 private:
  std::unique_ptr<TBitmap> bitmap_;
};

}  // namespace qg58
