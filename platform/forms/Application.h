#pragma once

#include <exception>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/Executable.h"
#include "platform/forms/Form.h"

namespace qg58 {

// The window system's side of the application object, the backend's (Backend.h).
class ApplicationSystem;

// The application object: brings up the window system and the run time, owns the windows, makes
// the first one created the main window and runs the event loop until the main window is closed.
class TApplication {
 public:
  // The window system is handed the program's name and nothing else, so that no option on the
  // command line changes the program. When it cannot start, the process ends here with exit code
  // 1 and one line on standard error: the display that cannot be opened when that is the reason,
  // otherwise the window system's own.
  explicit TApplication(const char* programName);
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;
  // Hides and destroys the windows, the last created first. While the event loop runs on after
  // main has returned (a page's, the browser's), the application object goes on with it instead,
  // until the loop has ended.
  ~TApplication();

  // The application's own initialisation step, which start-up runs between bringing the platform
  // up and creating the first window. The program installs nothing in it, so it does nothing;
  // it stays so that start-up keeps that order by name.
  void Initialize() {}

  // Makes a window of class T. The reference points to the new window before its construction
  // begins and is cleared when the construction fails, whose exception then passes on.
  template <class T>
  void CreateForm(T*& reference);

  // Shows the main window and runs the event loop until the main window is closed. In a page the
  // loop is the browser's: Run returns at once, and the loop goes on after main has returned.
  void Run();
  // From Run until the event loop has ended.
  bool Running() const { return running_; }
  // Ends the event loop once the event being handled has been handled: the closing of the main
  // window's request.
  void Terminate();

  TForm* MainForm() const { return mainForm_; }
  const std::string& Title() const { return title_; }

 private:
  TApplication(TApplication&& running) noexcept;
  static void LoopEnded();
  void AddForm(std::unique_ptr<TForm> form);
  void DestroyForms() noexcept;

  std::string programName_;
  std::unique_ptr<ApplicationSystem> system_;
  std::string title_;
  std::vector<std::unique_ptr<TForm>> forms_;
  TForm* mainForm_ = nullptr;
  bool running_ = false;
};

extern TApplication* Application;

// "Exception %s in module %s at %p." and a line break, then the message with a full stop added
// when it does not end with one. A throw of something other than a standard exception is named
// by its type, with the message "Unknown exception".
std::string LastResortText(std::exception_ptr e, std::string_view module, const void* address);

// The report for a failure that escaped start-up: the text on the standard error stream and,
// while the application object exists, the same in a box captioned "Application Error".
void ShowLastResortReport(std::exception_ptr e) noexcept;

template <class T>
void TApplication::CreateForm(T*& reference) {
  static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
  forms_.reserve(forms_.size() + 1);
  void* storage = ::operator new(sizeof(T));
  reference = static_cast<T*>(storage);
  T* form = nullptr;
  try {
    form = ::new (storage) T();
  } catch (...) {
    reference = nullptr;
    ::operator delete(storage);
    throw;
  }
  reference = form;
  AddForm(std::unique_ptr<TForm>(form));
}

}  // namespace qg58
