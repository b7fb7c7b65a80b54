#pragma once

// The Win32 windows behind the class library's objects, for tests and measurements that must look
// at the window system itself. The program's own code does not include this.
#include <windows.h>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/win32/Win32Peers.h"

namespace qg58::win32 {

inline HWND WindowOf(const TForm& form) {
  return form.Peer().Window();
}

inline HWND WindowOf(const TControl& control) {
  return control.Peer().Window();
}

}  // namespace qg58::win32
