#pragma once

// The Win32 backend's peers of the class library's objects, shared by the backend's files.
#include <windows.h>

#include <commctrl.h>
#include <oleacc.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/Backend.h"
#include "platform/forms/Form.h"
#include "platform/forms/win32/WideText.h"

namespace qg58 {

namespace win32 {

// The layout is in pixels of a 96 DPI display; the window system works in device pixels.
inline int ToDevice(int length, UINT dpi) {
  return ToDisplayPixels(length, static_cast<int>(dpi));
}
inline int ToLogical(int length, UINT dpi) {
  return ScaledLength(length, LayoutPixelsPerInch, static_cast<int>(dpi));
}

// The resolution of the display the window stands on, where the system tells it for each display
// (Windows 10 1607 and later); before that, the system's one resolution, which every display has.
UINT DpiOf(HWND window);

// The size of the window rectangle whose frame of those styles, at that resolution, leaves a
// client area of that size in device pixels.
SIZE FramedSize(SIZE client, DWORD style, DWORD extendedStyle, UINT dpi);

// The part of the window's rectangle that is seen: Windows 10 and later draw most of the sizing
// border invisible (the extended frame bounds); elsewhere all of it.
RECT VisibleRect(HWND window);

// The window class of every form and of the picture control, registered by the application.
inline constexpr wchar_t FormClass[] = L"QG58Form";
inline constexpr wchar_t PictureClass[] = L"QG58Picture";

// The accessible object a control's window answers WM_GETOBJECT with where the system cannot be
// given the control's texts: the system's own behind ours, which gives the control's accessible
// name and description; 0 when none can be made.
LRESULT AccessibleObject(HWND window, WPARAM flags);

// The system's service that adds texts to its own accessible objects (Dynamic Annotation), a new
// reference; none where COM or the system has none.
IAccPropServices* AccessibleAnnotations();

// Lets a COM object go, as the deleter of a unique_ptr holding a reference.
struct ComRelease {
  void operator()(IUnknown* object) const { object->Release(); }
};

// Runs one message the way the application's loop does: access keys and Enter on a button
// first, then the dialog manager (Tab, arrows), then the window procedure.
void Deliver(MSG& message);

}  // namespace win32

// A window's top-level Win32 window, created hidden. It tells its form of the close box, the
// activation and the focus that comes back to it, and of the settings and resolution that change.
class FormPeer final : public FormSystem {
 public:
  explicit FormPeer(TForm& form);
  FormPeer(const FormPeer&) = delete;
  FormPeer& operator=(const FormPeer&) = delete;
  ~FormPeer() override;

  // The peer of one of the program's forms; none for any other window.
  static FormPeer* Of(HWND window);

  HWND Window() const { return window_; }
  TForm& Form() const { return form_; }
  UINT Dpi() const { return dpi_; }
  HFONT Font() const { return font_; }

  // Makes the font of the description at the window's resolution and gives its text height in
  // the layout's pixels.
  int MakeFont(std::wstring face, int height, int pixelsPerInch);

  // The tooltip window of the window's hints, made on first use.
  HWND Tooltip();

  // The place is that of the visible frame's top-left corner on the screen, in the screen's
  // pixels; the client area is taken to the resolution of the display the window stands on.
  void DoFrame(std::string_view caption, int left, int top) override;
  int DoFont(const TFontDescription& font, int pixelsPerInch) override;
  void DoSetClientSize(int width, int height) override;
  ClientSize DoClientSize() const override;
  void DoTabOrder(const std::vector<TControl*>& order) override;
  std::string DoCaption() const override;
  // The visible frame, its size in the layout's pixels.
  TBounds DoPlace() const override;
  bool DoVisible() const override;
  void DoShow() override;
  void DoHide() override;
  void DoActivate() override;
  bool DoActive() const override;
  bool DoMinimized() const override;
  bool DoEnabled() const override;
  void DoSetEnabled(bool enabled) override;
  void DoClose() override;
  TControl* DoFocusedControl() const override;
  bool DoFocus(TControl* control) override;
  void DoAnnounceAsAlert() override;

  // The window procedure of the form class.
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void ChangeDpi(UINT dpi, const RECT& suggested);
  // Puts the visible frame's corner at the place asked for and gives the window the outer size
  // for its client area.
  void Place();

