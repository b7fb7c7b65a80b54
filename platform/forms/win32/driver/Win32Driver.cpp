// The Win32 backend's driver: real input through SendInput, so that the system routes each click
// and key as it routes a user's (a disabled window takes no click, keys go to the focus of the
// active window), and the event loop pumped as the application's own loop pumps it.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/forms/Application.h"
#include "platform/forms/ErrorReport.h"
#include "platform/forms/win32/Win32Handles.h"
#include "tests/driver/Driver.h"
#include "platform/forms/win32/driver/WindowText.h"

namespace qg58::driver {

namespace {

using Clock = std::chrono::steady_clock;

using win32::Wide;

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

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
    Escaped().push_back("an exception reached the event loop: " +
                        ExceptionMessage(std::current_exception()));
  }
}

// Handles every message that is due; false when it met the quit request, which it leaves in the
// queue for the application's loop.
bool Drain() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));
      return false;
    }
    DispatchWatched(message);
  }
  return true;
}

// The driver's own message-only window: the actions of Later and the reading of message boxes run
// in its window procedure, from whatever loop is running, the boxes' own included.
constexpr UINT RunAction = WM_APP + 0x51;
constexpr UINT ReadBox = WM_APP + 0x52;
// The timer of a box that is not up yet, above the ids of the actions.
constexpr UINT_PTR BoxTimer = UINT_PTR(1) << 30;
HWND pendingBox = nullptr;

std::map<UINT_PTR, std::function<void()>>& Actions() {
  static std::map<UINT_PTR, std::function<void()>> actions;
  return actions;
}

void RunActionOf(UINT_PTR id) {
  auto found = Actions().find(id);
  if (found == Actions().end()) return;
  const std::function<void()> action = std::move(found->second);
  Actions().erase(found);
  action();
}

void ReadReport(HWND box);

LRESULT CALLBACK DriverProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case RunAction:
      RunActionOf(static_cast<UINT_PTR>(wParam));
      return 0;
    case ReadBox:
      ReadReport(reinterpret_cast<HWND>(wParam));
      return 0;
    case WM_TIMER:
      KillTimer(window, wParam);
      if (wParam == BoxTimer) {
        ReadReport(pendingBox);
      } else {
        RunActionOf(static_cast<UINT_PTR>(wParam));
      }
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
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

UINT_PTR NextActionId() {
  static UINT_PTR next = 0;
  return ++next;
}

// The control's window, and its top-level window.
HWND Handle(const TControl& control) {
  return win32::WindowOf(control);
}
HWND Handle(const TForm& form) {
  return win32::WindowOf(form);
}

void Send(std::vector<INPUT> inputs) {
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

INPUT MouseInput(DWORD flags, LONG dx = 0, LONG dy = 0) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dx = dx;
  input.mi.dy = dy;
  input.mi.dwFlags = flags;
  return input;
}

// A mouse event at (x, y) of the screen. The system takes the pixel as dx * width / 65536,
// rounded down.
INPUT MouseAt(POINT point, DWORD flags) {
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  const LONG dx = static_cast<LONG>((point.x * 65536LL + width - 1) / width);
  const LONG dy = static_cast<LONG>((point.y * 65536LL + height - 1) / height);
  return MouseInput(flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, dx, dy);
}

// Moves the pointer to (x, y) of the screen, as a mouse does.
void MoveTo(POINT point) {
  Send({MouseAt(point, 0)});
  POINT now{};
  if (!GetCursorPos(&now) || now.x != point.x || now.y != point.y) SetCursorPos(point.x, point.y);
  Drain();
}

// A point of the control, in its own coordinates from its outer top-left corner, on the screen.
POINT ScreenPoint(HWND control, int x, int y) {
  RECT outer{};
  GetWindowRect(control, &outer);
  return POINT{outer.left + x, outer.top + y};
}

