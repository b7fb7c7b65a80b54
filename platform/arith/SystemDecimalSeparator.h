#pragma once

#include <string_view>

namespace qg58 {

// The decimal separator of the system's default locale as one code point, or the full stop where
// the locale gives none, gives more than one character, or cannot be loaded. Each system has its
// own file for it (posix/, windows/, web/), so that the rest of the arithmetic is plain C++.
char32_t SystemDecimalSeparator();

// The separator a system gives as UTF-16 text (Windows' settings, a browser's strings): its one
// character, a unit of its own or a surrogate pair; the full stop for an empty text, a text of
// more than one character, or a lone surrogate.
constexpr char32_t OneCharacterOrFullStop(std::u16string_view text) {
  const auto high = [](char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; };
  const auto low = [](char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; };
  if (text.size() == 1 && !high(text[0]) && !low(text[0])) return text[0];
  if (text.size() == 2 && high(text[0]) && low(text[1])) {
    return 0x10000 + ((static_cast<char32_t>(text[0]) - 0xD800) << 10) +
           (static_cast<char32_t>(text[1]) - 0xDC00);
  }
  return U'.';
}

}  // namespace qg58
