#pragma once

// A window's text as the user reads it, for the driver and the probes alike.
#include <windows.h>

#include <cstddef>
#include <string>

#include "platform/forms/win32/WideText.h"

namespace qg58::driver {

inline std::string TextOf(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), int(text.size()))));
  return win32::Utf8(text);
}

}  // namespace qg58::driver