// The user sees the window where the click goes: one of the program's windows that covers the
// point goes behind it first. A disabled window is left where it is, so that the click meets it.
void Uncover(HWND control, POINT point) {
  HWND root = GetAncestor(control, GA_ROOT);
  if (!IsWindowEnabled(root)) return;
  HWND under = WindowFromPoint(point);
  // A hint that came up under the pointer goes away as the pointer moves on.
  if (under && ClassOf(under) == TOOLTIPS_CLASSW) {
    SendMessageW(under, TTM_POP, 0, 0);
    Drain();
    under = WindowFromPoint(point);
  }
  if (under && GetAncestor(under, GA_ROOT) != root) {
    SetWindowPos(root, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    Drain();
  }
}

void Press(HWND control, int x, int y, DWORD down, DWORD up) {
  const POINT point = ScreenPoint(control, x, y);
  Uncover(control, point);
  MoveTo(point);
  // The button events carry the point too: the display's own report of an earlier position of
  // the pointer, handled meanwhile, would otherwise move the press elsewhere.
  Send({MouseAt(point, down), MouseAt(point, up)});
  Drain();
}

RECT OuterOf(HWND window) {
  RECT outer{};
  GetWindowRect(window, &outer);
  return outer;
}

struct KeyPress {
  WORD key = 0;
  bool extended = false;
  std::vector<WORD> modifiers;
};

KeyPress Parse(std::string_view name) {
  KeyPress press;
  for (std::size_t plus; (plus = name.find('+')) != std::string_view::npos && plus > 0;
       name.remove_prefix(plus + 1)) {
    const std::string_view modifier = name.substr(0, plus);
    if (modifier == "Alt") press.modifiers.push_back(VK_MENU);
    if (modifier == "Ctrl") press.modifiers.push_back(VK_CONTROL);
    if (modifier == "Shift") press.modifiers.push_back(VK_SHIFT);
  }
  struct Named {
    std::string_view name;
    WORD key;
    bool extended;
  };
  static const Named named[] = {
      {"Return", VK_RETURN, false}, {"Enter", VK_RETURN, true},   {"Space", VK_SPACE, false},
      {"Tab", VK_TAB, false},       {"Escape", VK_ESCAPE, false}, {"Backspace", VK_BACK, false},
      {"Delete", VK_DELETE, true},  {"Home", VK_HOME, true},      {"End", VK_END, true},
      {"F4", VK_F4, false},
  };
  for (const Named& key : named) {
    if (name == key.name) {
      press.key = key.key;
      press.extended = key.extended;
    }
  }
  if (name.size() == 1) {
    const char c = name[0];
    if (c >= 'a' && c <= 'z') press.key = static_cast<WORD>('A' + (c - 'a'));
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) press.key = static_cast<WORD>(c);
  }
  if (press.key == 0) {
    std::fprintf(stderr, "driver: no key \"%.*s\"\n", int(name.size()), name.data());
    std::abort();
  }
  return press;
}

INPUT KeyInput(WORD key, bool up, bool extended = false) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (extended ? KEYEVENTF_EXTENDEDKEY : 0);
  return input;
}

std::vector<INPUT> KeysOf(const KeyPress& press) {
  std::vector<INPUT> inputs;
  for (WORD modifier : press.modifiers) inputs.push_back(KeyInput(modifier, false));
  inputs.push_back(KeyInput(press.key, false, press.extended));
  inputs.push_back(KeyInput(press.key, true, press.extended));
  for (auto m = press.modifiers.rbegin(); m != press.modifiers.rend(); ++m)
    inputs.push_back(KeyInput(*m, true));
  return inputs;
}

// The keys that type one character on the keyboard, or the character itself where no key does.
std::vector<INPUT> KeysTyping(wchar_t c) {
  const SHORT scan = VkKeyScanW(c);
  if (scan == -1) {
    INPUT down{};
    down.type = INPUT_KEYBOARD;
    down.ki.wScan = c;
    down.ki.dwFlags = KEYEVENTF_UNICODE;
    INPUT up = down;
    up.ki.dwFlags |= KEYEVENTF_KEYUP;
    return {down, up};
  }
  KeyPress press;
  press.key = static_cast<WORD>(scan & 0xFF);
  if (scan & 0x100) press.modifiers.push_back(VK_SHIFT);
  if (scan & 0x200) press.modifiers.push_back(VK_CONTROL);
  if (scan & 0x400) press.modifiers.push_back(VK_MENU);
  return KeysOf(press);
}

// The window manager hands the activation to a window shown a moment before by itself, on a
// busy machine some time after the program has made another one active: a window counts as
// active once it has stayed active for a while.
bool StaysActive(const std::function<bool()>& active) {
  return !WaitUntil([&] { return !active(); }, 150);
}

