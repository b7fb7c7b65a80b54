#include "platform/forms/FormDescription.h"

#include <map>
#include <string>

#include "platform/forms/Exceptions.h"

namespace qg58 {

namespace {

// Built on first use, so that descriptions registered while the program's statics are set up
// always find it.
std::map<std::string, const TFormDescription*, std::less<>>& Descriptions() {
  static std::map<std::string, const TFormDescription*, std::less<>> descriptions;
  return descriptions;
}

}  // namespace

void RegisterFormDescription(std::string_view className, const TFormDescription& description) {
  Descriptions().insert_or_assign(std::string(className), &description);
}

const TFormDescription& FindFormDescription(std::string_view className) {
  const auto& descriptions = Descriptions();
  auto found = descriptions.find(className);
  if (found == descriptions.end()) throw EResNotFound(std::string(className));
  return *found->second;
}

}  // namespace qg58
