// The display's resolution and the window frame, on every Windows from 7 SP1 on: the functions
// that tell them for each display came with Windows 10 and are looked up as the program runs, so
// that the loader asks for none of them.
#include <windows.h>

#include <dwmapi.h>

#include "platform/forms/win32/Win32Peers.h"

namespace qg58 {

namespace {

// A function of a system library the process has loaded, or none where this Windows lacks it.
template <class Function>
Function SystemFunction(const wchar_t* library, const char* name) {
  HMODULE module = GetModuleHandleW(library);
  if (!module) return nullptr;
  // Through a function type without parameters, which a cast may turn into any other.
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

UINT SystemDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
  if (screen) ReleaseDC(nullptr, screen);
  return dpi > 0 ? static_cast<UINT>(dpi) : USER_DEFAULT_SCREEN_DPI;
}

}  // namespace

UINT win32::DpiOf(HWND window) {
  using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
  static const auto getDpiForWindow =
      SystemFunction<GetDpiForWindowFunction>(L"user32.dll", "GetDpiForWindow");
  if (getDpiForWindow) {
    if (const UINT dpi = getDpiForWindow(window)) return dpi;
  }
  return SystemDpi();
}

SIZE win32::FramedSize(SIZE client, DWORD style, DWORD extendedStyle, UINT dpi) {
  using AdjustForDpiFunction = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
  static const auto adjustForDpi =
      SystemFunction<AdjustForDpiFunction>(L"user32.dll", "AdjustWindowRectExForDpi");
  RECT rect{0, 0, client.cx, client.cy};
  // Before Windows 10 every display has the system's resolution, whose frame this is.
  if (!adjustForDpi || !adjustForDpi(&rect, style, FALSE, extendedStyle, dpi))
    AdjustWindowRectEx(&rect, style, FALSE, extendedStyle);
  return {rect.right - rect.left, rect.bottom - rect.top};
}

RECT win32::VisibleRect(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  RECT visible{};
  // Without desktop composition (Windows 7's basic look) the whole rectangle shows.
  if (SUCCEEDED(
          DwmGetWindowAttribute(window, DWMWA_EXTENDED_FRAME_BOUNDS, &visible, sizeof visible)) &&
      visible.right > visible.left && visible.bottom > visible.top)
    return visible;
  return rect;
}

}  // namespace qg58
