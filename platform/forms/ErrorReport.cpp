#include "platform/forms/ErrorReport.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/arith/Exceptions.h"
#include "platform/forms/Backend.h"
#include "platform/forms/Executable.h"
#include "platform/forms/Form.h"

namespace qg58 {

namespace {

std::optional<std::string>& Title() {
  static std::optional<std::string> title;
  return title;
}

ReportBox& Box() {
  static ReportBox box = &ShowReportBox;
  return box;
}

// The window still exists: a handler that ran while the box was up may have destroyed it.
bool Exists(const TForm* form) {
  return std::find(AllForms().begin(), AllForms().end(), form) != AllForms().end();
}

// The windows a report disabled, from the moment it disables them until its box has been
// dismissed; then they are enabled again, but for those that went meanwhile, and the active
// window gets the activation and the focus back. A box that does not show gives them back all the
// same, as this goes.
class DisabledForTheReport {
 public:
  DisabledForTheReport() {
    for (TForm* form : AllForms()) {
      if (form->Visible() && form->Active()) active_ = form;
    }
  }
  DisabledForTheReport(const DisabledForTheReport&) = delete;
  DisabledForTheReport& operator=(const DisabledForTheReport&) = delete;
  ~DisabledForTheReport() {
    if (dismissed_) return;
    try {
      // A box that disables its owner itself may have done so before it failed.
      if (active_ && Exists(active_) && !active_->Enabled()) active_->SetEnabled(true);
      Dismissed();
    } catch (...) {
      // What could not be given back stays so: a guard has nothing to report with.
    }
  }

  TForm* Active() const { return active_; }

  // The box's owner first, where the system's box does not disable it itself, then every other
  // window that shows.
  void Disable() {
    if (active_ && !ReportBoxDisablesItsOwner() && active_->Enabled()) {
      disabled_.push_back(active_);
      active_->SetEnabled(false);
    }
    for (TForm* form : AllForms()) {
      if (form != active_ && form->Visible() && form->Enabled()) {
        disabled_.push_back(form);
        form->SetEnabled(false);
      }
    }
  }

  void Dismissed() {
    dismissed_ = true;
    for (TForm* form : disabled_) {
      if (Exists(form)) form->SetEnabled(true);
    }
    if (active_ && Exists(active_) && active_->Visible()) {
      active_->Activate();
      active_->RestoreFocus();
    }
  }

 private:
  TForm* active_ = nullptr;
  std::vector<TForm*> disabled_;
  bool dismissed_ = false;
};

}  // namespace

std::string ExceptionMessage(const std::exception& e) {
  if (const auto* own = dynamic_cast<const Exception*>(&e)) return own->Message();
  return e.what();
}

std::string ExceptionMessage(std::exception_ptr e) {
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& error) {
    return ExceptionMessage(error);
  } catch (...) {
    return "Unknown exception";
  }
}

void SetReportTitle(std::string_view title) {
  Title() = std::string(title);
}

std::string ReportTitle() {
  return Title() ? *Title() : DefaultTitle(ExecutablePath());
}

ReportBox SetReportBox(ReportBox box) {
  return std::exchange(Box(), box);
}

void ShowException(std::exception_ptr e) noexcept {
  std::string text;
  try {
    text = ExceptionMessage(e) + ".";
    const std::string caption = ReportTitle();
    auto report = [&] {
      auto windows = std::make_shared<DisabledForTheReport>();
      // Disabling a window takes the focus from its control: the active window's gets it back.
      if (windows->Active()) windows->Active()->Deactivated();
      windows->Disable();
      Box()(windows->Active(), caption, text, [windows] { windows->Dismissed(); });
    };
    CallBelow(report);
  } catch (...) {
    // The report itself failed (no memory for its text or its box): its windows are enabled
    // again by now, and the event goes no further than the standard error stream rather than
    // taking the event loop down.
    if (!text.empty()) {
      std::fputs(text.c_str(), stderr);
      std::fputs("\n", stderr);
    }
  }
}

}  // namespace qg58
