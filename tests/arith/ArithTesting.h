#pragma once

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/arith/Extended.h"

namespace qg58::testing {

// Equal as values and in the sign of zero; NaN matches NaN.
inline bool SameExtended(Extended a, Extended b) {
  if (IsNaN(a) || IsNaN(b)) return IsNaN(a) && IsNaN(b);
  return a == b && SignBit(a) == SignBit(b);
}

// The value as a long double, for printing: exact wherever long double has the x87's range and
// at least its precision.
inline long double AsLongDouble(Extended value) {
  const ExtendedBits bits = BitsOf(value);
  const int exponent = bits.signExponent & 0x7FFF;
  const long double magnitude = std::ldexp(static_cast<long double>(bits.significand),
                                           (exponent == 0 ? 1 : exponent) - 16383 - 63);
  return (bits.signExponent & 0x8000) != 0 ? -magnitude : magnitude;
}

// Hexadecimal shows every bit of the significand; the decimal form is for the reader.
inline std::string Describe(Extended value) {
  char text[64];
  std::snprintf(text, sizeof text, " (%.21Lg)", AsLongDouble(value));
  return HexText(value) + (IsNaN(value) || IsInfinite(value) ? "" : text);
}

}  // namespace qg58::testing
