// What the end-to-end tests read of the program's windows from outside, run under the same Wine
// prefix beside it (Wine gives the accessibility bus nothing to read):
//   e2e_inspect [EXE]
//     one line for every top-level window of the processes whose executable is EXE (all when
//     omitted), each followed by one line for every control in it
//   e2e_inspect message-box CAPTION TEXT stop|warning
//     the system's message box with one OK button and that icon, owned by nobody, for a test to
//     compare the program's error report with; ends when it is dismissed
//
// A line is its kind ("window" or "control") and then tab-separated KEY=VALUE fields; a text has
// its backslashes, tabs, carriage returns and line feeds written as \\, \t, \r and \n, in UTF-8.
// Rectangles are "LEFT TOP WIDTH HEIGHT" in screen coordinates.
//   window: hwnd pid exe class caption rect client styleclient visible enabled minimised
//     foreground owner focus
// A window's focus is 1 when the window itself, none of its controls, has the keyboard focus.
// A window's styleclient is the client area that its frame styles leave inside its rectangle, as
// the system works it out for any window of those styles.
//   control: hwnd window parent class id style text rect place visible enabled focus
// A control's place is its rectangle in its parent's client area.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "platform/forms/win32/WideText.h"

namespace {

std::string Escaped(const std::wstring& text) {
  std::string out;
  for (char c : qg58::win32::Utf8(text)) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\n':
        out += "\\n";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string Handle(HWND window) {
  char text[32];
  std::snprintf(text, sizeof text, "0x%llx",
                static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(window)));
  return text;
}

std::string Rectangle(const RECT& r) {
  return std::to_string(r.left) + " " + std::to_string(r.top) + " " +
         std::to_string(r.right - r.left) + " " + std::to_string(r.bottom - r.top);
}

std::string Flag(BOOL value) {
  return value ? "1" : "0";
}

// The window's text as WM_GETTEXT gives it, which reaches another process's EDIT too.
std::wstring TextOf(HWND window) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length)) {
    return L"";
  }
  std::vector<wchar_t> buffer(length + 1, L'\0');
  DWORD_PTR copied = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXT, buffer.size(),
                           reinterpret_cast<LPARAM>(buffer.data()), SMTO_ABORTIFHUNG, 2000,
                           &copied)) {
    return L"";
  }
  return std::wstring(buffer.data(), copied);
}

std::wstring ClassOf(HWND window) {
  wchar_t name[256] = L"";
  GetClassNameW(window, name, 256);
  return name;
}

// The file name of the process's executable, without its folder.
std::wstring ExecutableOf(DWORD pid) {
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
  if (process == nullptr) return L"";
  wchar_t path[MAX_PATH] = L"";
  DWORD size = MAX_PATH;
  const bool known = QueryFullProcessImageNameW(process, 0, path, &size);
  CloseHandle(process);
  if (!known) return L"";
  const wchar_t* name = path;
  for (const wchar_t* p = path; *p != L'\0'; ++p) {
    if (*p == L'\\' || *p == L'/') name = p + 1;
  }
  return name;
}

RECT ClientOnScreen(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  OffsetRect(&client, origin.x, origin.y);
  return client;
}

RECT StyleClient(HWND window) {
  RECT frame{};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)),
                     GetMenu(window) != nullptr,
                     static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE)));
  RECT client{};
  GetWindowRect(window, &client);
  client.left -= frame.left;
  client.top -= frame.top;
  client.right -= frame.right;
  client.bottom -= frame.bottom;
  return client;
}

struct Listing {
  std::wstring exe;
  std::vector<HWND> windows;
};

BOOL CALLBACK CollectWindow(HWND window, LPARAM data) {
  auto& listing = *reinterpret_cast<Listing*>(data);
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  if (pid == GetCurrentProcessId()) return TRUE;
  if (!listing.exe.empty() && _wcsicmp(ExecutableOf(pid).c_str(), listing.exe.c_str()) != 0) {
    return TRUE;
  }
  listing.windows.push_back(window);
  return TRUE;
}

BOOL CALLBACK CollectChild(HWND window, LPARAM data) {
  reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
  return TRUE;
}