  TForm& form_;
  HWND window_ = nullptr;
  HWND tooltip_ = nullptr;
  HFONT font_ = nullptr;
  UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
  std::wstring fontFace_;
  int fontHeight_ = 0;
  int fontPixelsPerInch_ = USER_DEFAULT_SCREEN_DPI;
  bool alert_ = false;
  int left_ = 0;
  int top_ = 0;
  int clientWidth_ = 0;
  int clientHeight_ = 0;
  // The invisible part of a frame is known only once the window shows: it is placed again then.
  bool placedShown_ = false;
  // While the resolution changes the window takes the rectangle the system suggests.
  bool changingDpi_ = false;
};

// What a control class gives its peer: the events the control's window raises, and what the
// class keeps beside the window.
struct ControlHooks {
  // A notification the control sends its form (BN_CLICKED, EN_CHANGE, ...).
  std::function<void(WORD)> onCommand;
  // A button's click, as its access key or Enter gives it; none for other controls.
  std::function<void()> onClick;
  // Each press of the left mouse button on the control, and its release, inside or not.
  std::function<void()> onMousePressed;
  std::function<void(bool inside)> onMouseReleased;
  // The picture's painting.
  std::function<void(HDC)> onPaint;
  // After the form's resolution changed and the control was placed and given the new font.
  std::function<void()> onDpiChanged;
  // After the window took its place and size.
  std::function<void()> onPlaced;
  // After the program set the window's text.
  std::function<void()> onTextSet;
  // The window shows "\r\n" for each line end (a memo's EDIT).
  bool carriageReturns = false;
  std::string hint;
  std::string accessibleName;
  std::string accessibleDescription;
};

// A control's child window in its form, put on the screen at the form's resolution.
class ControlPeer final : public ControlSystem {
 public:
  ControlPeer(FormPeer& owner, const wchar_t* className, DWORD style, DWORD extendedStyle);
  ControlPeer(const ControlPeer&) = delete;
  ControlPeer& operator=(const ControlPeer&) = delete;
  ~ControlPeer() override;

  // The peer of a control of one of the program's forms; none for any other window.
  static ControlPeer* Of(HWND window);

  // None once the form has destroyed the window with its own.
  HWND Window() const { return window_; }
  FormPeer& Owner() const { return owner_; }
  ControlHooks& Hooks() { return hooks_; }
  const ControlHooks& Hooks() const { return hooks_; }
  TBounds& Bounds() { return bounds_; }
  const TBounds& Bounds() const { return bounds_; }

  // Puts the window at the place and size kept, at the form's resolution.
  void Place() const;

  // Gives screen readers the control's accessible name and description; an empty one leaves the
  // system's. They go to the system's own accessible object of the window through the annotation
  // service while it takes them; once it refuses, the window answers with our own object.
  void Annotate();
  // Annotates through the given service from now on, or through none; a control starts with the
  // system's.
  void AnnotateThrough(IAccPropServices* service);

  TBounds DoBounds() const override { return bounds_; }
  void DoSetBounds(const TBounds& bounds) override {
    bounds_ = bounds;
    Place();
  }
  void DoSetEnabled(bool enabled) override { EnableWindow(window_, enabled); }
  bool DoFocused() const override { return GetFocus() == window_; }
  std::string DoHint() const override { return hooks_.hint; }
  // The tooltip of the form's tooltip window; none for an empty hint.
  void DoSetHint(std::string_view hint) override;
  std::string DoAccessibleName() const override { return hooks_.accessibleName; }
  void DoSetAccessibleName(std::string_view name) override {
    hooks_.accessibleName = std::string(name);
    Annotate();
  }
  std::string DoAccessibleDescription() const override { return hooks_.accessibleDescription; }
  void DoSetAccessibleDescription(std::string_view description) override {
    hooks_.accessibleDescription = std::string(description);
    Annotate();
  }
  std::string DoText() const override;
  void DoSetText(std::string_view text) override;
  void DoInvalidate() override { InvalidateRect(window_, nullptr, FALSE); }

 private:
  // Takes the control's texts back from the service and lets it go: the window answers with our
  // own object from then on, or is going.
  void ClearAnnotations();

  static LRESULT CALLBACK SubclassProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                            UINT_PTR id, DWORD_PTR data);

  FormPeer& owner_;
  HWND window_ = nullptr;
  ControlHooks hooks_;
  TBounds bounds_;
  // None once the window answers with our own accessible object.
  std::unique_ptr<IAccPropServices, win32::ComRelease> annotations_{win32::AccessibleAnnotations()};
};

}  // namespace qg58
