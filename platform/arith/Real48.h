#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "Extended.h"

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

// Stores an extended value: 40-bit significand rounded half away from zero, zero below 2^-128,
// EOverflow at a rounded magnitude of 2^127 or more (the caller's destination stays untouched),
// EInvalidOp for a NaN.
Real48 ToReal48(Extended value);

// Reads a 6-byte real exactly.
Extended FromReal48(const Real48& value);

// Bytes 0 to 5 as twelve lower-case hexadecimal digits ("850000000070" for 30).
std::string ToHex(const Real48& value);

}  // namespace qg58
