// The Win32 driver's reading of message boxes: each dialog box the program's thread creates is
// read once it shows, from inside the box's own loop, and its OK button pressed.
#include <windows.h>

#include <memory>

#include "platform/forms/win32/driver/Win32Driver.h"
#include "platform/forms/win32/driver/WindowText.h"
#include "tests/driver/Driver.h"

namespace qg58::driver {

using namespace detail;

namespace {

// The box that was not up yet when it was to be read, read once BoxTimer has run out.
HWND pendingBox = nullptr;

}  // namespace

// Notes each dialog box the program's thread creates and reads it once it shows.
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

void detail::ReadReport(HWND box) {
  ReportWatcherPeer::Read(box);
}

void detail::ReadPendingReport() {
  ReportWatcherPeer::Read(pendingBox);
}

ReportWatcher::ReportWatcher() : peer_(std::make_unique<ReportWatcherPeer>(*this)) {}

ReportWatcher::~ReportWatcher() = default;

}  // namespace qg58::driver
