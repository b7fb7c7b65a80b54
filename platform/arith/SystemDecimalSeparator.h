#pragma once

namespace qg58 {

// The decimal separator of the system's default locale as one code point, or the full stop where
// the locale gives none, gives more than one character, or cannot be loaded. Each system has its
// own file for it (posix/, windows/), so that the rest of the arithmetic is plain C++.
char32_t SystemDecimalSeparator();

}  // namespace qg58