// Makes the window active until it stays so; whether it did.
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

// Keys go to the focus of the active window: the window is brought forward and the control
// given the focus first, as the user's click would.
void ToFront(HWND root) {
  if (GetActiveWindow() != root && IsWindowEnabled(root)) BringToFront(root);
}

void FocusFor(HWND control) {
  ToFront(GetAncestor(control, GA_ROOT));
  if (GetFocus() != control) SetFocus(control);
  Drain();
}

// The window of the first key message this thread took from its queue since keysTaken was last
// cleared, seen by a hook on the thread's message retrieval, whichever loop retrieves it.
bool keysTaken = false;
HWND firstKeyWindow = nullptr;

LRESULT CALLBACK WatchKeys(int code, WPARAM removed, LPARAM lParam) {
  const MSG& message = *reinterpret_cast<const MSG*>(lParam);
  if (code == HC_ACTION && removed == PM_REMOVE && !keysTaken && message.message >= WM_KEYFIRST &&
      message.message <= WM_KEYLAST) {
    keysTaken = true;
    firstKeyWindow = message.hwnd;
  }
  return CallNextHookEx(nullptr, code, removed, lParam);
}

// Where keys are meant to go: to the control that has the focus, or anywhere in the active window.
struct KeysAim {
  HWND control = nullptr;
  HWND root = nullptr;
};

bool Aimed(const KeysAim& aim) {
  return aim.control ? GetFocus() == aim.control : aim.root && GetActiveWindow() == aim.root;
}

bool Reached(const KeysAim& aim, HWND window) {
  return aim.control ? window == aim.control : window && GetAncestor(window, GA_ROOT) == aim.root;
}

// The root window the keys are for, when they can be aimed at all: a disabled or hidden window,
// or a control that takes no focus, cannot be.
HWND AimableRoot(const KeysAim& aim) {
  HWND root = aim.control ? GetAncestor(aim.control, GA_ROOT) : aim.root;
  if (!root || !IsWindowVisible(root) || !IsWindowEnabled(root)) return nullptr;
  if (aim.control && (!IsWindowVisible(aim.control) || !IsWindowEnabled(aim.control)))
    return nullptr;
  return root;
}

// Activations of this thread's windows, counted by a hook: a window that has not been activated
// again since it last took keys has long kept its activation.
unsigned activations = 0;

LRESULT CALLBACK WatchActivations(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE) ++activations;
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// A window and its text, for the driver's messages.
std::string Named(HWND window) {
  if (!window) return "no window of the program";
  return win32::Utf8(ClassOf(window)) + " \"" + TextOf(window) + "\"";
}

