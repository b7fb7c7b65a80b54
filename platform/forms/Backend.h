#pragma once

// Between the neutral class library and the backend it is built with, beyond the classes' own
// members: nothing outside platform/forms includes this.
#include <string>
#include <string_view>

namespace qg58 {

// The name RegisterApplicationIcon was given; empty when none was.
std::string_view ApplicationIconName();

// Shows the last-resort report's box, application-modal, with an OK button; backend.
void ShowApplicationErrorBox(const std::string& caption, const std::string& text);

}  // namespace qg58
