// The Win32 driver's input: clicks, keys and typing as real input through SendInput, each sent
// once the window it is for is active and the focus where it aims, and the clipboard.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/win32/WideText.h"
#include "platform/forms/win32/driver/Win32Driver.h"
#include "platform/forms/win32/driver/WindowText.h"
#include "tests/driver/Driver.h"

namespace qg58::driver {

using namespace detail;

namespace {

using win32::Wide;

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

}  // namespace qg58::driver
