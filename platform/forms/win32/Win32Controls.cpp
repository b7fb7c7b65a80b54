#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

#include "platform/forms/Controls.h"
#include "platform/forms/Exceptions.h"
#include "platform/forms/win32/Win32Peers.h"

namespace qg58 {

namespace {

// Control identifiers start above the dialog manager's own (IDOK, IDCANCEL, ...).
int nextControlId = 1000;

using win32::WindowText;

// Line ends as an EDIT shows them, and back.
std::wstring WithCarriageReturns(const std::wstring& text) {
  std::wstring result;
  result.reserve(text.size());
  for (wchar_t c : text) {
    if (c == L'\n') result += L'\r';
    result += c;
  }
  return result;
}

std::wstring WithoutCarriageReturns(const std::wstring& text) {
  std::wstring result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') continue;
    result += text[i];
  }
  return result;
}

// The bitmap at its natural size from the top-left corner, taken to the form's resolution by whole
// pixels; the rest of the control in the window's colour. A device-independent bitmap holds
// $00RRGGBB words: blue, green, red and an unused byte in memory.
void PaintBitmap(HWND window, HDC dc, const TBitmap* bitmap, UINT dpi) {
  RECT client;
  GetClientRect(window, &client);
  if (bitmap) {
    const int width = win32::ToDevice(bitmap->Width(), dpi);
    const int height = win32::ToDevice(bitmap->Height(), dpi);
    std::vector<TColor> pixels = DevicePixels(*bitmap, width, height);
    for (TColor& pixel : pixels)
      pixel = (pixel & 0xFF) << 16 | (pixel & 0xFF00) | (pixel >> 16 & 0xFF);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // Negative: the rows from the top.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(width), static_cast<DWORD>(height), 0, 0, 0,
                      static_cast<UINT>(height), pixels.data(), &info, DIB_RGB_COLORS);
    ExcludeClipRect(dc, 0, 0, width, height);
  }
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
}

}  // namespace

ControlPeer::ControlPeer(FormPeer& owner, const wchar_t* className, DWORD style,
                         DWORD extendedStyle)
    : owner_(owner) {
  window_ = CreateWindowExW(extendedStyle, className, L"", WS_CHILD | WS_VISIBLE | style, 0, 0, 0,
                            0, owner.Window(),
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(nextControlId++)),
                            GetModuleHandleW(nullptr), nullptr);
  if (!window_) throw EOutOfResources();
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowSubclass(window_, &ControlPeer::SubclassProcedure, 0, reinterpret_cast<DWORD_PTR>(this));
  if (HFONT font = owner.Font()) {
    SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
}

ControlPeer::~ControlPeer() {
  // A window destroyed with its form has taken the form's peer with it.
  if (!window_) return;
  ClearAnnotations();
  RemoveWindowSubclass(window_, &ControlPeer::SubclassProcedure, 0);
  SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
  DestroyWindow(window_);
}

