#include <windows.h>

#include "platform/arith/X87State.h"
#include "platform/forms/Backend.h"
#include "platform/forms/win32/Win32Peers.h"

namespace qg58 {

void ShowReportBox(TForm* owner, const std::string& caption, const std::string& text,
                   std::function<void()> dismissed) {
  // The box disables its owner itself while it is up.
  MessageBoxW(owner ? owner->Peer().Window() : nullptr, win32::Wide(text).c_str(),
              win32::Wide(caption).c_str(), MB_ICONSTOP | MB_OK);
  // The box's own code may leave the floating-point unit in another state.
  SetX87StartUpState();
  dismissed();
}

bool ReportBoxDisablesItsOwner() {
  return true;
}

void ShowApplicationErrorBox(const std::string& caption, const std::string& text) {
  MessageBoxW(nullptr, win32::Wide(text).c_str(), win32::Wide(caption).c_str(),
              MB_ICONSTOP | MB_OK | MB_TASKMODAL);
}

}  // namespace qg58
