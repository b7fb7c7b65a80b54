#pragma once

// A window's text as the user reads it, for the driver and the probes alike.
#include <windows.h>

#include <string>

#include "platform/forms/win32/WideText.h"

namespace qg58::driver {

inline std::string TextOf(HWND window) {
  return win32::Utf8(win32::WindowText(window));
}

}  // namespace qg58::driver