void PrintControl(HWND top, HWND control, HWND focus) {
  RECT rect{};
  GetWindowRect(control, &rect);
  RECT place = rect;
  MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&place), 2);
  char style[16];
  std::snprintf(style, sizeof style, "0x%08lx",
                static_cast<unsigned long>(GetWindowLongW(control, GWL_STYLE)));
  std::printf(
      "control\thwnd=%s\twindow=%s\tparent=%s\tclass=%s\tid=%ld\tstyle=%s\ttext=%s\t"
      "rect=%s\tplace=%s\tvisible=%s\tenabled=%s\tfocus=%s\n",
      Handle(control).c_str(), Handle(top).c_str(), Handle(GetParent(control)).c_str(),
      Escaped(ClassOf(control)).c_str(), static_cast<long>(GetDlgCtrlID(control)), style,
      Escaped(TextOf(control)).c_str(), Rectangle(rect).c_str(), Rectangle(place).c_str(),
      Flag(IsWindowVisible(control)).c_str(), Flag(IsWindowEnabled(control)).c_str(),
      Flag(control == focus).c_str());
}

void PrintWindow(HWND window) {
  DWORD pid = 0;
  const DWORD thread = GetWindowThreadProcessId(window, &pid);
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  const HWND focus = GetGUIThreadInfo(thread, &info) ? info.hwndFocus : nullptr;
  RECT rect{};
  GetWindowRect(window, &rect);
  std::printf(
      "window\thwnd=%s\tpid=%lu\texe=%s\tclass=%s\tcaption=%s\trect=%s\tclient=%s\t"
      "styleclient=%s\tvisible=%s\tenabled=%s\tminimised=%s\tforeground=%s\towner=%s\t"
      "focus=%s\n",
      Handle(window).c_str(), static_cast<unsigned long>(pid), Escaped(ExecutableOf(pid)).c_str(),
      Escaped(ClassOf(window)).c_str(), Escaped(TextOf(window)).c_str(), Rectangle(rect).c_str(),
      Rectangle(ClientOnScreen(window)).c_str(), Rectangle(StyleClient(window)).c_str(),
      Flag(IsWindowVisible(window)).c_str(), Flag(IsWindowEnabled(window)).c_str(),
      Flag(IsIconic(window)).c_str(), Flag(window == GetForegroundWindow()).c_str(),
      Handle(GetWindow(window, GW_OWNER)).c_str(), Flag(focus == window).c_str());
  std::vector<HWND> controls;
  EnumChildWindows(window, CollectChild, reinterpret_cast<LPARAM>(&controls));
  for (HWND control : controls) PrintControl(window, control, focus);
}

int List(const std::wstring& exe) {
  Listing listing{exe, {}};
  EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&listing));
  for (HWND window : listing.windows) PrintWindow(window);
  return 0;
}

int MessageBoxFor(const std::wstring& caption, const std::wstring& text, const std::wstring& icon) {
  UINT type = MB_OK;
  if (icon == L"stop") {
    type |= MB_ICONSTOP;
  } else if (icon == L"warning") {
    type |= MB_ICONWARNING;
  } else {
    return 2;
  }
  MessageBoxW(nullptr, text.c_str(), caption.c_str(), type);
  return 0;
}

int Usage() {
  std::fputs(
      "usage: e2e_inspect [EXE]\n"
      "       e2e_inspect message-box CAPTION TEXT stop|warning\n",
      stderr);
  return 2;
}

}  // namespace

int main() {
  // Lines end in a line feed alone, for the shell.
  _setmode(_fileno(stdout), _O_BINARY);
  int count = 0;
  wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &count);
  if (args == nullptr) return Usage();
  const std::vector<std::wstring> words(args + 1, args + count);
  LocalFree(args);
  if (words.size() <= 1) return List(words.empty() ? L"" : words[0]);
  if (words.size() == 4 && words[0] == L"message-box") {
    const int code = MessageBoxFor(words[1], words[2], words[3]);
    return code == 2 ? Usage() : code;
  }
  return Usage();
}
