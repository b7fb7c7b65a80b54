#include "platform/arith/SystemDecimalSeparator.h"

#include <emscripten.h>

#include <cstddef>
#include <iterator>
#include <string_view>

namespace qg58 {
namespace {

// The decimal part of 1.5 formatted for the page's language, or under node for the default
// locale of its ICU, as UTF-16 into `out` (room for `capacity` units, the closing NUL included);
// gives the units written, or -1 where the separator is longer than that room or Intl fails.
// stringToUTF16 would cut a longer one short, which could make it look like one character.
// clang-format splits JavaScript's === into == =, so the script keeps its own layout.
// clang-format off
EM_JS(int, FormattedDecimalSeparator, (char16_t* out, int capacity), {
  try {
    const language = typeof navigator !== "undefined" && navigator.language
                         ? navigator.language
                         : Intl.DateTimeFormat().resolvedOptions().locale;
    const decimal = new Intl.NumberFormat(language).formatToParts(1.5).find(
        function(part) { return part.type === "decimal"; });
    const text = decimal ? decimal.value : "";
    if (text.length >= capacity) return -1;
    stringToUTF16(text, out, 2 * capacity);
    return text.length;
  } catch (error) {
    return -1;
  }
});
// clang-format on

}  // namespace

char32_t SystemDecimalSeparator() {
  char16_t text[8];
  const int length = FormattedDecimalSeparator(text, static_cast<int>(std::size(text)));
  if (length < 0) return U'.';
  return OneCharacterOrFullStop(std::u16string_view(text, static_cast<std::size_t>(length)));
}

}  // namespace qg58
