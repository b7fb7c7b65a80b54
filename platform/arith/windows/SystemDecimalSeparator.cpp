#include "platform/arith/SystemDecimalSeparator.h"

#include <windows.h>

#include <iterator>
#include <string>

namespace qg58 {

// The user's locale with the user's own changes to it (Control Panel, Region), in UTF-16.
char32_t SystemDecimalSeparator() {
  wchar_t text[8];
  // The length counts the closing NUL; 0 means the separator could not be read or is longer
  // than any the system allows.
  const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, text,
                                     static_cast<int>(std::size(text)));
  if (length == 0) return U'.';
  return OneCharacterOrFullStop(std::u16string(text, text + length - 1));
}

}  // namespace qg58
