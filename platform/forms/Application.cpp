/*
 * Starts the window system, owns the program's windows and words the report for an exception that
 * escaped start-up. The constructor brings the system up, sets separator and title and publishes
 * the object in the Application pointer; windows are then added, and Run shows the first and hands
 * control to the system's loop. LoopEnded is called back from there and clears running_, which the
 * destructor tests: when clear it destroys the windows, when still set it moves the object to the
 * heap, to live until LoopEnded.
 */
#include "platform/forms/Application.h"

#include <cxxabi.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <typeinfo>
#include <utility>

#include "platform/arith/TextToFloat.h"
#include "platform/arith/Utf8.h"
#include "platform/forms/Backend.h"
#include "platform/forms/ErrorReport.h"
#include "platform/forms/Letters.h"

namespace qg58 {

TApplication* Application = nullptr;

namespace {

// The application object whose event loop went on after main had returned, until the loop ends.
std::unique_ptr<TApplication>& GoingOn() {
  static std::unique_ptr<TApplication> application;
  return application;
}

std::string Demangled(const char* mangled) {
  int status = 0;
  // The demangled name comes from malloc, hence std::free; the returned string copies it before
  // the buffer goes.
  std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
  return status == 0 && demangled ? demangled.get() : mangled;
}

// The exception's class name: the run time's own, else the C++ type's.
std::string ClassNameOf(std::exception_ptr e) {
  try {
    std::rethrow_exception(e);
  } catch (const Exception& own) {
    return std::string(own.ClassName());
  } catch (const std::exception& standard) {
    return Demangled(typeid(standard).name());
  } catch (...) {
    const std::type_info* type = abi::__cxa_current_exception_type();
    return type ? Demangled(type->name()) : "unknown";
  }
}

}  // namespace

std::string ModuleName(std::string_view executablePath) {
  const std::size_t slash = executablePath.find_last_of("/\\");
  return std::string(slash == std::string_view::npos ? executablePath
                                                     : executablePath.substr(slash + 1));
}

std::string DefaultTitle(std::string_view executablePath) {
  std::string name = ModuleName(executablePath);
  // Cuts at the first dot, not the last: a.b.exe gives a, and a name without a dot stays whole.
  name = name.substr(0, name.find('.'));
  std::string title;
  for (std::size_t at = 0; at < name.size();) {
    const std::size_t start = at;
    const std::optional<char32_t> c = DecodeUtf8(name, at);
    if (c) {
      char bytes[4];
      title.append(bytes, EncodeUtf8(start == 0 ? ToUpper(*c) : ToLower(*c), bytes));
    } else {
      // A byte of no character stays as it is.
      title += name[start];
    }
  }
  return title;
}

std::string LastResortText(std::exception_ptr e, std::string_view module, const void* address) {
  // Two hex digits for each byte and the closing NUL: 17 characters for an 8-byte pointer.
  char addressText[2 * sizeof(void*) + 1];
  std::snprintf(addressText, sizeof addressText, "%0*jX", static_cast<int>(2 * sizeof(void*)),
                static_cast<std::uintmax_t>(reinterpret_cast<std::uintptr_t>(address)));
  std::string message = ExceptionMessage(e);
  // The empty test comes first because back() needs a character; an empty message becomes a lone
  // full stop.
  if (message.empty() || message.back() != '.') message += '.';
  return "Exception " + ClassNameOf(e) + " in module " + std::string(module) + " at " +
         addressText + ".\n" + message;
}

void ShowLastResortReport(std::exception_ptr e) noexcept {
  try {
    // The code address is where this report was called from: C++ keeps no record of the place an
    // exception was thrown.
    const std::string text =
        LastResortText(e, ModuleName(ExecutablePath()), __builtin_return_address(0));
    // Written before the box, so that the text is out even if the box throws.
    std::fputs((text + '\n').c_str(), stderr);
    if (Application) ShowApplicationErrorBox("Application Error", text);
  } catch (...) {
    // Nothing is left to report with: the exit code alone tells of the failure.
  }
}

void RegionalSettingsChanged() {
  ReadDecimalSeparator();
}

TApplication::TApplication(const char* programName)
    : programName_(programName ? programName : "qg58"), system_(StartWindowSystem(programName_)) {
  // The window system has taken the system's locale over by now.
  ReadDecimalSeparator();
  title_ = DefaultTitle(ExecutablePath());
  SetReportTitle(title_);
  Application = this;
}

// Moving the vector leaves the windows at their addresses, so mainForm_ stays valid.
TApplication::TApplication(TApplication&& running) noexcept
    : programName_(std::move(running.programName_)),
      system_(std::move(running.system_)),
      title_(std::move(running.title_)),
      forms_(std::move(running.forms_)),
      mainForm_(std::exchange(running.mainForm_, nullptr)),
      running_(std::exchange(running.running_, false)) {
  Application = this;
}

TApplication::~TApplication() {
  if (running_) {
    GoingOn().reset(new TApplication(std::move(*this)));
    return;
  }
  DestroyForms();
}

void TApplication::Run() {
  if (mainForm_) mainForm_->Show();
  // Set before DoRun, which may call LoopEnded before returning; setting it afterwards would undo
  // that.
  running_ = true;
  system_->DoRun(&LoopEnded);
}

void TApplication::LoopEnded() {
  // Must precede the reset: with running_ still set, the destructor would move the object on again
  // instead of destroying the windows.
  Application->running_ = false;
  GoingOn().reset();
}

void TApplication::Terminate() {
  system_->DoQuit();
}

void TApplication::DestroyForms() noexcept {
  // Newest first, so the main window, which the others point to through activationHeir_, goes
  // last.
  while (!forms_.empty()) {
    forms_.back()->Hide();
    forms_.pop_back();
  }
  mainForm_ = nullptr;
  Application = nullptr;
}

void TApplication::AddForm(std::unique_ptr<TForm> form) {
  if (!mainForm_) {
    mainForm_ = form.get();
    mainForm_->closesApplication_ = true;
  } else {
    form->activationHeir_ = mainForm_;
  }
  forms_.push_back(std::move(form));
}

}  // namespace qg58
