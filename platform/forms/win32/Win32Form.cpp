#include <windows.h>

#include <commctrl.h>

#include <cwchar>
#include <memory>
#include <utility>
#include <vector>

#include "platform/forms/Backend.h"
#include "platform/forms/ErrorReport.h"
#include "platform/forms/Exceptions.h"
#include "platform/forms/Form.h"
#include "platform/forms/win32/Win32Peers.h"

namespace qg58 {

FormPeer::FormPeer(TForm& form) : form_(form) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  window_ =
      CreateWindowExW(0, win32::FormClass, L"", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                      CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
  if (!window_) throw EOutOfResources();
  SetWindowLongPtrW(window_, 0, reinterpret_cast<LONG_PTR>(this));
  dpi_ = win32::DpiOf(window_);
}

// The slot is cleared before DestroyWindow, so the messages sent during destruction go to the
// default procedure and not to a peer half gone. The font goes last, once no child window can
// still draw with it.
FormPeer::~FormPeer() {
  if (tooltip_) DestroyWindow(tooltip_);
  SetWindowLongPtrW(window_, 0, 0);
  DestroyWindow(window_);
  if (font_) DeleteObject(font_);
}

FormPeer* FormPeer::Of(HWND window) {
  if (!window) return nullptr;
  wchar_t className[16];
  // Index 0 means something else in another class's windows, so the class is compared first. A
  // name longer than 15 characters arrives cut, which cannot match the 8 of FormClass.
  if (!GetClassNameW(window, className, static_cast<int>(std::size(className))) ||
      std::wcscmp(className, win32::FormClass) != 0)
    return nullptr;
  return reinterpret_cast<FormPeer*>(GetWindowLongPtrW(window, 0));
}

LRESULT CALLBACK FormPeer::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* peer = reinterpret_cast<FormPeer*>(GetWindowLongPtrW(window, 0));
  // CreateWindowExW sends messages before the constructor has stored the pointer; they end here.
  if (!peer) return DefWindowProcW(window, message, wParam, lParam);
  LRESULT result = 0;
  // The result stays 0 unless Handle returns normally.
  Guard([&] { result = peer->Handle(message, wParam, lParam); });
  return result;
}

LRESULT FormPeer::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:
      form_.CloseRequested();
      return 0;
    case WM_ACTIVATE:
      // Not the default window procedure's: it would put the focus on the window itself.
      if (LOWORD(wParam) == WA_INACTIVE) {
        form_.Deactivated();
      } else if (!HIWORD(wParam)) {
        form_.Activated();
      }
      return 0;
    case WM_SETFOCUS:
      // The window itself gets the focus when it is restored: its control takes it over.
      form_.RestoreFocus();
      return 0;
    case WM_COMMAND:
      // IDOK and IDCANCEL from the dialog manager (Enter in an entry box, Escape) do nothing.
      if (lParam) {
        ControlPeer* control = ControlPeer::Of(reinterpret_cast<HWND>(lParam));
        if (control && control->Hooks().onCommand) control->Hooks().onCommand(HIWORD(wParam));
      }
      return 0;
    case WM_DPICHANGED:
      ChangeDpi(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

int FormPeer::MakeFont(std::wstring face, int height, int pixelsPerInch) {
  fontFace_ = std::move(face);
  fontHeight_ = height;
  fontPixelsPerInch_ = pixelsPerInch;
  // Negative: the characters' height, not the text cell's.
  HFONT font = CreateFontW(-FontPixelHeight(height, pixelsPerInch, static_cast<int>(dpi_)), 0, 0, 0,
                           FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                           fontFace_.c_str());
  if (!font) throw EOutOfResources();
  if (font_) DeleteObject(font_);
  font_ = font;
  SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  HDC dc = GetDC(window_);
  HGDIOBJ previous = SelectObject(dc, font_);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, previous);
  ReleaseDC(window_, dc);
  return win32::ToLogical(metrics.tmHeight, dpi_);
}

