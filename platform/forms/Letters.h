#pragma once

#include <string>
#include <string_view>

namespace qg58 {

// The other case of the Latin, Greek and Cyrillic letters that have upper and lower case at a
// fixed distance; every other character stays as it is.
char32_t ToLower(char32_t c);
char32_t ToUpper(char32_t c);

// A caption as it shows: the "&" that marks the access key, the first single one, left out and
// its letter, which a system underlines, apart; "&&" is a literal "&", and a later single "&" is
// left out too. A caption without an access key is all `before`.
struct TShownCaption {
  std::string before;
  std::string accessKey;
  std::string after;
};
TShownCaption ShownCaption(std::string_view caption);

// A caption's access key, the letter that Alt types to reach its control, in lower case; 0
// where there is none.
char32_t AccessKeyOf(std::string_view caption);

}  // namespace qg58
