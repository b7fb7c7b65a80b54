#pragma once

// Between the neutral class library and the backend it is built with, beyond the classes' own
// members: nothing outside platform/forms includes this.
#include <string>
#include <string_view>

namespace qg58 {

// The application's icon, which every window of the program shows: the program's icon resource of
// this name, which its build adds with the backend's qg58_forms_add_icon; none where the program
// has no such resource.
inline constexpr std::string_view ApplicationIconName = "MAINICON";

// Shows the last-resort report's box, application-modal, with an OK button; backend.
void ShowApplicationErrorBox(const std::string& caption, const std::string& text);

}  // namespace qg58
