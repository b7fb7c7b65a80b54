#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/arith/Exceptions.h"
#include "platform/arith/Extended.h"

namespace qg58 {

// The 6-byte real:
//   byte 0      exponent e, biased by 129; e = 0 is zero whatever the other bytes hold
//   byte 1      fraction bits 0..7
//   bytes 2..5  little-endian word: bits 0..30 fraction bits 8..38, bit 31 the sign
// value = (-1)^sign * (1 + fraction / 2^39) * 2^(e - 129)
struct Real48 {
  std::array<std::uint8_t, 6> Bytes{};
  friend bool operator==(const Real48&, const Real48&) = default;
};

// Bytes 0 to 5 as twelve lower-case hexadecimal digits ("850000000070" for 30).
std::string ToHex(const Real48& value);

// The layouts the two conversions below work on. They are inline: the plot command makes two of
// each for every point.
namespace real48 {

// The extended fields (see SoftExtended.h): sign, exponent biased by 16383, 64-bit significand
// with its integer bit 63 explicit.
inline constexpr int ExtendedBias = 16383;
inline constexpr std::uint16_t ExtendedSpecial = 0x7FFF;
inline constexpr std::uint64_t IntegerBit = 1ULL << 63;

// The 6-byte real (above): exponent byte biased by 129, a 40-bit significand whose
// leading 1 is implied, so 39 stored fraction bits.
inline constexpr int Real48Bias = 129;
inline constexpr int FractionBits = 39;
inline constexpr std::uint64_t FractionMask = (1ULL << FractionBits) - 1;
// The extended significand has 64 bits; the 6-byte real keeps the top 40.
inline constexpr int DroppedBits = 64 - (FractionBits + 1);

}  // namespace real48

// Stores an extended value: 40-bit significand rounded half away from zero, zero below 2^-128,
// EOverflow at a rounded magnitude of 2^127 or more (the caller's destination stays untouched),
// EInvalidOp for a NaN.
inline Real48 ToReal48(Extended value) {
  using namespace real48;
  const ExtendedBits bits = BitsOf(value);
  const std::uint16_t exponent = bits.signExponent & 0x7FFF;
  const bool negative = (bits.signExponent & 0x8000) != 0;
  // A nonzero exponent with a clear integer bit (an unnormal, a pseudo-zero, a pseudo-infinity or
  // pseudo-NaN) is an operand the x87 refuses, as the arithmetic does; infinities overflow.
  if (exponent != 0 && (bits.significand & IntegerBit) == 0) throw EInvalidOp();
  if (exponent == ExtendedSpecial) {
    if (bits.significand == IntegerBit) throw EOverflow();
    throw EInvalidOp();
  }
  // Zeros, denormals and pseudo-denormals (below 2^-16381) are far below 2^-128.
  if (exponent == 0) return Real48{};

  // Round half away from zero on the 40 kept bits; a carry out makes the significand 2^40.
  std::uint64_t kept = bits.significand >> DroppedBits;
  if ((bits.significand >> (DroppedBits - 1)) & 1) kept += 1;
  int power = exponent - ExtendedBias;
  if (kept >> (FractionBits + 1)) {
    kept >>= 1;
    power += 1;
  }
  const int biased = power + Real48Bias;
  if (biased <= 0) return Real48{};
  if (biased > 255) throw EOverflow();

  const std::uint64_t fraction = kept & FractionMask;
  const std::uint32_t word =
      static_cast<std::uint32_t>(fraction >> 8) | (negative ? 0x80000000U : 0U);
  Real48 result;
  result.Bytes[0] = static_cast<std::uint8_t>(biased);
  result.Bytes[1] = static_cast<std::uint8_t>(fraction & 0xFF);
  for (int i = 0; i < 4; ++i) result.Bytes[2 + i] = static_cast<std::uint8_t>(word >> (8 * i));
  return result;
}

// Reads a 6-byte real exactly.
inline Extended FromReal48(const Real48& value) {
  using namespace real48;
  const int exponent = value.Bytes[0];
  if (exponent == 0) return ExtendedOfBits({0, 0});
  std::uint32_t word = 0;
  for (int i = 0; i < 4; ++i) word |= static_cast<std::uint32_t>(value.Bytes[2 + i]) << (8 * i);
  const std::uint64_t fraction =
      (static_cast<std::uint64_t>(word & 0x7FFFFFFFU) << 8) | value.Bytes[1];
  const auto biased = static_cast<std::uint16_t>(exponent - Real48Bias + ExtendedBias);
  const auto sign = static_cast<std::uint16_t>((word & 0x80000000U) != 0 ? 0x8000 : 0);
  return ExtendedOfBits(
      {static_cast<std::uint16_t>(sign | biased), IntegerBit | (fraction << DroppedBits)});
}

}  // namespace qg58
