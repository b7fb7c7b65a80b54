// The Win32 backend's driver: real input through SendInput, so that the system routes each click
// and key as it routes a user's (a disabled window takes no click, keys go to the focus of the
// active window), and the event loop pumped as the application's own loop pumps it. Here the loop,
// the driver's own window and what is done to the windows; the input in Win32Input.cpp, the
// message boxes in Win32Reports.cpp, the pictures in Win32Pictures.cpp.
#include "platform/forms/win32/driver/Win32Driver.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/forms/Application.h"
#include "platform/forms/ErrorReport.h"
#include "platform/forms/win32/Win32Handles.h"
#include "tests/driver/Driver.h"

namespace qg58::driver {

using namespace detail;

namespace {

// Off until WatchForEscapedExceptions; until then an exception from a message passes out of Drain
// to the test that was waiting.
bool watchingEscapes = false;

std::vector<std::string>& Escaped() {
  static std::vector<std::string> messages;
  return messages;
}

// One message as the application's loop handles it.
void DispatchWatched(MSG& message) {
  if (!watchingEscapes) return win32::Deliver(message);
  try {
    win32::Deliver(message);
  } catch (...) {
    // Only the text is kept and the loop goes on, so the messages queued behind the failed one are
    // still handled.
    Escaped().push_back("an exception reached the event loop: " +
                        ExceptionMessage(std::current_exception()));
  }
}

constexpr UINT RunAction = WM_APP + 0x51;

// Pending actions by id. The same id travels as the wParam of RunAction or as the timer's id, so
// either route finds its action here.
std::map<UINT_PTR, std::function<void()>>& Actions() {
  static std::map<UINT_PTR, std::function<void()>> actions;
  return actions;
}

void RunActionOf(UINT_PTR id) {
  auto found = Actions().find(id);
  if (found == Actions().end()) return;
  // Taken out of the map before it runs: the action may pump events or call Later, which changes
  // the map, and it must not run twice.
  const std::function<void()> action = std::move(found->second);
  Actions().erase(found);
  action();
}

LRESULT CALLBACK DriverProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case RunAction:
      RunActionOf(static_cast<UINT_PTR>(wParam));
      return 0;
    case ReadBox:
      ReadReport(reinterpret_cast<HWND>(wParam));
      return 0;
    case WM_TIMER:
      // A window timer repeats until it is killed. It goes first, since the action may run a loop
      // of its own in which the timer would fire again.
      KillTimer(window, wParam);
      if (wParam == BoxTimer) {
        ReadPendingReport();
      } else {
        RunActionOf(static_cast<UINT_PTR>(wParam));
      }
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

// Ids count up from 1 and are not reused, so a timer message that arrives after its action was
// erased finds nothing to run.
UINT_PTR NextActionId() {
  static UINT_PTR next = 0;
  return ++next;
}

}  // namespace

namespace detail {

// The buffer starts zeroed, so a failed call gives an empty string; a name longer than 63
// characters is cut.
std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

RECT OuterOf(HWND window) {
  RECT outer{};
  GetWindowRect(window, &outer);
  return outer;
}

HWND Handle(const TControl& control) {
  return win32::WindowOf(control);
}
HWND Handle(const TForm& form) {
  return win32::WindowOf(form);
}

bool Drain() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // Taking WM_QUIT out of the queue uses it up, so it is posted again with the same exit code
      // for the loop outside.
      PostQuitMessage(static_cast<int>(message.wParam));
      return false;
    }
    DispatchWatched(message);
  }
  return true;
}

HWND DriverWindow() {
  static HWND window = [] {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DriverProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"qg58TestDriver";
    RegisterClassW(&windowClass);
    return CreateWindowExW(0, L"qg58TestDriver", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
  }();
  return window;
}

// Waits for the opposite: true when 150 ms of handled events pass without the activation being
// lost, false as soon as it is.
bool StaysActive(const std::function<bool()>& active) {
  return !WaitUntil([&] { return !active(); }, 150);
}

// Up to 20 tries of at most about 500 + 150 ms each, so some 13 seconds before it gives up.
bool BringToFront(HWND root) {
  const auto active = [root] { return GetActiveWindow() == root; };
  for (int tries = 0; tries < 20; ++tries) {
    if (!active()) {
      SetForegroundWindow(root);
      SetActiveWindow(root);
      WaitUntil(active, 500);
    }
    if (StaysActive(active)) return true;
  }
  return false;
}

}  // namespace detail

