#pragma once

// What the Win32 checks read of the system's windows behind the class library's objects.
#include <windows.h>

#include <string>

#include "platform/forms/win32/Win32Handles.h"
#include "platform/forms/win32/driver/WindowText.h"

namespace qg58::testing {

inline std::wstring WindowClass(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

inline LONG_PTR Style(HWND window) {
  return GetWindowLongPtrW(window, GWL_STYLE);
}

inline LONG_PTR ExtendedStyle(HWND window) {
  return GetWindowLongPtrW(window, GWL_EXSTYLE);
}

// A font as it was asked for.
inline LOGFONTW Described(HFONT font) {
  LOGFONTW described{};
  GetObjectW(font, sizeof described, &described);
  return described;
}

inline HFONT FontOf(HWND control) {
  return reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
}

// The face the system chose for the font.
inline std::wstring FaceOf(HFONT font) {
  HDC dc = GetDC(nullptr);
  const HGDIOBJ previous = SelectObject(dc, font);
  wchar_t face[LF_FACESIZE] = {};
  GetTextFaceW(dc, LF_FACESIZE, face);
  SelectObject(dc, previous);
  ReleaseDC(nullptr, dc);
  return face;
}

// The message box of this thread that is up, if any.
inline HWND MessageBoxUp() {
  HWND found = nullptr;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM data) -> BOOL {
        if (WindowClass(window) == L"#32770" && IsWindowVisible(window)) {
          *reinterpret_cast<HWND*>(data) = window;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

}  // namespace qg58::testing
