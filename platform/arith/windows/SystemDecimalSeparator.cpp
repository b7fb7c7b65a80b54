#include "platform/arith/SystemDecimalSeparator.h"

#include <windows.h>

#include <iterator>

namespace qg58 {

// The user's locale with the user's own changes to it (Control Panel, Region), in UTF-16: one
// unit, or a surrogate pair for a character beyond the Basic Multilingual Plane.
char32_t SystemDecimalSeparator() {
  wchar_t text[8];
  // The length counts the closing NUL; 0 means the separator could not be read or is longer
  // than any the system allows.
  const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, text,
                                     static_cast<int>(std::size(text)));
  const auto high = [](wchar_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; };
  const auto low = [](wchar_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; };
  if (length == 2 && !high(text[0]) && !low(text[0])) return text[0];
  if (length == 3 && high(text[0]) && low(text[1])) {
    return 0x10000 + ((static_cast<char32_t>(text[0]) - 0xD800) << 10) +
           (static_cast<char32_t>(text[1]) - 0xDC00);
  }
  return U'.';
}

}  // namespace qg58
