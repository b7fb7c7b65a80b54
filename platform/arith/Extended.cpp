#include "platform/arith/Extended.h"

#include <bit>
#include <cmath>
#include <cstdio>

#include "platform/arith/Exceptions.h"

namespace qg58 {

#ifdef QG58_X87_LONG_DOUBLE
namespace x87 {

namespace {

// The smallest magnitude that rounds to infinity in single precision: halfway between the
// largest finite single (2 - 2^-23) * 2^127 and 2^128. Its tie goes to 2^128, since the
// largest single's last significand bit is odd.
constexpr long double SingleOverflowThreshold = 0x1.ffffffp127L;

// Beyond this magnitude no value can round or truncate into 32 bits, and every smaller one
// converts exactly into 64 bits.
constexpr long double WideIntegerLimit = 0x1p62L;

constexpr std::int64_t Int32Min = -2147483648LL;
constexpr std::int64_t Int32Max = 2147483647LL;

std::int32_t CheckedInt32(std::int64_t value) {
  if (value < Int32Min || value > Int32Max) throw EInvalidOp();
  return static_cast<std::int32_t>(value);
}

// NaN, infinities and magnitudes far outside 32 bits are invalid operands for both conversions.
void CheckIntegerOperand(long double value) {
  if (!(std::fabs(value) < WideIntegerLimit)) throw EInvalidOp();
}

}  // namespace

float StoreSingle(long double value) {
  if (std::isnan(value)) throw EInvalidOp();
  if (std::fabs(value) >= SingleOverflowThreshold) throw EOverflow();
  // One rounding from extended to single, to nearest with ties to even; subnormal results are
  // rounded in the same step.
  return static_cast<float>(value);
}

std::int32_t Round(long double value) {
  CheckIntegerOperand(value);
  std::int64_t whole = static_cast<std::int64_t>(value);
  // The fraction is exact: it is the low bits of the value's own significand.
  const long double fraction = value - static_cast<long double>(whole);
  const long double size = std::fabs(fraction);
  if (size > 0.5L || (size == 0.5L && whole % 2 != 0)) whole += fraction < 0 ? -1 : 1;
  return CheckedInt32(whole);
}

std::int32_t Trunc(long double value) {
  CheckIntegerOperand(value);
  return CheckedInt32(static_cast<std::int64_t>(value));
}

long double Exp(long double value) {
  return std::exp(value);
}

}  // namespace x87
#endif

std::string HexText(Extended value) {
  const SoftExtended soft = SoftOf(value);
  const std::string sign = soft::IsNegative(soft) ? "-" : "";
  if (soft::IsUnordered(soft)) return sign + "nan";
  if (soft::IsInfinity(soft)) return sign + "inf";
  if (soft.Significand() == 0) return sign + "0x0p+0";
  // The digit before the point is bits 63..60; bits 59..0 follow as up to 15 digits.
  const std::uint64_t below = soft.Significand() & ((1ULL << 60) - 1);
  const int digits = below == 0 ? 0 : 15 - std::countr_zero(below) / 4;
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
