#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "platform/forms/Classes.h"

namespace qg58 {

// The text of an exception as the reports show it: the run time's message, what() of any other
// standard exception, "Unknown exception" for anything else thrown.
std::string ExceptionMessage(const std::exception& e);
std::string ExceptionMessage(std::exception_ptr e);

// The caption of the default error report: the application object sets it once, as it starts,
// to the application's title; until then it is the default title of this executable.
void SetReportTitle(std::string_view title);
std::string ReportTitle();

// The default error report for an exception that left an event handler: an application-modal
// box, captioned with the report title, with the message and a full stop, a stop icon and one OK
// button, and no minimise or maximise box. Every other enabled window of the program is
// disabled while it is up; once it has been dismissed they are enabled again, the window that was
// active before is activated again and its control that had the keyboard focus has it again. A
// box that cannot show leaves every window enabled and its text on the standard error stream.
void ShowException(std::exception_ptr e) noexcept;

class TForm;

// What shows the default report's box: the backend's ShowReportBox (Backend.h), or a test's own
// box in its place, such as one that cannot show. Gives the one before.
using ReportBox = void (*)(TForm* owner, const std::string& caption, const std::string& text,
                           std::function<void()> dismissed);
ReportBox SetReportBox(ReportBox box);

// Calls `call` from a frame of its own, never inlined into the caller's try block. WebKit's
// WebAssembly interpreter (JavaScriptCore's first tier, WebKitGTK 2.50) lets an exception pass a
// try block whose own code made the indirect call (a virtual function, a std::function) that it
// came through; it catches one that came through a call made in a frame below the try block.
template <class Call>
[[gnu::noinline]] void CallBelow(Call& call) {
  call();
}

// Runs an event handler. An exception that leaves it is shown by the default error report and
// goes no further, so that none ever reaches the window system's event loop.
template <class Handler>
void Guard(Handler&& handler) noexcept {
  try {
    CallBelow(handler);
  } catch (...) {
    ShowException(std::current_exception());
  }
}

// Raises the event, inside the guard, when a handler is wired to it.
inline void CallHandler(const TNotifyEvent& event, TObject* sender) noexcept {
  if (event) Guard([&] { event(sender); });
}

}  // namespace qg58