void FormPeer::ChangeDpi(UINT dpi, const RECT& suggested) {
  dpi_ = dpi;
  // The font as a start at this resolution makes it, and the layout for its text height there.
  if (font_) {
    const int textHeight = MakeFont(fontFace_, fontHeight_, fontPixelsPerInch_);
    for (const auto& control : form_.Controls()) {
      SendMessageW(control->Peer().Window(), WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    }
    changingDpi_ = true;
    form_.ScaleTo(textHeight);
    changingDpi_ = false;
  }
  for (const auto& control : form_.Controls()) {
    ControlPeer& peer = control->Peer();
    peer.Place();
    if (peer.Hooks().onDpiChanged) peer.Hooks().onDpiChanged();
  }
  SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  // The suggestion scales the outer size; the client area is the new layout's, which differs
  // where the text height's ratio changed as well, and the frame is the one the window has now.
  RECT outer{};
  GetWindowRect(window_, &outer);
  RECT client{};
  GetClientRect(window_, &client);
  const SIZE wanted{win32::ToDevice(clientWidth_, dpi_), win32::ToDevice(clientHeight_, dpi_)};
  if (client.right != wanted.cx || client.bottom != wanted.cy) {
    SetWindowPos(window_, nullptr, 0, 0, outer.right - outer.left + wanted.cx - client.right,
                 outer.bottom - outer.top + wanted.cy - client.bottom,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // The picture's pixels are blocks of another size now.
  RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

HWND FormPeer::Tooltip() {
  if (!tooltip_) {
    tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                               WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    if (!tooltip_) throw EOutOfResources();
  }
  return tooltip_;
}

void FormPeer::DoFrame(std::string_view caption, int left, int top) {
  SetWindowTextW(window_, win32::Wide(caption).c_str());
  left_ = left;
  top_ = top;
  // The place first: the resolution is that of the display the window stands on.
  SetWindowPos(window_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  dpi_ = win32::DpiOf(window_);
}

void FormPeer::DoSetClientSize(int width, int height) {
  clientWidth_ = width;
  clientHeight_ = height;
  if (changingDpi_) return;
  // A window that has shown stays where it is now, moved by the user or not.
  if (placedShown_) {
    const RECT visible = win32::VisibleRect(window_);
    left_ = visible.left;
    top_ = visible.top;
  }
  Place();
}

ClientSize FormPeer::DoClientSize() const {
  RECT client{};
  GetClientRect(window_, &client);
  return {win32::ToLogical(client.right, dpi_), win32::ToLogical(client.bottom, dpi_)};
}

void FormPeer::Place() {
  const SIZE outer =
      win32::FramedSize({win32::ToDevice(clientWidth_, dpi_), win32::ToDevice(clientHeight_, dpi_)},
                        static_cast<DWORD>(GetWindowLongW(window_, GWL_STYLE)),
                        static_cast<DWORD>(GetWindowLongW(window_, GWL_EXSTYLE)), dpi_);
  RECT rect;
  GetWindowRect(window_, &rect);
  const RECT visible = win32::VisibleRect(window_);
  // With an invisible border of 7 pixels, a left_ of 100 puts the window at 93, so that the
  // visible edge stands at 100.
  SetWindowPos(window_, nullptr, left_ - (visible.left - rect.left),
               top_ - (visible.top - rect.top), outer.cx, outer.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormPeer::DoShow() {
  // A window hidden while minimised comes back restored, at the place and size it had.
  ShowWindow(window_, IsIconic(window_) ? SW_RESTORE : SW_SHOW);
  if (!placedShown_) {
    placedShown_ = true;
    const RECT frame = win32::VisibleRect(window_);
    // Only the first showing corrects the place; later ones leave the window where the user moved
    // it.
    if (frame.left != left_ || frame.top != top_) Place();
  }
  // The window's background is erased by now: a picture paints at once rather than after every
  // other control in the loop, so that the curve is the first thing seen.
  for (const auto& control : form_.Controls()) {
    const ControlPeer& peer = control->Peer();
    if (peer.Hooks().onPaint) UpdateWindow(peer.Window());
  }
  BringWindowToTop(window_);
  DoActivate();
  if (alert_) NotifyWinEvent(EVENT_SYSTEM_ALERT, window_, OBJID_CLIENT, CHILDID_SELF);
}

void FormPeer::DoHide() {
  ShowWindow(window_, SW_HIDE);
}

void FormPeer::DoActivate() {
  SetForegroundWindow(window_);
  SetActiveWindow(window_);
}

int FormPeer::DoFont(const TFontDescription& font, int pixelsPerInch) {
  return MakeFont(win32::Wide(font.Name), font.Height, pixelsPerInch);
}

void FormPeer::DoTabOrder(const std::vector<TControl*>& order) {
  // The dialog manager goes through the child windows in their z-order.
  HWND previous = HWND_TOP;
  for (TControl* control : order) {
    HWND window = control->Peer().Window();
    SetWindowLongPtrW(window, GWL_STYLE, GetWindowLongPtrW(window, GWL_STYLE) | WS_TABSTOP);
    // Each window goes directly behind the one before it, so the order A, B, C ends with A on top
    // and Tab visits them in that sequence.
    SetWindowPos(window, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    previous = window;
  }
}

std::string FormPeer::DoCaption() const {
  return win32::Utf8(win32::WindowText(window_));
}

TBounds FormPeer::DoPlace() const {
  const RECT rect = win32::VisibleRect(window_);
  return {rect.left, rect.top, win32::ToLogical(rect.right - rect.left, dpi_),
          win32::ToLogical(rect.bottom - rect.top, dpi_)};
}

bool FormPeer::DoVisible() const {
  return IsWindowVisible(window_);
}

bool FormPeer::DoActive() const {
  return GetActiveWindow() == window_;
}

bool FormPeer::DoMinimized() const {
  return IsIconic(window_);
}

bool FormPeer::DoEnabled() const {
  return IsWindowEnabled(window_);
}

void FormPeer::DoSetEnabled(bool enabled) {
  EnableWindow(window_, enabled);
}

void FormPeer::DoClose() {
  SendMessageW(window_, WM_CLOSE, 0, 0);
}

TControl* FormPeer::DoFocusedControl() const {
  HWND focus = GetFocus();
  for (const auto& control : form_.Controls()) {
    if (control->Peer().Window() == focus) return control.get();
  }
  return nullptr;
}

bool FormPeer::DoFocus(TControl* control) {
  if (!control) {
    // Setting the focus here raises WM_SETFOCUS, which calls RestoreFocus; should that come back
    // without a control, this test ends the round.
    if (GetFocus() != window_) SetFocus(window_);
    return true;
  }
  HWND window = control->Peer().Window();
  // A control counts as visible only if its form is too, so this gives false while the form is
  // hidden.
  if (!window || !IsWindowEnabled(window) || !IsWindowVisible(window)) return false;
  SetFocus(window);
  return true;
}

void FormPeer::DoAnnounceAsAlert() {
  // Only DoShow reads this, so it must be set before the form is shown.
  alert_ = true;
}

std::unique_ptr<FormSystem> MakeFormSystem(TForm& form) {
  return std::make_unique<FormPeer>(form);
}

}  // namespace qg58
