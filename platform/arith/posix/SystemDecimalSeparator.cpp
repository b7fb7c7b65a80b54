#include "platform/arith/SystemDecimalSeparator.h"

#include <langinfo.h>
#include <locale.h>

#include <cstddef>
#include <cstring>
#include <cuchar>

namespace qg58 {

// The locale's radix character, decoded in the locale's own character set.
char32_t SystemDecimalSeparator() {
  locale_t locale = newlocale(LC_NUMERIC_MASK | LC_CTYPE_MASK, "", static_cast<locale_t>(0));
  if (locale == static_cast<locale_t>(0)) return U'.';
  char32_t result = U'.';
  const char* radix = nl_langinfo_l(RADIXCHAR, locale);
  const std::size_t size = radix != nullptr ? std::strlen(radix) : 0;
  if (size != 0) {
    // mbrtoc32 decodes in the thread's locale, so the locale's own character set applies.
    const locale_t previous = uselocale(locale);
    std::mbstate_t state{};
    char32_t code = 0;
    if (std::mbrtoc32(&code, radix, size, &state) == size) result = code;
    uselocale(previous);
  }
  freelocale(locale);
  return result;
}

}  // namespace qg58
