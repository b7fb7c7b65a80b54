#pragma once

#include <bit>
#include <cfloat>
#include <cstdint>
#include <limits>

#include "platform/arith/BitCast.h"

namespace qg58 {

// The x87 extended format, worked on with integer arithmetic only, so that every CPU and compiler
// gives the x87's bits. Its fields:
//   bit  79      sign
//   bits 78..64  exponent, biased by 16383: 0 for zeros and denormals, 0x7FFF for infinities and
//                NaNs
//   bits 63..0   significand, bit 63 the explicit integer bit
// value = (-1)^sign * significand * 2^(max(exponent, 1) - 16383 - 63)
// As on the x87, an exponent other than 0 with a clear integer bit (unnormals, pseudo-infinities,
// pseudo-NaNs) is an invalid operand: arithmetic on it gives the default NaN, comparisons find it
// unordered. An exponent of 0 with the integer bit set (a pseudo-denormal) reads as exponent 1.
// Every result is rounded once, to nearest with ties to even, at the 64th bit or at the last bit
// a denormal keeps; a rounded magnitude beyond the range is an infinity.
class SoftExtended {
 public:
  constexpr SoftExtended() = default;
  // Exact.
  constexpr SoftExtended(float value);
  constexpr SoftExtended(double value);
  constexpr SoftExtended(std::int32_t value);
  constexpr SoftExtended(std::int64_t value);
  constexpr SoftExtended(std::uint64_t value);
  // Exact where long double is the x87 format; elsewhere rounded to nearest. For constants.
  constexpr SoftExtended(long double value);

  static constexpr SoftExtended FromBits(std::uint16_t signExponent, std::uint64_t significand) {
    SoftExtended value;
    value.signExponent_ = signExponent;
    value.significand_ = significand;
    return value;
  }
  constexpr std::uint16_t SignExponent() const { return signExponent_; }
  constexpr std::uint64_t Significand() const { return significand_; }

  constexpr SoftExtended operator-() const {
    return FromBits(static_cast<std::uint16_t>(signExponent_ ^ 0x8000), significand_);
  }
  friend constexpr SoftExtended operator+(SoftExtended a, SoftExtended b);
  friend constexpr SoftExtended operator-(SoftExtended a, SoftExtended b);
  friend constexpr SoftExtended operator*(SoftExtended a, SoftExtended b);
  friend constexpr SoftExtended operator/(SoftExtended a, SoftExtended b);
  friend constexpr bool operator==(SoftExtended a, SoftExtended b);
  friend constexpr bool operator<(SoftExtended a, SoftExtended b);
  friend constexpr bool operator<=(SoftExtended a, SoftExtended b);
  friend constexpr bool operator>(SoftExtended a, SoftExtended b) { return b < a; }
  friend constexpr bool operator>=(SoftExtended a, SoftExtended b) { return b <= a; }
  SoftExtended& operator+=(SoftExtended b) { return *this = *this + b; }
  SoftExtended& operator-=(SoftExtended b) { return *this = *this - b; }
  SoftExtended& operator*=(SoftExtended b) { return *this = *this * b; }
  SoftExtended& operator/=(SoftExtended b) { return *this = *this / b; }

