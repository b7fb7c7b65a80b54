/*
 * Lets tests observe windows from inside the process and measure text as the controls' fonts give
 * it. The two message watchers share one mechanism: a Subclass hands each message to a Peer's Saw,
 * which records into the public watcher object, and then passes it on to the window unchanged.
 * ControlWatch keeps a bare window handle instead, so it can still be asked after the control has
 * gone. The measuring functions borrow a DC, select a font into it, restore the DC and convert
 * device pixels to logical ones by the window's DPI.
 */
#include <windows.h>

#include <commctrl.h>

#include "platform/forms/win32/Win32Handles.h"
#include "platform/forms/win32/driver/WindowText.h"
#include "tests/driver/Probes.h"

namespace qg58::driver {

// Watches a window's messages through a subclass of its window procedure, removed again when the
// watcher goes first. Of the driver's namespace, not a file's own: the probes' peers, which the
// probes' header names, hold one.
template <class Watcher>
class Subclass {
 public:
  // The object's own address is the subclass id, so several watchers can sit on one window and
  // each removes its own entry. That address must stay fixed, hence no copying.
  Subclass(HWND window, Watcher& watcher) : window_(window) {
    SetWindowSubclass(window, Procedure, reinterpret_cast<UINT_PTR>(this),
                      reinterpret_cast<DWORD_PTR>(&watcher));
  }
  Subclass(const Subclass&) = delete;
  Subclass& operator=(const Subclass&) = delete;
  ~Subclass() {
    // A window destroyed first has no subclass left to remove.
    if (IsWindow(window_))
      RemoveWindowSubclass(window_, Procedure, reinterpret_cast<UINT_PTR>(this));
  }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                    UINT_PTR, DWORD_PTR data) {
    // The watcher sees the message before the window acts on it, so what Saw reads is the state
    // the handling starts from.
    reinterpret_cast<Watcher*>(data)->Saw(window, message, lParam);
    return DefSubclassProc(window, message, wParam, lParam);
  }

  HWND window_;
};

class PaintWatcher::Peer {
 public:
  // The members' order matters: watcher_ is bound before subclass_ can deliver a message, and
  // subclass_ is taken off first on destruction.
  Peer(PaintWatcher& watcher, HWND window) : watcher_(watcher), subclass_(window, *this) {}
  void Saw(HWND window, UINT message, LPARAM) {
    if (message == WM_PAINT) watcher_.painted_.push_back(TextOf(window));
  }

 private:
  PaintWatcher& watcher_;
  Subclass<Peer> subclass_;
};

PaintWatcher::PaintWatcher(const TControl& control)
    : peer_(std::make_unique<Peer>(*this, win32::WindowOf(control))) {}
PaintWatcher::~PaintWatcher() = default;

class WindowEvents::Peer {
 public:
  Peer(WindowEvents& events, HWND window) : events_(events), subclass_(window, *this) {}
  void Saw(HWND, UINT message, LPARAM lParam) {
    // For this message lParam points to a WINDOWPOS; for others it must not be read as one.
    if (message != WM_WINDOWPOSCHANGED) return;
    const auto& place = *reinterpret_cast<const WINDOWPOS*>(lParam);
    if (place.flags & SWP_SHOWWINDOW) ++events_.shows_;
    if (place.flags & SWP_HIDEWINDOW) ++events_.hides_;
    // SWP_NOMOVE marks a change that keeps the position, such as a mere resize. One message can
    // count both as a show and as a move.
    if (!(place.flags & SWP_NOMOVE)) ++events_.moves_;
  }

 private:
  WindowEvents& events_;
  Subclass<Peer> subclass_;
};

WindowEvents::WindowEvents(const TForm& form)
    : peer_(std::make_unique<Peer>(*this, win32::WindowOf(form))) {}
WindowEvents::~WindowEvents() = default;

class ControlWatch::Peer {
 public:
  explicit Peer(HWND window) : window_(window) {}
  HWND window_;
};

ControlWatch::ControlWatch(const TControl& control)
    : peer_(std::make_unique<Peer>(win32::WindowOf(control))) {}
ControlWatch::~ControlWatch() = default;
bool ControlWatch::Gone() const {
  return !IsWindow(peer_->window_);
}

// Measures with the font the control itself reports through WM_GETFONT, since a fresh DC holds the
// system's default font.
TextExtent ExtentOf(const TControl& control, const std::string& text) {
  HWND window = win32::WindowOf(control);
  HDC dc = GetDC(window);
  const HGDIOBJ previous =
      SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)));
  const std::wstring wide = win32::Wide(text);
  SIZE size{};
  GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, previous);
  ReleaseDC(window, dc);
  const UINT dpi = win32::DpiOf(window);
  return {win32::ToLogical(size.cx, dpi), win32::ToLogical(metrics.tmHeight, dpi),
          win32::ToLogical(metrics.tmAveCharWidth, dpi)};
}

// Takes the font from the form's peer rather than asking the window for it.
int TextHeightOf(const TForm& form) {
  HWND window = win32::WindowOf(form);
  HDC dc = GetDC(window);
  const HGDIOBJ previous = SelectObject(dc, form.Peer().Font());
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, previous);
  ReleaseDC(window, dc);
  return win32::ToLogical(metrics.tmHeight, win32::DpiOf(window));
}

// False when a child control holds the focus, since GetFocus names the exact window.
bool HasTheFocusItself(const TForm& form) {
  return GetFocus() == win32::WindowOf(form);
}

}  // namespace qg58::driver
