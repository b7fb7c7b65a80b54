#pragma once

#include <string_view>

#include "platform/arith/Extended.h"

namespace qg58 {

// Converts an entry text to extended precision by the program's number syntax, with the current
// decimal separator. Raises EConvertError ("'%s' is not a valid floating point value") for a text
// that is not a number. Any text, of any length, ends in a value or EConvertError, in time linear
// in its length.
Extended TextToFloat(std::string_view text);

// The same conversion without the exception: false, with value untouched, for a text that is not
// a number.
bool TryTextToFloat(std::string_view text, Extended& value);

// The decimal separator that TextToFloat uses: one character (a Unicode code point; the text is
// UTF-8).
char32_t DecimalSeparator();
void SetDecimalSeparator(char32_t separator);

// Reads the decimal separator of the system's default locale into the one TextToFloat uses; the
// full stop where the system gives none. Called at start-up and when the system's settings change.
void ReadDecimalSeparator();

}  // namespace qg58
