#include "platform/arith/Real48.h"

#include <cstdio>
#include <cstring>

#include "platform/arith/Exceptions.h"

namespace qg58 {

namespace {

// The x87 extended format in memory, little-endian, 10 bytes:
//   bytes 0..7  significand, 64 bits, with the integer bit (bit 63) explicit
//   bytes 8..9  bits 0..14 exponent biased by 16383, bit 15 the sign
// value = (-1)^sign * significand / 2^63 * 2^(exponent - 16383); exponent 0x7FFF holds the
// infinities (significand 2^63) and NaNs.
struct ExtendedParts {
  std::uint64_t significand;
  std::uint16_t exponent;
  bool negative;
};

constexpr int kExtendedBias = 16383;
constexpr std::uint16_t kExtendedSpecial = 0x7FFF;
constexpr std::uint64_t kIntegerBit = 1ULL << 63;

ExtendedParts Unpack(Extended value) {
  unsigned char bytes[sizeof(Extended)];
  std::memcpy(bytes, &value, sizeof bytes);
  ExtendedParts parts;
  std::memcpy(&parts.significand, bytes, 8);
  std::uint16_t top;
  std::memcpy(&top, bytes + 8, 2);
  parts.exponent = top & 0x7FFF;
  parts.negative = (top & 0x8000) != 0;
  return parts;
}

Extended Pack(const ExtendedParts& parts) {
  unsigned char bytes[sizeof(Extended)] = {};
  std::memcpy(bytes, &parts.significand, 8);
  std::uint16_t top = static_cast<std::uint16_t>(parts.exponent | (parts.negative ? 0x8000 : 0));
  std::memcpy(bytes + 8, &top, 2);
  Extended value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

// The 6-byte real (see Real48.h): exponent byte biased by 129, a 40-bit significand whose
// leading 1 is implied, so 39 stored fraction bits.
constexpr int kReal48Bias = 129;
constexpr int kFractionBits = 39;
constexpr std::uint64_t kFractionMask = (1ULL << kFractionBits) - 1;
// The extended significand has 64 bits; the 6-byte real keeps the top 40.
constexpr int kDroppedBits = 64 - (kFractionBits + 1);

}  // namespace

Real48 ToReal48(Extended value) {
  const ExtendedParts parts = Unpack(value);
  if (parts.exponent == kExtendedSpecial) {
    if (parts.significand == kIntegerBit) throw EOverflow();
    throw EInvalidOp();
  }
  // Zeros and extended subnormals (below 2^-16382) are far below 2^-128.
  if (parts.exponent == 0 || parts.significand == 0) return Real48{};
  // An exponent with a clear integer bit is not a number the x87 unit accepts.
  if ((parts.significand & kIntegerBit) == 0) throw EInvalidOp();

  // Round half away from zero on the 40 kept bits; a carry out makes the significand 2^40.
  std::uint64_t kept = parts.significand >> kDroppedBits;
  if ((parts.significand >> (kDroppedBits - 1)) & 1) kept += 1;
  int power = parts.exponent - kExtendedBias;
  if (kept >> (kFractionBits + 1)) {
    kept >>= 1;
    power += 1;
  }
  const int exponent = power + kReal48Bias;
  if (exponent <= 0) return Real48{};
  if (exponent > 255) throw EOverflow();

  const std::uint64_t fraction = kept & kFractionMask;
  const std::uint32_t word =
      static_cast<std::uint32_t>(fraction >> 8) | (parts.negative ? 0x80000000U : 0U);
  Real48 result;
  result.Bytes[0] = static_cast<std::uint8_t>(exponent);
  result.Bytes[1] = static_cast<std::uint8_t>(fraction & 0xFF);
  for (int i = 0; i < 4; ++i) result.Bytes[2 + i] = static_cast<std::uint8_t>(word >> (8 * i));
  return result;
}

Extended FromReal48(const Real48& value) {
  const int exponent = value.Bytes[0];
  if (exponent == 0) return 0.0L;
  std::uint32_t word = 0;
  for (int i = 0; i < 4; ++i) word |= static_cast<std::uint32_t>(value.Bytes[2 + i]) << (8 * i);
  const std::uint64_t fraction =
      (static_cast<std::uint64_t>(word & 0x7FFFFFFFU) << 8) | value.Bytes[1];
  ExtendedParts parts;
  parts.significand = kIntegerBit | (fraction << kDroppedBits);
  parts.exponent = static_cast<std::uint16_t>(exponent - kReal48Bias + kExtendedBias);
  parts.negative = (word & 0x80000000U) != 0;
  return Pack(parts);
}

std::string ToHex(const Real48& value) {
  std::string text;
  for (std::uint8_t byte : value.Bytes) {
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02x", byte);
    text += digits;
  }
  return text;
}

}  // namespace qg58
