#pragma once

#include <exception>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/Form.h"

class QApplication;
class QObject;

namespace qg58 {

// The application's default title: the executable's file name without its folder and without
// everything from its first dot on, its first letter in upper case and every letter after it in
// lower case.
std::string DefaultTitle(std::string_view executablePath);

// The application object: brings up Qt and the run time, owns the windows, makes the first one
// created the main window and runs the event loop until the main window is closed.
class TApplication {
 public:
  // Qt is handed the program's name and nothing else, so that no option on the command line
  // changes the program. When the windowing system cannot be reached (no display, or one that
  // cannot be opened) the process ends here with exit code 1 and one line on standard error that
  // names the display.
  explicit TApplication(const char* programName);
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;
  // Hides and destroys the windows, the last created first.
  ~TApplication();

  // The application's own initialisation step, which start-up runs between bringing the platform
  // up and creating the first window. The program installs nothing in it, so it does nothing;
  // it stays so that start-up keeps that order by name.
  void Initialize() {}

  // Makes a window of class T. The reference points to the new window before its construction
  // begins and is cleared when the construction fails, whose exception then passes on.
  template <class T>
  void CreateForm(T*& reference);

  // Shows the main window and runs the event loop until the main window is closed.
  void Run();

  // The report for a failure that escaped start-up: a box captioned "Application Error" and the
  // same text on the standard error stream.
  void ShowLastResortReport(const std::exception& e);

  TForm* MainForm() const { return mainForm_; }
  const std::string& Title() const { return title_; }

 private:
  void AddForm(std::unique_ptr<TForm> form);

  // Qt keeps references to its argument count and vector for its whole life.
  std::string programName_;
  int qtArgc_ = 1;
  char* qtArgv_[2] = {nullptr, nullptr};
  std::unique_ptr<QApplication> qt_;
  std::unique_ptr<QObject> settingsWatcher_;
  std::string title_;
  std::vector<std::unique_ptr<TForm>> forms_;
  TForm* mainForm_ = nullptr;
};

extern TApplication* Application;

// "Exception %s in module %s at %p." and a line break, then the message with a full stop added
// when it does not end with one.
std::string LastResortText(const std::exception& e, std::string_view module, const void* address);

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
