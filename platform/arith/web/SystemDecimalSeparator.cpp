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
// A process's first number format first gathers the locales that number formats have, about
// 10 ms of a page's first visit before its windows show; for the languages below Intl gives
// one separator whatever the region (ICU 72 to 78, and Chromium's own data), and for the
// tags below that one, so the page's language answers without it. Any other tag (a script,
// a region of another separator, an extension such as -u-nu-) is Intl's to answer.
// clang-format splits JavaScript's === into == =, so the script keeps its own layout.
// clang-format off
EM_JS(int, FormattedDecimalSeparator, (char16_t* out, int capacity), {
  try {
    const language = typeof navigator !== "undefined" && navigator.language
                         ? navigator.language
                         : Intl.DateTimeFormat().resolvedOptions().locale;
    const everyRegion = {
      he: ".", ja: ".", ko: ".", th: ".", zh: ".",
      cs: ",", da: ",", el: ",", fi: ",", fr: ",", hu: ",", id: ",", nb: ",", nl: ",", pl: ",",
      pt: ",", ro: ",", ru: ",", sv: ",", tr: ",", uk: ",", vi: ","
    };
    const tags = {
      "en": ".", "en-us": ".", "en-gb": ".", "en-au": ".", "en-ca": ".", "en-in": ".",
      "es-mx": ".", "es-us": ".", "de": ",", "de-de": ",", "de-at": ",", "es": ",", "es-es": ",",
      "it": ",", "it-it": ","
    };
    const tag = new RegExp("^([a-z]{2,3})(-[a-z]{2})?$", "i").exec(language);
    let text = tag ? everyRegion[tag[1].toLowerCase()] || tags[language.toLowerCase()] : undefined;
    if (text === undefined) {
      const decimal = new Intl.NumberFormat(language).formatToParts(1.5).find(
          function(part) { return part.type === "decimal"; });
      text = decimal ? decimal.value : "";
    }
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
