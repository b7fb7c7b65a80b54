#pragma once

#include <string_view>

namespace qg58 {

// The other case of the Latin, Greek and Cyrillic letters that have upper and lower case at a
// fixed distance; every other character stays as it is.
char32_t ToLower(char32_t c);
char32_t ToUpper(char32_t c);

// A caption's access key, the letter that Alt types to reach its control: the character after
// the first single "&", in lower case; "&&" is a literal "&". 0 where there is none.
char32_t AccessKeyOf(std::string_view caption);

}  // namespace qg58
