#include <windows.h>

#include <vector>

#include "platform/forms/Backend.h"
#include "platform/forms/ErrorReport.h"
#include "platform/forms/win32/Win32Peers.h"

namespace qg58 {

namespace {

// The program's visible and enabled windows but `except`.
std::vector<HWND> EnabledForms(HWND except) {
  struct Search {
    HWND except;
    std::vector<HWND> found;
  } search{except, {}};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM lParam) -> BOOL {
        auto& found = *reinterpret_cast<Search*>(lParam);
        if (window != found.except && FormPeer::Of(window) && IsWindowVisible(window) &&
            IsWindowEnabled(window))
          found.found.push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace

void ShowException(std::exception_ptr e) noexcept {
  try {
    const std::wstring caption = win32::Wide(ReportTitle());
    const std::wstring text = win32::Wide(ExceptionMessage(e) + ".");
    HWND active = GetActiveWindow();
    FormPeer* activeForm = FormPeer::Of(active);
    if (!activeForm) active = nullptr;
    // The box disables its owner itself; the program's other windows are disabled here. Disabling
    // takes the focus from a window's control: the active window's goes back there afterwards.
    if (activeForm) activeForm->SaveFocus();
    const std::vector<HWND> disabled = EnabledForms(active);
    for (HWND window : disabled) EnableWindow(window, FALSE);
    MessageBoxW(active, text.c_str(), caption.c_str(), MB_ICONSTOP | MB_OK);
    for (HWND window : disabled) {
      if (IsWindow(window)) EnableWindow(window, TRUE);
    }
    if (activeForm && IsWindow(active) && IsWindowVisible(active)) {
      SetForegroundWindow(active);
      SetActiveWindow(active);
      activeForm->RestoreFocus();
    }
  } catch (...) {
    // The report itself failed (no memory for its text): the event goes unreported rather than
    // taking the message loop down.
  }
  // The box's own code may leave the floating-point unit in another state.
  win32::SetX87ControlWord(win32::StartUpControlWord);
}

void ShowApplicationErrorBox(const std::string& caption, const std::string& text) {
  MessageBoxW(nullptr, win32::Wide(text).c_str(), win32::Wide(caption).c_str(),
              MB_ICONSTOP | MB_OK | MB_TASKMODAL);
}

}  // namespace qg58