 private:
  std::uint64_t significand_ = 0;
  std::uint16_t signExponent_ = 0;
};

namespace soft {

__extension__ using Uint128 = unsigned __int128;

constexpr std::uint64_t High64(Uint128 value) {
  return static_cast<std::uint64_t>(value >> 64);
}
constexpr std::uint64_t Low64(Uint128 value) {
  return static_cast<std::uint64_t>(value);
}
constexpr Uint128 Join(std::uint64_t high, std::uint64_t low) {
  return (Uint128{high} << 64) | low;
}

// The 128-bit product of two words from four products of 32-bit halves. WebAssembly has no
// instruction for the high half of a product, and there the compiler's 128-bit product is a call
// of a routine for two full 128-bit operands.
constexpr Uint128 ProductOfHalves(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t aLow = a & 0xFFFFFFFF;
  const std::uint64_t aHigh = a >> 32;
  const std::uint64_t bLow = b & 0xFFFFFFFF;
  const std::uint64_t bHigh = b >> 32;
  const std::uint64_t low = aLow * bLow;
  // Neither sum exceeds (2^32 - 1)^2 + 2^32 - 1 < 2^64.
  const std::uint64_t middle1 = aHigh * bLow + (low >> 32);
  const std::uint64_t middle2 = aLow * bHigh + (middle1 & 0xFFFFFFFF);
  return Join(aHigh * bHigh + (middle1 >> 32) + (middle2 >> 32),
              (middle2 << 32) | (low & 0xFFFFFFFF));
}

// a * b, exact: one instruction on CPUs that give the high half of a product.
constexpr Uint128 WideProduct(std::uint64_t a, std::uint64_t b) {
#ifdef __wasm__
  return ProductOfHalves(a, b);
#else
  return Uint128{a} * b;
#endif
}

// Shifts by a count that is not a constant, on 64-bit halves: the compiler's shift of a 128-bit
// integer is a call on WebAssembly and no faster than this elsewhere. Count 0 to 127.
constexpr Uint128 ShiftLeft(Uint128 value, int count) {
  if (count >= 64) return Join(Low64(value) << (count - 64), 0);
  if (count == 0) return value;
  return Join((High64(value) << count) | (Low64(value) >> (64 - count)), Low64(value) << count);
}
constexpr Uint128 ShiftRight(Uint128 value, int count) {
  if (count >= 64) return High64(value) >> (count - 64);
  if (count == 0) return value;
  return Join(High64(value) >> count, (Low64(value) >> count) | (High64(value) << (64 - count)));
}

// WebAssembly passes and returns a SoftExtended through memory, x86-64 in two registers: there
// the plot command's operations are inlined into their callers, so that the values stay in locals.
#ifdef __wasm__
#define QG58_HOT_INLINE [[gnu::always_inline]]
#else
#define QG58_HOT_INLINE
#endif

inline constexpr int Bias = 16383;
inline constexpr std::int32_t MaxExponent = 0x7FFF;
inline constexpr std::uint64_t IntegerBit = 1ULL << 63;
inline constexpr std::uint64_t QuietBit = 1ULL << 62;
inline constexpr std::uint16_t SignBit = 0x8000;

constexpr bool IsNegative(SoftExtended a) {
  return (a.SignExponent() & SignBit) != 0;
}
constexpr std::int32_t BiasedExponent(SoftExtended a) {
  return a.SignExponent() & MaxExponent;
}
// The exponent the value scales by: a denormal's 0 counts as 1.
constexpr std::int32_t ScaleExponent(SoftExtended a) {
  return BiasedExponent(a) == 0 ? 1 : BiasedExponent(a);
}
constexpr bool IsInvalidEncoding(SoftExtended a) {
  return BiasedExponent(a) != 0 && (a.Significand() & IntegerBit) == 0;
}
constexpr bool IsNaN(SoftExtended a) {
  return BiasedExponent(a) == MaxExponent && a.Significand() != IntegerBit && !IsInvalidEncoding(a);
}
// What the x87 finds unordered: NaNs and invalid encodings.
constexpr bool IsUnordered(SoftExtended a) {
  return IsNaN(a) || IsInvalidEncoding(a);
}
constexpr bool IsInfinity(SoftExtended a) {
  return BiasedExponent(a) == MaxExponent && a.Significand() == IntegerBit;
}
constexpr bool IsZero(SoftExtended a) {
  return a.Significand() == 0 && BiasedExponent(a) == 0;
}
// A finite, nonzero value as a normalised significand (bit 63 set) and its power of two:
// value = significand * 2^(power - 63).
struct Normalised {
  std::uint64_t significand;
  std::int32_t power;
};
constexpr Normalised Normalise(SoftExtended value) {
  const int shift = std::countl_zero(value.Significand());
  return {value.Significand() << shift, ScaleExponent(value) - shift - Bias};
}
constexpr SoftExtended Pack(bool negative, std::int32_t exponent, std::uint64_t significand) {
  return SoftExtended::FromBits(
      static_cast<std::uint16_t>((negative ? SignBit : 0) | static_cast<std::uint16_t>(exponent)),
      significand);
}
constexpr SoftExtended Infinity(bool negative) {
  return Pack(negative, MaxExponent, IntegerBit);
}
constexpr SoftExtended Zero(bool negative) {
  return Pack(negative, 0, 0);
}
// The x87's "real indefinite", the result of an invalid operation.
constexpr SoftExtended DefaultNaN() {
  return Pack(true, MaxExponent, IntegerBit | QuietBit);
}

constexpr int LeadingZeros(Uint128 value) {
  return High64(value) != 0 ? std::countl_zero(High64(value)) : 64 + std::countl_zero(Low64(value));
}

// Shifts right, or-ing every bit shifted out into the lowest bit, so that rounding still sees
// that the value lies above the truncated one.
constexpr Uint128 ShiftRightJam(Uint128 value, std::int32_t count) {
  if (count == 0) return value;
  if (count >= 128) return value != 0 ? 1 : 0;
  return ShiftRight(value, count) | (ShiftLeft(value, 128 - count) != 0 ? 1 : 0);
}

// The one rounding of every operation. magnitude is the exact result, or the result truncated with
// its lowest bit set for anything below; value = magnitude / 2^127 * 2^(exponent - 16383).
//   bits 127..64 of the normalised magnitude become the significand, bit 63 the rounding bit,
//   bits 62..0 the sticky bits.
// Below the normal range the magnitude is shifted to the denormals' scale first, so it is rounded
// once, at the last bit the denormal keeps. A rounded exponent of 0x7FFF or more is an infinity.
QG58_HOT_INLINE constexpr SoftExtended NormalizeRoundPack(bool negative, std::int32_t exponent,
                                                          Uint128 magnitude) {
  if (magnitude == 0) return Zero(negative);
  const int shift = LeadingZeros(magnitude);
  magnitude = ShiftLeft(magnitude, shift);
  exponent -= shift;
  if (exponent < 1) {
    magnitude = ShiftRightJam(magnitude, 1 - exponent);
    exponent = 0;
  }
  auto significand = static_cast<std::uint64_t>(magnitude >> 64);
  const auto rest = static_cast<std::uint64_t>(magnitude);
  if (rest > IntegerBit || (rest == IntegerBit && (significand & 1) != 0)) {
    ++significand;
    if (significand == 0) {
      significand = IntegerBit;
      ++exponent;
    } else if (exponent == 0 && (significand & IntegerBit) != 0) {
      exponent = 1;
    }
  }
  if (exponent >= MaxExponent) return Infinity(negative);
  return Pack(negative, exponent, significand);
}

// The NaN an operation with a NaN operand gives, as the x87 chooses it: a quiet NaN over a
// signalling one, else the larger significand, the positive one of two alike; always quiet.
constexpr SoftExtended PropagateNaN(SoftExtended a, SoftExtended b) {
  const auto quiet = [](SoftExtended x) {
    return SoftExtended::FromBits(x.SignExponent(), x.Significand() | QuietBit);
  };
  if (!IsNaN(b)) return quiet(a);
  if (!IsNaN(a)) return quiet(b);
  const bool aQuiet = (a.Significand() & QuietBit) != 0;
  const bool bQuiet = (b.Significand() & QuietBit) != 0;
  if (aQuiet != bQuiet) return aQuiet ? a : b;
  if (a.Significand() != b.Significand()) return quiet(a.Significand() > b.Significand() ? a : b);
  return quiet(IsNegative(a) ? b : a);
}

// Invalid encodings first, then NaNs: the result of an operation with such an operand.
constexpr SoftExtended SpecialOperandResult(SoftExtended a, SoftExtended b) {
  if (IsInvalidEncoding(a) || IsInvalidEncoding(b)) return DefaultNaN();
  return PropagateNaN(a, b);
}

// Magnitude order of two ordered values: the scale exponent first, then the significand (a
// value with a larger exponent than 1 is normal, so this is the order of the values).
constexpr bool MagnitudeLess(SoftExtended a, SoftExtended b) {
  if (ScaleExponent(a) != ScaleExponent(b)) return ScaleExponent(a) < ScaleExponent(b);
  return a.Significand() < b.Significand();
}

// a + b with b's sign given: the significands carry 62 bits below them, so the smaller operand's
// shifted-out bits and the rounding bit fit, and a cancellation of more than one bit happens only
// where nothing was shifted out.
QG58_HOT_INLINE constexpr SoftExtended AddSigned(SoftExtended a, SoftExtended b, bool bNegative) {
  const bool aNegative = IsNegative(a);
  if (IsUnordered(a) || IsUnordered(b)) return SpecialOperandResult(a, b);
  if (IsInfinity(a)) return IsInfinity(b) && aNegative != bNegative ? DefaultNaN() : a;
  if (IsInfinity(b)) return Infinity(bNegative);
  if (a.Significand() == 0 && b.Significand() == 0)
    return Zero(aNegative == bNegative && aNegative);
  bool negative = aNegative;
  if (MagnitudeLess(a, b)) {
    const SoftExtended t = a;
    a = b;
    b = t;
    negative = bNegative;
  }
  const Uint128 larger = Uint128{a.Significand()} << 62;
  const Uint128 smaller =
      ShiftRightJam(Uint128{b.Significand()} << 62, ScaleExponent(a) - ScaleExponent(b));
  if (aNegative == bNegative)
    return NormalizeRoundPack(negative, ScaleExponent(a) + 2, larger + smaller);
  const Uint128 difference = larger - smaller;
  if (difference == 0) return Zero(false);
  return NormalizeRoundPack(negative, ScaleExponent(a) + 2, difference);
}

// The 128-bit product of the significands is exact.
QG58_HOT_INLINE constexpr SoftExtended Multiply(SoftExtended a, SoftExtended b) {
  const bool negative = IsNegative(a) != IsNegative(b);
  if (IsUnordered(a) || IsUnordered(b)) return SpecialOperandResult(a, b);
  if (IsInfinity(a) || IsInfinity(b)) {
    if (a.Significand() == 0 || b.Significand() == 0) return DefaultNaN();
    return Infinity(negative);
  }
  if (a.Significand() == 0 || b.Significand() == 0) return Zero(negative);
  const Uint128 product = WideProduct(a.Significand(), b.Significand());
  return NormalizeRoundPack(negative, ScaleExponent(a) + ScaleExponent(b) - Bias + 1, product);
}

// Two long divisions of the normalised significands give at least 128 quotient bits; the last
// remainder only tells whether anything lies below them.
constexpr SoftExtended Divide(SoftExtended a, SoftExtended b) {
  const bool negative = IsNegative(a) != IsNegative(b);
  if (IsUnordered(a) || IsUnordered(b)) return SpecialOperandResult(a, b);
  if (IsInfinity(a)) return IsInfinity(b) ? DefaultNaN() : Infinity(negative);
  if (IsInfinity(b)) return Zero(negative);
  if (b.Significand() == 0) return a.Significand() == 0 ? DefaultNaN() : Infinity(negative);
  if (a.Significand() == 0) return Zero(negative);
  const int aShift = std::countl_zero(a.Significand());
  const int bShift = std::countl_zero(b.Significand());
  const std::uint64_t dividend = a.Significand() << aShift;
  const std::uint64_t divisor = b.Significand() << bShift;
  const Uint128 high = (Uint128{dividend} << 64) / divisor;
  const auto remainder = static_cast<std::uint64_t>((Uint128{dividend} << 64) % divisor);
  const Uint128 low = (Uint128{remainder} << 64) / divisor;
  const bool below = (low & 3) != 0 || (Uint128{remainder} << 64) % divisor != 0;
  const Uint128 quotient = (high << 62) | (low >> 2) | (below ? 1 : 0);
  const std::int32_t exponent =
      (ScaleExponent(a) - aShift) - (ScaleExponent(b) - bShift) + Bias + 1;
  return NormalizeRoundPack(negative, exponent, quotient);
}

// An integer magnitude as an extended value; exact, since it has at most 64 bits.
constexpr SoftExtended FromInteger(bool negative, std::uint64_t magnitude) {
  if (magnitude == 0) return Zero(false);
  const int shift = std::countl_zero(magnitude);
  return Pack(negative, Bias + 63 - shift, magnitude << shift);
}

// A binary format with an implied leading 1 (single, double), read exactly: fraction of
// fractionBits bits, exponent biased by formatBias, the all-ones exponent for infinities and NaNs
// (a signalling NaN arrives quiet, as the x87 loads it).
constexpr SoftExtended FromBinary(bool negative, std::int32_t exponent, std::uint64_t fraction,
                                  int fractionBits, std::int32_t maxExponent, int formatBias) {
  const int toTop = 63 - fractionBits;
  if (exponent == maxExponent) {
    if (fraction == 0) return Infinity(negative);
    return Pack(negative, MaxExponent, IntegerBit | QuietBit | (fraction << toTop));
  }
  if (exponent == 0) {
    if (fraction == 0) return Zero(negative);
    const int shift = std::countl_zero(fraction);
    return Pack(negative, 1 - formatBias + Bias - (shift - toTop), fraction << shift);
  }
  return Pack(negative, exponent - formatBias + Bias, IntegerBit | (fraction << toTop));
}

// The bytes of a long double, low word first; the words past the format are not read.
struct LongDoubleWords {
  std::uint64_t low;
  std::uint64_t high;
};

}  // namespace soft

constexpr SoftExtended::SoftExtended(float value) {
  const auto bits = BitCast<std::uint32_t>(value);
  *this = soft::FromBinary((bits >> 31) != 0, static_cast<std::int32_t>((bits >> 23) & 0xFF),
                           bits & 0x7FFFFF, 23, 0xFF, 127);
}

constexpr SoftExtended::SoftExtended(double value) {
  const auto bits = BitCast<std::uint64_t>(value);
  *this = soft::FromBinary((bits >> 63) != 0, static_cast<std::int32_t>((bits >> 52) & 0x7FF),
                           bits & ((1ULL << 52) - 1), 52, 0x7FF, 1023);
}

constexpr SoftExtended::SoftExtended(std::int32_t value)
    : SoftExtended(static_cast<std::int64_t>(value)) {}

constexpr SoftExtended::SoftExtended(std::int64_t value) {
  const std::uint64_t magnitude =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  *this = soft::FromInteger(value < 0, magnitude);
}

constexpr SoftExtended::SoftExtended(std::uint64_t value) {
  *this = soft::FromInteger(false, value);
}

constexpr SoftExtended::SoftExtended(long double value) {
#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
  {
    // The x87 format itself: significand in the low word, sign and exponent above it.
    struct X87Bytes {
      std::uint64_t significand;
      std::uint16_t signExponent;
      unsigned char padding[sizeof(long double) - 10];
    };
    const auto bytes = BitCast<X87Bytes>(value);
    *this = FromBits(bytes.signExponent, bytes.significand);
  }
#elif LDBL_MANT_DIG == 113
  {
    // IEEE quadruple: sign, 15-bit exponent biased by 16383 (the same range), 112 fraction bits.
    const auto words = BitCast<soft::LongDoubleWords>(value);
    const bool negative = (words.high >> 63) != 0;
    const auto exponent = static_cast<std::int32_t>((words.high >> 48) & 0x7FFF);
    const soft::Uint128 fraction =
        (soft::Uint128{words.high & ((1ULL << 48) - 1)} << 64) | words.low;
    if (exponent == 0x7FFF) {
      *this = fraction == 0 ? soft::Infinity(negative)
                            : soft::Pack(negative, soft::MaxExponent,
                                         soft::IntegerBit | soft::QuietBit |
                                             static_cast<std::uint64_t>(fraction >> 49));
    } else {
      const soft::Uint128 magnitude =
          exponent == 0 ? fraction : fraction | (soft::Uint128{1} << 112);
      *this = soft::NormalizeRoundPack(negative, (exponent == 0 ? 1 : exponent) + 15, magnitude);
    }
  }
#elif LDBL_MANT_DIG == DBL_MANT_DIG
  *this = SoftExtended(static_cast<double>(value));
#else
#error "long double of an unknown format"
#endif
}

QG58_HOT_INLINE constexpr SoftExtended operator+(SoftExtended a, SoftExtended b) {
  return soft::AddSigned(a, b, soft::IsNegative(b));
}
QG58_HOT_INLINE constexpr SoftExtended operator-(SoftExtended a, SoftExtended b) {
  return soft::AddSigned(a, b, !soft::IsNegative(b));
}
QG58_HOT_INLINE constexpr SoftExtended operator*(SoftExtended a, SoftExtended b) {
  return soft::Multiply(a, b);
}
constexpr SoftExtended operator/(SoftExtended a, SoftExtended b) {
  return soft::Divide(a, b);
}

// Unordered operands compare false everywhere but in !=; the two zeros are equal.
constexpr bool operator==(SoftExtended a, SoftExtended b) {
  if (soft::IsUnordered(a) || soft::IsUnordered(b)) return false;
  if (a.Significand() == 0 && b.Significand() == 0) return true;
  return soft::IsNegative(a) == soft::IsNegative(b) && !soft::MagnitudeLess(a, b) &&
         !soft::MagnitudeLess(b, a);
}
constexpr bool operator<(SoftExtended a, SoftExtended b) {
  if (soft::IsUnordered(a) || soft::IsUnordered(b)) return false;
  if (a.Significand() == 0 && b.Significand() == 0) return false;
  const bool aNegative = soft::IsNegative(a) && a.Significand() != 0;
  const bool bNegative = soft::IsNegative(b) && b.Significand() != 0;
  if (aNegative != bNegative) return aNegative;
  return aNegative ? soft::MagnitudeLess(b, a) : soft::MagnitudeLess(a, b);
}
constexpr bool operator<=(SoftExtended a, SoftExtended b) {
  return a < b || a == b;
}

}  // namespace qg58

