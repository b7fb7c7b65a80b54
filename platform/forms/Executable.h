#pragma once

#include <string>
#include <string_view>

namespace qg58 {

// The path of the program's executable file, as the system gives it.
std::string ExecutablePath();

// The file name without its folder (after the last "/" or "\").
std::string ModuleName(std::string_view executablePath);

// The application's default title: the executable's file name without its folder and without
// everything from its first dot on, its first letter in upper case and every letter after it in
// lower case. Letters beyond ASCII change case too in the Latin, Greek and Cyrillic scripts.
std::string DefaultTitle(std::string_view executablePath);

}  // namespace qg58
