/*
 * Builds the text from the value's bit fields by integer work alone; NaNs, infinities and zeros
 * return early, so the digit arithmetic sees finite nonzero values.
 */
#include "platform/arith/Extended.h"

#include <bit>
#include <cmath>
#include <cstdio>

#include "platform/arith/Exceptions.h"

namespace qg58 {

std::string HexText(Extended value) {
  const SoftExtended soft = SoftOf(value);
  const std::string sign = soft::IsNegative(soft) ? "-" : "";
  if (soft::IsUnordered(soft)) return sign + "nan";
  if (soft::IsInfinity(soft)) return sign + "inf";
  if (soft.Significand() == 0) return sign + "0x0p+0";
  // The digit before the point is bits 63..60; bits 59..0 follow as up to 15 digits.
  const std::uint64_t below = soft.Significand() & ((1ULL << 60) - 1);
  // Each four trailing zero bits drop one digit: 0x88 followed by zeros has 59 below, so 15 - 14 =
  // 1 digit.
  const int digits = below == 0 ? 0 : 15 - std::countr_zero(below) / 4;
  // The leading digit's unit is bit 60, three below the integer bit, so 1 gives -3.
  const int power = soft::ScaleExponent(soft) - soft::Bias - 3;
  char text[48];
  if (digits == 0)
    std::snprintf(text, sizeof text, "0x%xp%+d", static_cast<unsigned>(soft.Significand() >> 60),
                  power);
  else
    std::snprintf(text, sizeof text, "0x%x.%0*llxp%+d",
                  static_cast<unsigned>(soft.Significand() >> 60), digits,
                  static_cast<unsigned long long>(below >> (4 * (15 - digits))), power);
  return sign + text;
}

}  // namespace qg58