template <>
class std::numeric_limits<qg58::SoftExtended> {
 public:
  static constexpr bool is_specialized = true;
  static constexpr bool is_signed = true;
  static constexpr bool has_infinity = true;
  static constexpr bool has_quiet_NaN = true;
  static constexpr bool has_denorm_loss = false;
  static constexpr int digits = 64;
  static constexpr int radix = 2;
  static constexpr int min_exponent = -16381;
  static constexpr int max_exponent = 16384;
  static constexpr qg58::SoftExtended infinity() { return qg58::soft::Infinity(false); }
  static constexpr qg58::SoftExtended quiet_NaN() {
    return qg58::SoftExtended::FromBits(0x7FFF, qg58::soft::IntegerBit | qg58::soft::QuietBit);
  }
  static constexpr qg58::SoftExtended max() { return qg58::soft::Pack(false, 0x7FFE, ~0ULL); }
  static constexpr qg58::SoftExtended lowest() { return qg58::soft::Pack(true, 0x7FFE, ~0ULL); }
  static constexpr qg58::SoftExtended min() {
    return qg58::soft::Pack(false, 1, qg58::soft::IntegerBit);
  }
  static constexpr qg58::SoftExtended denorm_min() { return qg58::soft::Pack(false, 0, 1); }
  static constexpr qg58::SoftExtended epsilon() {
    return qg58::soft::Pack(false, qg58::soft::Bias - 63, qg58::soft::IntegerBit);
  }
};
