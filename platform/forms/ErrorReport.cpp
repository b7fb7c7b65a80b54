#include "platform/forms/ErrorReport.h"

#include <optional>

#include "platform/arith/Exceptions.h"
#include "platform/forms/Executable.h"

namespace qg58 {

namespace {

std::optional<std::string>& Title() {
  static std::optional<std::string> title;
  return title;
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

}  // namespace qg58
