#include "platform/arith/Extended.h"

#include <cmath>

#include "platform/arith/Exceptions.h"

namespace qg58 {

namespace {

// The smallest magnitude that rounds to infinity in single precision: halfway between the
// largest finite single (2 - 2^-23) * 2^127 and 2^128. Its tie goes to 2^128, since the
// largest single's last significand bit is odd.
constexpr Extended kSingleOverflowThreshold = 0x1.ffffffp127L;

// Beyond this magnitude no value can round or truncate into 32 bits, and every smaller one
// converts exactly into 64 bits.
constexpr Extended kWideIntegerLimit = 0x1p62L;

constexpr std::int64_t kInt32Min = -2147483648LL;
constexpr std::int64_t kInt32Max = 2147483647LL;

std::int32_t CheckedInt32(std::int64_t value) {
  if (value < kInt32Min || value > kInt32Max) throw EInvalidOp();
  return static_cast<std::int32_t>(value);
}

// NaN, infinities and magnitudes far outside 32 bits are invalid operands for both conversions.
void CheckIntegerOperand(Extended value) {
  if (!(std::fabs(value) < kWideIntegerLimit)) throw EInvalidOp();
}

}  // namespace

float StoreSingle(Extended value) {
  if (std::isnan(value)) throw EInvalidOp();
  if (std::fabs(value) >= kSingleOverflowThreshold) throw EOverflow();
  // One rounding from extended to single, to nearest with ties to even; subnormal results are
  // rounded in the same step.
  return static_cast<float>(value);
}

std::int32_t Round(Extended value) {
  CheckIntegerOperand(value);
  std::int64_t whole = static_cast<std::int64_t>(value);
  // The fraction is exact: it is the low bits of the value's own significand.
  Extended fraction = value - static_cast<Extended>(whole);
  Extended size = std::fabs(fraction);
  if (size > 0.5L || (size == 0.5L && whole % 2 != 0)) whole += fraction < 0 ? -1 : 1;
  return CheckedInt32(whole);
}

std::int32_t Trunc(Extended value) {
  CheckIntegerOperand(value);
  return CheckedInt32(static_cast<std::int64_t>(value));
}

}  // namespace qg58
