#pragma once

namespace qg58 {

// The decimal separator of the user's locale as the system gives it, as one code point; the full
// stop where it gives none, more than one character, or cannot be read. One file for each kind
// of system holds it.
char32_t SystemDecimalSeparator();

}  // namespace qg58
