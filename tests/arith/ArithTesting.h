#pragma once

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/arith/Extended.h"

namespace qg58::testing {

// Equal as values and in the sign of zero; NaN matches NaN.
inline bool SameExtended(Extended a, Extended b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return a == b && std::signbit(a) == std::signbit(b);
}

// Hexadecimal shows every bit of the significand; the decimal form is for the reader.
inline std::string Describe(Extended value) {
  char text[96];
  std::snprintf(text, sizeof text, "%La (%.21Lg)", value, value);
  return text;
}

}  // namespace qg58::testing