ControlPeer* ControlPeer::Of(HWND window) {
  if (!window || !FormPeer::Of(GetParent(window))) return nullptr;
  return reinterpret_cast<ControlPeer*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

void ControlPeer::Place() const {
  const UINT dpi = owner_.Dpi();
  SetWindowPos(window_, nullptr, win32::ToDevice(bounds_.left, dpi),
               win32::ToDevice(bounds_.top, dpi), win32::ToDevice(bounds_.width, dpi),
               win32::ToDevice(bounds_.height, dpi), SWP_NOZORDER | SWP_NOACTIVATE);
  if (hooks_.onPlaced) hooks_.onPlaced();
}

// The mouse's presses, and its releases after the control has handled them itself. The peer learns
// of its window's end when the form destroys it first.
LRESULT CALLBACK ControlPeer::SubclassProcedure(HWND window, UINT message, WPARAM wParam,
                                                LPARAM lParam, UINT_PTR, DWORD_PTR data) {
  auto* peer = reinterpret_cast<ControlPeer*>(data);
  if (message == WM_NCDESTROY) {
    peer->ClearAnnotations();
    RemoveWindowSubclass(window, &ControlPeer::SubclassProcedure, 0);
    peer->window_ = nullptr;
    return DefSubclassProc(window, message, wParam, lParam);
  }
  // Annotated, the system's object answers as the standard control's does.
  if (message == WM_GETOBJECT && static_cast<LONG>(lParam) == OBJID_CLIENT && !peer->annotations_) {
    if (const LRESULT object = win32::AccessibleObject(window, wParam)) return object;
  }
  if ((message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) && peer->hooks_.onMousePressed)
    peer->hooks_.onMousePressed();
  const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
  if (message == WM_LBUTTONUP && peer->hooks_.onMouseReleased) {
    RECT client;
    GetClientRect(window, &client);
    const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    peer->hooks_.onMouseReleased(PtInRect(&client, point) != FALSE);
  }
  return result;
}

void ControlPeer::DoSetHint(std::string_view hint) {
  hooks_.hint = std::string(hint);
  HWND tooltip = owner_.Tooltip();
  std::wstring text = win32::Wide(hint);
  TTTOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = owner_.Window();
  tool.uId = reinterpret_cast<UINT_PTR>(window_);
  tool.lpszText = text.data();
  SendMessageW(tooltip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  if (!text.empty()) SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

std::string ControlPeer::DoText() const {
  const std::wstring text = WindowText(window_);
  return win32::Utf8(hooks_.carriageReturns ? WithoutCarriageReturns(text) : text);
}

void ControlPeer::DoSetText(std::string_view text) {
  const std::wstring wide = win32::Wide(text);
  SetWindowTextW(window_, (hooks_.carriageReturns ? WithCarriageReturns(wide) : wide).c_str());
  if (hooks_.onTextSet) hooks_.onTextSet();
}

std::unique_ptr<ControlSystem> MakeControlSystem(TButton& button, TForm& owner) {
  auto peer = std::make_unique<ControlPeer>(owner.Peer(), WC_BUTTONW, BS_PUSHBUTTON, 0);
  ControlHooks& hooks = peer->Hooks();
  hooks.onClick = [&button] { button.Clicked(); };
  hooks.onCommand = [&button](WORD code) {
    if (code == BN_CLICKED) button.Clicked();
  };
  return peer;
}

std::unique_ptr<ControlSystem> MakeControlSystem(TEdit& edit, TForm& owner) {
  auto peer = std::make_unique<ControlPeer>(owner.Peer(), WC_EDITW, ES_LEFT | ES_AUTOHSCROLL,
                                            WS_EX_CLIENTEDGE);
  HWND window = peer->Window();
  SendMessageW(window, EM_SETLIMITTEXT, 0, 0);
  ControlHooks& hooks = peer->Hooks();
  hooks.onCommand = [&edit](WORD code) {
    if (code == EN_CHANGE) edit.TextChanged();
  };
  hooks.onMousePressed = [&edit] { edit.MousePressed(true); };
  hooks.onMouseReleased = [&edit](bool inside) { edit.MouseReleased(true, inside); };
  // A box keeps its text scrolled as far as the cursor needed at its last size: one that had no
  // width yet when its text was set would show nothing of it. At its new size it shows the text
  // from the start again, as far as the cursor lets it, the selection as it was.
  hooks.onPlaced = [window] {
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(window, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    SendMessageW(window, EM_SETSEL, 0, 0);
    SendMessageW(window, EM_SCROLLCARET, 0, 0);
    SendMessageW(window, EM_SETSEL, start, static_cast<LPARAM>(end));
    SendMessageW(window, EM_SCROLLCARET, 0, 0);
  };
  // The cursor after a text the program set, where typing goes on, as in a box the user filled.
  hooks.onTextSet = [window] {
    const auto end = static_cast<WPARAM>(GetWindowTextLengthW(window));
    SendMessageW(window, EM_SETSEL, end, static_cast<LPARAM>(end));
  };
  return peer;
}

namespace {

// Sizes the label to its text on one line, from its left and top.
void FitLabel(ControlPeer& peer) {
  HWND window = peer.Window();
  const std::wstring text = WindowText(window);
  HDC dc = GetDC(window);
  HGDIOBJ previous = SelectObject(dc, peer.Owner().Font());
  RECT extent{0, 0, 0, 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &extent, DT_CALCRECT | DT_SINGLELINE);
  SelectObject(dc, previous);
  ReleaseDC(window, dc);
  const UINT dpi = peer.Owner().Dpi();
  peer.Bounds().width = win32::ToLogical(extent.right - extent.left, dpi);
  peer.Bounds().height = win32::ToLogical(extent.bottom - extent.top, dpi);
  SetWindowPos(window, nullptr, 0, 0, extent.right - extent.left, extent.bottom - extent.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

std::unique_ptr<ControlSystem> MakeControlSystem(TLabel&, TForm& owner) {
  auto peer = std::make_unique<ControlPeer>(owner.Peer(), WC_STATICW, SS_LEFT, 0);
  peer->Hooks().onDpiChanged = [&control = *peer] { FitLabel(control); };
  peer->Hooks().onTextSet = [&control = *peer] { FitLabel(control); };
  return peer;
}

std::unique_ptr<ControlSystem> MakeControlSystem(TMemo&, TForm& owner) {
  // Without ES_AUTOHSCROLL a long line wraps at the box's width; without scroll bars the lines
  // stay where they are.
  auto peer = std::make_unique<ControlPeer>(owner.Peer(), WC_EDITW, ES_LEFT | ES_MULTILINE,
                                            WS_EX_CLIENTEDGE);
  SendMessageW(peer->Window(), EM_SETLIMITTEXT, 0, 0);
  peer->Hooks().carriageReturns = true;
  return peer;
}

std::unique_ptr<ControlSystem> MakeControlSystem(TImage& image, TForm& owner) {
  auto peer = std::make_unique<ControlPeer>(owner.Peer(), win32::PictureClass, 0, 0);
  peer->Hooks().onPaint = [&image, window = peer->Window(), &form = owner.Peer()](HDC dc) {
    PaintBitmap(window, dc, image.Bitmap(), form.Dpi());
  };
  return peer;
}

}  // namespace qg58
