#include "platform/forms/ErrorReport.h"

#include <algorithm>
#include <optional>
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

// The window still exists: a handler that ran while the box was up may have destroyed it.
bool Exists(const TForm* form) {
  return std::find(AllForms().begin(), AllForms().end(), form) != AllForms().end();
}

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

void ShowException(std::exception_ptr e) noexcept {
  try {
    const std::string text = ExceptionMessage(e) + ".";
    TForm* active = nullptr;
    for (TForm* form : AllForms()) {
      if (form->Visible() && form->Active()) active = form;
    }
    // Disabling a window takes the focus from its control: the active window's gets it back.
    if (active) active->Deactivated();
    std::vector<TForm*> disabled;
    for (TForm* form : AllForms()) {
      if (form != active && form->Visible() && form->Enabled()) {
        form->SetEnabled(false);
        disabled.push_back(form);
      }
    }
    ShowReportBox(active, ReportTitle(), text);
    for (TForm* form : disabled) {
      if (Exists(form)) form->SetEnabled(true);
    }
    if (active && Exists(active) && active->Visible()) {
      active->Activate();
      active->RestoreFocus();
    }
  } catch (...) {
    // The report itself failed (no memory for its text or its box): the event goes unreported
    // rather than taking the event loop down.
  }
}

}  // namespace qg58