[[noreturn]] void KeysAstray(const std::string& what) {
  std::fprintf(stderr, "driver: %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}

// Sends the keys once, and handles them. The window manager hands the activation on by itself,
// some time after the window it concerns was shown or hidden: the keys wait until the window they
// are for is active and has kept the activation, and the focus is where they aim, as a user waits
// to see the window in front before typing (and brings it forward again when it went elsewhere).
// Keys that then reach another window, or none, end the test, saying where they went: they are
// never sent again. Keys that cannot be aimed (a disabled window, a control that takes no focus)
// go as they are.
void SendKeys(const std::vector<INPUT>& keys, const KeysAim& aim = {}) {
  static const HHOOK watch =
      SetWindowsHookExW(WH_GETMESSAGE, WatchKeys, nullptr, GetCurrentThreadId());
  static const HHOOK activationWatch =
      SetWindowsHookExW(WH_CBT, WatchActivations, nullptr, GetCurrentThreadId());
  // The window that last took keys, and the count of activations then.
  static HWND keptRoot = nullptr;
  static unsigned keptActivations = 0;
  HWND root = watch && activationWatch ? AimableRoot(aim) : nullptr;
  if (root) {
    const auto aimed = [&aim] { return Aimed(aim); };
    const bool kept = root == keptRoot && activations == keptActivations && aimed();
    const Clock::time_point end = Clock::now() + std::chrono::seconds(10);
    while (!kept && !(WaitUntil(aimed, 500) && StaysActive(aimed))) {
      if (Clock::now() > end)
        KeysAstray("keys for " + Named(aim.control ? aim.control : root) +
                   " not sent: it never kept " + (aim.control ? "the focus" : "the activation") +
                   ", which is with " + Named(aim.control ? GetFocus() : GetActiveWindow()));
      // The activation went elsewhere before any key was sent: the window is brought forward
      // again, as the user does who sees it go.
      if (aim.control) {
        FocusFor(aim.control);
      } else {
        ToFront(root);
      }
    }
  }
  keysTaken = false;
  Send(keys);
  Drain();
  if (!root) return;
  WaitUntil([] { return keysTaken; }, 5000);
  if (!keysTaken || !Reached(aim, firstKeyWindow))
    KeysAstray("keys for " + Named(aim.control ? aim.control : root) +
               " went astray: they reached " + Named(keysTaken ? firstKeyWindow : nullptr) +
               ", the activation with " + Named(GetActiveWindow()) + " and the focus with " +
               Named(GetFocus()));
  keptRoot = root;
  keptActivations = activations;
}

// Closes the menu of this thread once it shows, looking every 50 ms, `looks` times at most: on a
// busy machine the menu may come up long after the click.
void CloseMenuOnceUp(int looks) {
  Later(50, [looks] {
    // A menu is a window of the system's menu class; Wine does not flag its mode in every case.
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    const HWND menu = FindWindowW(L"#32768", nullptr);
    if ((menu && IsWindowVisible(menu)) ||
        (GetGUIThreadInfo(GetCurrentThreadId(), &thread) && (thread.flags & GUI_POPUPMENUMODE))) {
      EndMenu();
    } else if (looks > 1) {
      CloseMenuOnceUp(looks - 1);
    }
  });
}

}  // namespace

void Click(TControl& control, MouseButton button) {
  HWND window = Handle(control);
  const RECT outer = OuterOf(window);
  const bool left = button == MouseButton::Left;
  // The right button opens the control's context menu, whose own loop waits for the user: the
  // user closes it again, once it is up.
  if (!left) CloseMenuOnceUp(100);
  Press(window, (outer.right - outer.left) / 2, (outer.bottom - outer.top) / 2,
        left ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_RIGHTDOWN,
        left ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_RIGHTUP);
}

void ClickAt(TControl& control, int x, int y) {
  // An entry box's border is not part of it for clicks, on Win32 as for the user: a point on it
  // moves to the nearest one inside.
  HWND window = Handle(control);
  RECT client{};
  GetClientRect(window, &client);
  POINT inside = ScreenPoint(window, x, y);
  ScreenToClient(window, &inside);
  inside.x = std::clamp(inside.x, client.left, client.right - 1);
  inside.y = std::clamp(inside.y, client.top, client.bottom - 1);
  ClientToScreen(window, &inside);
  const RECT outer = OuterOf(window);
  Press(window, inside.x - outer.left, inside.y - outer.top, MOUSEEVENTF_LEFTDOWN,
        MOUSEEVENTF_LEFTUP);
}

void DoubleClick(TControl& control) {
  HWND window = Handle(control);
  const RECT outer = OuterOf(window);
  const POINT point =
      ScreenPoint(window, (outer.right - outer.left) / 2, (outer.bottom - outer.top) / 2);
  Uncover(window, point);
  MoveTo(point);
  Send({MouseAt(point, MOUSEEVENTF_LEFTDOWN), MouseAt(point, MOUSEEVENTF_LEFTUP),
        MouseAt(point, MOUSEEVENTF_LEFTDOWN), MouseAt(point, MOUSEEVENTF_LEFTUP)});
  Drain();
}

void PressAndReleaseOutside(TControl& control) {
  HWND window = Handle(control);
  const RECT outer = OuterOf(window);
  const POINT inside = ScreenPoint(window, 5, 5);
  Uncover(window, inside);
  MoveTo(inside);
  Send({MouseAt(inside, MOUSEEVENTF_LEFTDOWN)});
  Drain();
  const POINT outside = ScreenPoint(window, (outer.right - outer.left) + 20, 5);
  MoveTo(outside);
  Send({MouseAt(outside, MOUSEEVENTF_LEFTUP)});
  Drain();
}

void Key(TControl& control, std::string_view key) {
  FocusFor(Handle(control));
  SendKeys(KeysOf(Parse(key)), {Handle(control), nullptr});
}

void Key(TForm& form, std::string_view key) {
  ToFront(Handle(form));
  SendKeys(KeysOf(Parse(key)), {nullptr, Handle(form)});
}

void Key(std::string_view key) {
  SendKeys(KeysOf(Parse(key)));
}

void Type(TControl& control, std::string_view text) {
  FocusFor(Handle(control));
  for (char c : text)
    SendKeys(KeysTyping(static_cast<unsigned char>(c)), {Handle(control), nullptr});
  Drain();
}

void SetClipboard(std::string_view text) {
  const std::wstring wide = Wide(text);
  if (!OpenClipboard(DriverWindow())) return;
  EmptyClipboard();
  const std::size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
  if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
    std::memcpy(GlobalLock(memory), wide.c_str(), bytes);
    GlobalUnlock(memory);
    if (!SetClipboardData(CF_UNICODETEXT, memory)) GlobalFree(memory);
  }
  CloseClipboard();
}