TControl* Focused(const TForm& form) {
  for (const auto& control : form.Controls()) {
    if (control->Focused()) return control.get();
  }
  return nullptr;
}

bool Activate(TForm& form) {
  HWND window = Handle(form);
  SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  // A disabled window, such as one behind a modal box, is not forced forward; it is only waited
  // for.
  return IsWindowEnabled(window) ? BringToFront(window) : WaitActive(form);
}

bool WaitActive(TForm& form) {
  const auto active = [&] { return form.Active(); };
  const Clock::time_point end = Clock::now() + std::chrono::seconds(5);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
    // The five seconds cover all rounds together: if the activation is lost after 4.2 s, the next
    // wait gets 800 ms. A remainder below zero becomes 0, which still checks once.
    if (!WaitUntil(active, static_cast<int>(std::max<std::int64_t>(left.count(), 0)))) return false;
    if (StaysActive(active)) return true;
    if (Clock::now() > end) return false;
  }
}

bool WaitExposed(TForm& form) {
  HWND window = Handle(form);
  return WaitUntil([window] {
    // With no rectangle asked for, GetUpdateRect only tells whether something is still to be
    // painted.
    return IsWindowVisible(window) && !IsIconic(window) && !GetUpdateRect(window, nullptr, FALSE);
  });
}

void Minimise(TForm& form) {
  SendMessageW(Handle(form), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  WaitUntil([&] { return form.Minimized(); });
}

void Move(TForm& form, int left, int top) {
  HWND window = Handle(form);
  SetWindowPos(window, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  WaitUntil([&] { return form.Left() == left && form.Top() == top; }, 2000);
}

void CloseBox(TForm& form) {
  // The default window procedure turns this into WM_CLOSE, so the form has had its close request
  // before the call returns.
  SendMessageW(Handle(form), WM_SYSCOMMAND, SC_CLOSE, 0);
  Drain();
}

void Later(int milliseconds, std::function<void()> action) {
  const UINT_PTR id = NextActionId();
  // Stored before the message or timer exists, so that neither can arrive without its action.
  Actions().emplace(id, std::move(action));
  if (milliseconds <= 0) {
    PostMessageW(DriverWindow(), RunAction, id, 0);
  } else {
    SetTimer(DriverWindow(), id, static_cast<UINT>(milliseconds), nullptr);
  }
}

bool RunEndsByItself(int milliseconds) {
  bool timedOut = false;
  const UINT_PTR id = NextActionId();
  Actions().emplace(id, [&timedOut] {
    timedOut = true;
    PostQuitMessage(1);
  });
  SetTimer(DriverWindow(), id, static_cast<UINT>(milliseconds), nullptr);
  Application->Run();
  KillTimer(DriverWindow(), id);
  // The action refers to the local timedOut and must not outlive this call. KillTimer leaves a
  // timer message already queued, which then finds no action.
  Actions().erase(id);
  return !timedOut;
}

void ProcessEvents(int milliseconds) {
  const Clock::time_point end = Clock::now() + std::chrono::milliseconds(milliseconds);
  if (!Drain()) return;
  for (Clock::time_point now = Clock::now(); now < end; now = Clock::now()) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now).count();
    // The remainder is rounded down to whole milliseconds; the extra one keeps a rest of 0.4 ms
    // from becoming a wait of 0 that spins. MWMO_INPUTAVAILABLE also wakes for input that was
    // already seen but is still queued.
    MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(left) + 1, QS_ALLINPUT,
                                MWMO_INPUTAVAILABLE);
    if (!Drain()) return;
  }
}

bool WaitUntil(const std::function<bool()>& holds, int milliseconds) {
  const Clock::time_point end = Clock::now() + std::chrono::milliseconds(milliseconds);
  // The condition is looked at before any event is handled, so one that already holds returns at
  // once and leaves the queue alone.
  while (!holds()) {
    if (Clock::now() > end) return holds();
    ProcessEvents(5);
  }
  return true;
}

void WatchForEscapedExceptions() {
  watchingEscapes = true;
  // An exception that leaves a window procedure called from the application's own loop cannot be
  // caught here; the run time ends the process, and says so first.
  static const std::terminate_handler previous = std::set_terminate([] {
    std::fputs("driver: an exception reached the event loop and ended the program\n", stderr);
    if (previous) previous();
    // A terminate handler must not return, even if the previous one does.
    std::abort();
  });
}

const std::vector<std::string>& EscapedExceptions() {
  return Escaped();
}

}  // namespace qg58::driver
