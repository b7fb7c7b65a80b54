#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/arith/X87State.h"
#include "platform/forms/Application.h"
#include "platform/forms/Backend.h"
#include "platform/forms/ErrorReport.h"
#include "platform/forms/win32/Win32Peers.h"

namespace qg58 {

namespace {

// Alt+letter clicks the button the form names for that access key, and Enter the focused button,
// without moving the focus: the dialog manager would move it to the button first, and would turn
// Enter into IDOK.
bool HandleKey(const MSG& message) {
  if (message.message != WM_SYSCHAR && message.message != WM_KEYDOWN) return false;
  FormPeer* form = FormPeer::Of(GetAncestor(message.hwnd, GA_ROOT));
  if (!form) return false;
  if (message.message == WM_KEYDOWN) {
    if (message.wParam != VK_RETURN) return false;
    ControlPeer* focused = ControlPeer::Of(GetFocus());
    if (!focused || !focused->Hooks().onClick) return false;
    focused->Hooks().onClick();
    return true;
  }
  TButton* button = form->Form().AccessKeyTarget(static_cast<char32_t>(message.wParam));
  if (!button) return false;
  button->Clicked();
  return true;
}

HICON LoadIconResource(HINSTANCE instance, const std::wstring& name, int metricX, int metricY) {
  return static_cast<HICON>(LoadImageW(instance, name.c_str(), IMAGE_ICON,
                                       GetSystemMetrics(metricX), GetSystemMetrics(metricY),
                                       LR_DEFAULTCOLOR | LR_SHARED));
}

// The picture paints its bitmap and keeps the font its form gives it, as every control does.
LRESULT CALLBACK PictureProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SETFONT) {
    SetWindowLongPtrW(window, 0, static_cast<LONG_PTR>(wParam));
    return 0;
  }
  if (message == WM_GETFONT) return GetWindowLongPtrW(window, 0);
  if (message == WM_ERASEBKGND) return 1;
  if (message == WM_PAINT) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    ControlPeer* peer = ControlPeer::Of(window);
    if (peer && peer->Hooks().onPaint) Guard([&] { peer->Hooks().onPaint(dc); });
    EndPaint(window, &paint);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// The application's own window, never shown: every top-level window is told of a change of the
// system's settings, this one reports it to the application.
constexpr wchar_t ApplicationClass[] = L"QG58Application";

LRESULT CALLBACK ApplicationProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SETTINGCHANGE && lParam &&
      std::wcscmp(reinterpret_cast<const wchar_t*>(lParam), L"intl") == 0)
    Guard([] { RegionalSettingsChanged(); });
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

void win32::Deliver(MSG& message) {
  bool handled = false;
  Guard([&] { handled = HandleKey(message); });
  if (handled) return;
  if (HWND root = GetAncestor(message.hwnd, GA_ROOT); FormPeer::Of(root)) {
    if (IsDialogMessageW(root, &message)) return;
  }
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

// Brings the window system up (the program's manifest declares it aware of each display's
// resolution): COM (through which screen readers in
// other processes reach the controls' accessible objects), the common controls, the window classes
// with the program's icon, and the application's own window, the check that a window can be made
// at all.
class ApplicationPeer final : public ApplicationSystem {
 public:
  explicit ApplicationPeer(const std::string& programName);
  ApplicationPeer(const ApplicationPeer&) = delete;
  ApplicationPeer& operator=(const ApplicationPeer&) = delete;
  ~ApplicationPeer() override {
    DestroyWindow(window_);
    if (comStarted_) CoUninitialize();
  }

  void DoRun(void (*ended)()) override {
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) win32::Deliver(message);
    ended();
  }
  void DoQuit() override { PostQuitMessage(0); }

 private:
  bool comStarted_ = false;
  HWND window_ = nullptr;
};

ApplicationPeer::ApplicationPeer(const std::string& programName) {
  // A thread of Windows starts in 53-bit precision; only fldcw sets the precision on x64.
  SetX87StartUpState();
  if (X87ControlWord() != StartUpX87ControlWord) {
    throw std::runtime_error("The floating-point unit does not take extended precision");
  }
  comStarted_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
  const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX),
                                      ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);

  HINSTANCE instance = GetModuleHandleW(nullptr);
  const std::wstring iconName = win32::Wide(ApplicationIconName);
  HICON icon = LoadIconResource(instance, iconName, SM_CXICON, SM_CYICON);
  HICON smallIcon = LoadIconResource(instance, iconName, SM_CXSMICON, SM_CYSMICON);

  WNDCLASSEXW form{};
  form.cbSize = sizeof form;
  form.lpfnWndProc = FormPeer::Procedure;
  form.cbWndExtra = sizeof(FormPeer*);
  form.hInstance = instance;
  form.hIcon = icon;
  form.hIconSm = smallIcon;
  form.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  form.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  form.lpszClassName = win32::FormClass;
  WNDCLASSEXW picture{};
  picture.cbSize = sizeof picture;
  picture.lpfnWndProc = PictureProcedure;
  picture.cbWndExtra = sizeof(HFONT);
  picture.hInstance = instance;
  picture.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  picture.lpszClassName = win32::PictureClass;
  WNDCLASSEXW application{};
  application.cbSize = sizeof application;
  application.lpfnWndProc = ApplicationProcedure;
  application.hInstance = instance;
  application.lpszClassName = ApplicationClass;
  // The classes stay registered until the process ends, for every application object it makes.
  for (const WNDCLASSEXW* windowClass : {&form, &picture, &application}) {
    if (!RegisterClassExW(windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
      throw std::runtime_error("The window classes cannot be registered");
  }

  // Without a display (Wine with none) no top-level window can be made, and a loop would wait
  // for messages that never come.
  window_ = CreateWindowExW(0, ApplicationClass, L"", WS_OVERLAPPED, 0, 0, 1, 1, nullptr, nullptr,
                            instance, nullptr);
  if (!window_) {
    const DWORD error = GetLastError();
    std::string line = programName + ": cannot make a window: no display can be reached";
    if (error != 0) line += " (error " + std::to_string(error) + ")";
    std::fputs((line + "\n").c_str(), stderr);
    std::fflush(stderr);
    std::_Exit(1);
  }
}

std::string ExecutablePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      return win32::Utf8(path);
    }
    path.resize(path.size() * 2);
  }
}

std::unique_ptr<ApplicationSystem> StartWindowSystem(std::string& programName) {
  return std::make_unique<ApplicationPeer>(ModuleName(programName));
}

}  // namespace qg58