void Paste(TControl& control, std::string_view text) {
  SetClipboard(text);
  Key(control, "Ctrl+V");
}

void Insert(TControl& control, std::string_view text) {
  HWND window = Handle(control);
  if (ClassOf(window) != L"Edit") return;
  const std::wstring wide = Wide(text);
  SendMessageW(window, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(wide.c_str()));
  Drain();
}

void Focus(TControl& control) {
  SetFocus(Handle(control));
  Drain();
}

TControl* Focused(const TForm& form) {
  for (const auto& control : form.Controls()) {
    if (control->Focused()) return control.get();
  }
  return nullptr;
}

bool Activate(TForm& form) {
  HWND window = Handle(form);
  SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  return IsWindowEnabled(window) ? BringToFront(window) : WaitActive(form);
}

bool WaitActive(TForm& form) {
  const auto active = [&] { return form.Active(); };
  const Clock::time_point end = Clock::now() + std::chrono::seconds(5);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
    if (!WaitUntil(active, static_cast<int>(std::max<std::int64_t>(left.count(), 0)))) return false;
    if (StaysActive(active)) return true;
    if (Clock::now() > end) return false;
  }
}

bool WaitExposed(TForm& form) {
  HWND window = Handle(form);
  return WaitUntil([window] {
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
  SendMessageW(Handle(form), WM_SYSCOMMAND, SC_CLOSE, 0);
  Drain();
}

void Later(int milliseconds, std::function<void()> action) {
  const UINT_PTR id = NextActionId();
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
  Actions().erase(id);
  return !timedOut;
}

void ProcessEvents(int milliseconds) {
  const Clock::time_point end = Clock::now() + std::chrono::milliseconds(milliseconds);
  if (!Drain()) return;
  for (Clock::time_point now = Clock::now(); now < end; now = Clock::now()) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now).count();
    MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(left) + 1, QS_ALLINPUT,
                                MWMO_INPUTAVAILABLE);
    if (!Drain()) return;
  }
}

bool WaitUntil(const std::function<bool()>& holds, int milliseconds) {
  const Clock::time_point end = Clock::now() + std::chrono::milliseconds(milliseconds);
  while (!holds()) {
    if (Clock::now() > end) return holds();
    ProcessEvents(5);
  }
  return true;
}

