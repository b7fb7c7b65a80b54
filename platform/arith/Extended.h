#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/arith/Exceptions.h"
#include "platform/arith/SoftExtended.h"

// The x87 format is the hardware's own where long double has its 64-bit significand and its
// exponent range; everywhere else, and wherever QG58_SOFT_EXTENDED asks for it, Extended is the
// software type, which gives the same bits.
#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
#define QG58_X87_LONG_DOUBLE 1
#endif

namespace qg58 {

// The fields of an extended value (see SoftExtended.h for the layout).
struct ExtendedBits {
  std::uint16_t signExponent;
  std::uint64_t significand;
  friend bool operator==(const ExtendedBits&, const ExtendedBits&) = default;
};

// The operations of the software type.
namespace soft {
QG58_HOT_INLINE float StoreSingle(SoftExtended value);
std::int32_t Round(SoftExtended value);
std::int32_t Trunc(SoftExtended value);
SoftExtended Exp(SoftExtended value);
inline ExtendedBits BitsOf(SoftExtended value) {
  return {value.SignExponent(), value.Significand()};
}
}  // namespace soft

#ifdef QG58_X87_LONG_DOUBLE
// The same operations on the hardware's x87 extended type.
// Inline, since the plot command calls them several times for every point.
namespace x87 {

// The smallest magnitude that rounds to infinity in single precision: halfway between the
// largest finite single (2 - 2^-23) * 2^127 and 2^128. Its tie goes to 2^128, since the
// largest single's last significand bit is odd.
inline constexpr long double SingleOverflowThreshold = 0x1.ffffffp127L;

// Beyond this magnitude no value can round or truncate into 32 bits, and every smaller one
// converts exactly into 64 bits.
inline constexpr long double WideIntegerLimit = 0x1p62L;

inline std::int32_t CheckedInt32(std::int64_t value) {
  if (value < -2147483648LL || value > 2147483647LL) throw EInvalidOp();
  return static_cast<std::int32_t>(value);
}

// NaN, infinities and magnitudes far outside 32 bits are invalid operands for both conversions.
inline void CheckIntegerOperand(long double value) {
  if (!(std::fabs(value) < WideIntegerLimit)) throw EInvalidOp();
}

inline float StoreSingle(long double value) {
  if (std::isnan(value)) throw EInvalidOp();
  if (std::fabs(value) >= SingleOverflowThreshold) throw EOverflow();
  // One rounding from extended to single, to nearest with ties to even; subnormal results are
  // rounded in the same step.
  return static_cast<float>(value);
}

// The unit's own rounding to an integer, to nearest with ties to even (the program never leaves
// that mode), with no switch of the control word as C's truncating conversion needs.
inline std::int32_t Round(long double value) {
  CheckIntegerOperand(value);
  return CheckedInt32(std::llrint(value));
}

// Rounded to nearest, then one step back toward zero where that went past the value; both are
// exact, as the value lies below 2^62.
inline std::int32_t Trunc(long double value) {
  CheckIntegerOperand(value);
  std::int64_t whole = std::llrint(value);
  if (value >= 0 ? static_cast<long double>(whole) > value
                 : static_cast<long double>(whole) < value)
    whole += value >= 0 ? -1 : 1;
  return CheckedInt32(whole);
}

// In memory the significand fills bytes 0..7 and sign and exponent bytes 8..9.
inline ExtendedBits BitsOf(long double value) {
  ExtendedBits bits;
  unsigned char bytes[sizeof value];
  std::memcpy(bytes, &value, sizeof bytes);
  std::memcpy(&bits.significand, bytes, 8);
  std::memcpy(&bits.signExponent, bytes + 8, 2);
  return bits;
}
inline long double FromBits(ExtendedBits bits) {
  unsigned char bytes[sizeof(long double)] = {};
  std::memcpy(bytes, &bits.significand, 8);
  std::memcpy(bytes + 8, &bits.signExponent, 2);
  long double value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

// The software type's exponential on the hardware's bits, so that both builds give the same
// result by construction.
inline long double Exp(long double value) {
  return FromBits(soft::BitsOf(soft::Exp(SoftExtended(value))));
}
}  // namespace x87
#endif

#if defined(QG58_X87_LONG_DOUBLE) && !defined(QG58_SOFT_EXTENDED)
using Extended = long double;
namespace selected = x87;
inline Extended ExtendedOfBits(ExtendedBits bits) {
  return x87::FromBits(bits);
}
#else
using Extended = SoftExtended;
namespace selected = soft;
inline Extended ExtendedOfBits(ExtendedBits bits) {
  return SoftExtended::FromBits(bits.signExponent, bits.significand);
}
#endif

// Every store into single precision: round to nearest, ties to even. A rounded magnitude above
// the largest finite single (3.4028234663852886e38) raises EOverflow; smaller magnitudes
// underflow silently to subnormals or zero. A NaN raises EInvalidOp.
inline float StoreSingle(Extended value) {
  return selected::StoreSingle(value);
}

// Round to the nearest integer, ties to even; EInvalidOp outside -2147483648..2147483647
// (NaN and the infinities included).
inline std::int32_t Round(Extended value) {
  return selected::Round(value);
}

// Truncate toward zero; EInvalidOp outside -2147483648..2147483647 (NaN and the infinities
// included).
inline std::int32_t Trunc(Extended value) {
  return selected::Trunc(value);
}

// e^value correctly rounded (to nearest, ties to even; denormal results at their last bit); raises
// nothing: very negative values give 0, large ones infinity, a NaN a quiet NaN.
inline Extended Exp(Extended value) {
  return selected::Exp(value);
}

inline ExtendedBits BitsOf(Extended value) {
  return selected::BitsOf(value);
}

// The value's fields in the software type, for the questions below.
inline SoftExtended SoftOf(Extended value) {
  const ExtendedBits bits = BitsOf(value);
  return SoftExtended::FromBits(bits.signExponent, bits.significand);
}

// NaNs and the encodings the x87 refuses as operands.
inline bool IsNaN(Extended value) {
  return soft::IsUnordered(SoftOf(value));
}
inline bool IsInfinite(Extended value) {
  return soft::IsInfinity(SoftOf(value));
}
inline bool IsFinite(Extended value) {
  return !IsNaN(value) && !IsInfinite(value);
}
inline bool SignBit(Extended value) {
  return soft::IsNegative(SoftOf(value));
}

// The value as the C library's %La writes an x87 long double: the top four significand bits as
// the digit before the point, the other 60 without trailing zeros, the exponent of that digit
// ("0x8p-3" for 1, "0xc.ccccccccccccccdp-7" for 0.1, "-0x0p+0", "inf", "-nan").
std::string HexText(Extended value);

}  // namespace qg58
