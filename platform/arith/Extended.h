#pragma once

#include <cfloat>
#include <cstdint>
#include <cstring>
#include <string>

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
float StoreSingle(SoftExtended value);
std::int32_t Round(SoftExtended value);
std::int32_t Trunc(SoftExtended value);
SoftExtended Exp(SoftExtended value);
inline ExtendedBits BitsOf(SoftExtended value) {
  return {value.SignExponent(), value.Significand()};
}
}  // namespace soft

#ifdef QG58_X87_LONG_DOUBLE
// The same operations on the hardware's x87 extended type.
namespace x87 {
float StoreSingle(long double value);
std::int32_t Round(long double value);
std::int32_t Trunc(long double value);
long double Exp(long double value);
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

// e^value within a few units in the last place; raises nothing, and very negative values give 0.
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