Picture Shown(const TControl& control) {
  HWND window = Handle(control);
  UpdateWindow(GetAncestor(window, GA_ROOT));
  Drain();
  const RECT outer = OuterOf(window);
  Picture picture;
  picture.width = outer.right - outer.left;
  picture.height = outer.bottom - outer.top;
  if (picture.width <= 0 || picture.height <= 0) return Picture{};

  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = picture.width;
  info.bmiHeader.biHeight = -picture.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC screen = GetWindowDC(window);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP dib = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ previous = SelectObject(memory, dib);
  BitBlt(memory, 0, 0, picture.width, picture.height, screen, 0, 0, SRCCOPY);
  GdiFlush();
  const auto* pixels = static_cast<const std::uint32_t*>(bits);
  picture.pixels.reserve(static_cast<std::size_t>(picture.width * picture.height));
  for (int i = 0; i < picture.width * picture.height; ++i) {
    // The DIB holds 0x00RRGGBB; a TColor is 0x00BBGGRR.
    const std::uint32_t rgb = pixels[i];
    picture.pixels.push_back((rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16);
  }
  SelectObject(memory, previous);
  DeleteObject(dib);
  DeleteDC(memory);
  ReleaseDC(window, screen);
  return picture;
}

void WatchForEscapedExceptions() {
  watchingEscapes = true;
  // An exception that leaves a window procedure called from the application's own loop cannot be
  // caught here; the run time ends the process, and says so first.
  static const std::terminate_handler previous = std::set_terminate([] {
    std::fputs("driver: an exception reached the event loop and ended the program\n", stderr);
    if (previous) previous();
    std::abort();
  });
}

const std::vector<std::string>& EscapedExceptions() {
  return Escaped();
}

// Notes each dialog box the program's thread creates and reads it once it shows, from inside the
// box's own loop, then presses its OK button.
class ReportWatcherPeer {
 public:
  explicit ReportWatcherPeer(ReportWatcher& watcher)
      : watcher_(watcher),
        hook_(SetWindowsHookExW(WH_CBT, Hook, nullptr, GetCurrentThreadId())),
        previous_(current_) {
    DriverWindow();
    current_ = this;
  }
  ReportWatcherPeer(const ReportWatcherPeer&) = delete;
  ReportWatcherPeer& operator=(const ReportWatcherPeer&) = delete;
  ~ReportWatcherPeer() {
    UnhookWindowsHookEx(hook_);
    current_ = previous_;
  }

  static void Read(HWND box) {
    if (!current_ || !IsWindow(box)) return;
    if (!IsWindowVisible(box)) {
      // Not up yet: the box shows once its loop has nothing else to do.
      pendingBox = box;
      SetTimer(DriverWindow(), BoxTimer, 5, nullptr);
      return;
    }
    current_->ReadShown(box);
  }

 private:
  static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) {
      HWND window = reinterpret_cast<HWND>(wParam);
      if (ClassOf(window) == L"#32770")
        PostMessageW(DriverWindow(), ReadBox, reinterpret_cast<WPARAM>(window), 0);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }

  void ReadShown(HWND box) {
    Report report;
    report.caption = TextOf(box);
    report.text = TextOf(GetDlgItem(box, 0xFFFF));
    report.icon = IconOf(box);
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      if (ClassOf(child) == L"Button" && (GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE))
        ++report.buttons;
    }
    report.applicationModal = OthersDisabled(box);
    watcher_.reports_.push_back(report);
    if (watcher_.whileUp_) watcher_.whileUp_(watcher_.reports_.back());
    HWND ok = GetDlgItem(box, IDOK);
    if (ok) {
      SendMessageW(ok, BM_CLICK, 0, 0);
    } else {
      PostMessageW(box, WM_COMMAND, IDOK, 0);
    }
  }

  static ReportIcon IconOf(HWND box) {
    struct Known {
      LPCWSTR name;
      ReportIcon icon;
    };
    static const Known known[] = {{IDI_HAND, ReportIcon::Stop},
                                  {IDI_EXCLAMATION, ReportIcon::Warning},
                                  {IDI_ASTERISK, ReportIcon::Information},
                                  {IDI_QUESTION, ReportIcon::Question}};
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      if (ClassOf(child) != L"Static" ||
          (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON)
        continue;
      const auto shown = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
      for (const Known& k : known) {
        if (shown && shown == LoadIconW(nullptr, k.name)) return k.icon;
      }
    }
    return ReportIcon::None;
  }

  // Every other visible top-level window of the program's thread is disabled; tooltips, which
  // take no input, aside.
  static bool OthersDisabled(HWND box) {
    struct Search {
      HWND box;
      bool othersDisabled;
    } search{box, true};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM data) -> BOOL {
          auto& s = *reinterpret_cast<Search*>(data);
          if (window != s.box && IsWindowVisible(window) &&
              ClassOf(window) != L"tooltips_class32" && IsWindowEnabled(window))
            s.othersDisabled = false;
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.othersDisabled;
  }

  ReportWatcher& watcher_;
  HHOOK hook_;
  ReportWatcherPeer* previous_;
  static ReportWatcherPeer* current_;
};

ReportWatcherPeer* ReportWatcherPeer::current_ = nullptr;

namespace {

void ReadReport(HWND box) {
  ReportWatcherPeer::Read(box);
}

}  // namespace

ReportWatcher::ReportWatcher() : peer_(std::make_unique<ReportWatcherPeer>(*this)) {}

ReportWatcher::~ReportWatcher() = default;

}  // namespace qg58::driver
