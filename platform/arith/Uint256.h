#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "platform/arith/SoftExtended.h"

namespace qg58::soft {

// A 256-bit unsigned integer as four 64-bit words, the least significant first:
//   word[3] bits 255..192, word[2] bits 191..128, word[1] bits 127..64, word[0] bits 63..0.
// The exponential's precise stage reads it as fixed point, the binary point where each use says.
// Every operation here is exact but for the right shifts, the fixed-point product and the
// division, which truncate: each drops what lies below its last bit, so their results are never
// above the exact ones.
struct Uint256 {
  std::array<std::uint64_t, 4> word{};
};

constexpr Uint256 Widen(Uint128 high, Uint128 low) {
  return {{static_cast<std::uint64_t>(low), static_cast<std::uint64_t>(low >> 64),
           static_cast<std::uint64_t>(high), static_cast<std::uint64_t>(high >> 64)}};
}
constexpr Uint128 High128(Uint256 a) {
  return (Uint128{a.word[3]} << 64) | a.word[2];
}
constexpr Uint128 Low128(Uint256 a) {
  return (Uint128{a.word[1]} << 64) | a.word[0];
}

constexpr bool Less(Uint256 a, Uint256 b) {
  for (std::size_t i = 4; i-- > 0;)
    if (a.word[i] != b.word[i]) return a.word[i] < b.word[i];
  return false;
}

// Modulo 2^256.
constexpr Uint256 Add(Uint256 a, Uint256 b) {
  Uint256 sum;
  std::uint64_t carry = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    const Uint128 s = Uint128{a.word[i]} + b.word[i] + carry;
    sum.word[i] = static_cast<std::uint64_t>(s);
    carry = static_cast<std::uint64_t>(s >> 64);
  }
  return sum;
}

// Modulo 2^256: a - b for a >= b.
constexpr Uint256 Subtract(Uint256 a, Uint256 b) {
  Uint256 difference;
  std::uint64_t borrow = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    const std::uint64_t d = a.word[i] - b.word[i];
    difference.word[i] = d - borrow;
    borrow = (a.word[i] < b.word[i] || d < borrow) ? 1 : 0;
  }
  return difference;
}

constexpr int LeadingZeros(Uint256 a) {
  for (std::size_t i = 4; i-- > 0;)
    if (a.word[i] != 0) return static_cast<int>(64 * (3 - i)) + std::countl_zero(a.word[i]);
  return 256;
}

// Bits shifted past bit 255 are lost; count 0 to 255.
constexpr Uint256 ShiftLeft(Uint256 a, int count) {
  const auto words = static_cast<std::size_t>(count / 64);
  const int bits = count % 64;
  Uint256 result;
  for (std::size_t i = 4; i-- > words;) {
    const std::uint64_t high = a.word[i - words];
    const std::uint64_t low = i - words > 0 ? a.word[i - words - 1] : 0;
    result.word[i] = bits == 0 ? high : (high << bits) | (low >> (64 - bits));
  }
  return result;
}

// Truncating; count 0 to 255.
constexpr Uint256 ShiftRight(Uint256 a, int count) {
  const auto words = static_cast<std::size_t>(count / 64);
  const int bits = count % 64;
  Uint256 result;
  for (std::size_t i = 0; i + words < 4; ++i) {
    const std::uint64_t low = a.word[i + words];
    const std::uint64_t high = i + words + 1 < 4 ? a.word[i + words + 1] : 0;
    result.word[i] = bits == 0 ? low : (low >> bits) | (high << (64 - bits));
  }
  return result;
}

// The bits below bit `count` (count 0 to 256).
constexpr Uint256 LowBits(Uint256 a, int count) {
  Uint256 result;
  for (std::size_t i = 0; i < 4; ++i) {
    const int first = static_cast<int>(64 * i);
    if (count >= first + 64)
      result.word[i] = a.word[i];
    else if (count > first)
      result.word[i] = a.word[i] & ((1ULL << (count - first)) - 1);
  }
  return result;
}

constexpr Uint256 PowerOfTwo(int exponent) {
  Uint256 result;
  result.word[static_cast<std::size_t>(exponent / 64)] = 1ULL << (exponent % 64);
  return result;
}

// a * b for a product below 2^256.
constexpr Uint256 MultiplyByWord(Uint256 a, std::uint64_t b) {
  Uint256 product;
  std::uint64_t carry = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    const Uint128 p = WideProduct(a.word[i], b) + carry;
    product.word[i] = static_cast<std::uint64_t>(p);
    carry = static_cast<std::uint64_t>(p >> 64);
  }
  return product;
}

// a / b, truncated.
constexpr Uint256 DivideByWord(Uint256 a, std::uint64_t b) {
  Uint256 quotient;
  std::uint64_t remainder = 0;
  for (std::size_t i = 4; i-- > 0;) {
    const Uint128 dividend = (Uint128{remainder} << 64) | a.word[i];
    quotient.word[i] = static_cast<std::uint64_t>(dividend / b);
    remainder = static_cast<std::uint64_t>(dividend % b);
  }
  return quotient;
}

// The product of two fixed-point values with 255 bits after the point (values below 2), for a
// product below 2: the 512-bit product from the 16 products of words, shifted down by 255 bits
// and truncated.
constexpr Uint256 MultiplyFixed255(Uint256 a, Uint256 b) {
  std::array<std::uint64_t, 8> product{};
  for (std::size_t i = 0; i < 4; ++i) {
    std::uint64_t carry = 0;
    for (std::size_t j = 0; j < 4; ++j) {
      const Uint128 p = WideProduct(a.word[i], b.word[j]) + product[i + j] + carry;
      product[i + j] = static_cast<std::uint64_t>(p);
      carry = static_cast<std::uint64_t>(p >> 64);
    }
    product[i + 4] = carry;
  }
  // Bits 255..510 of the product: words 3 to 7 shifted down by 63.
  Uint256 result;
  for (std::size_t i = 0; i < 4; ++i)
    result.word[i] = (product[i + 3] >> 63) | (product[i + 4] << 1);
  return result;
}

}  // namespace qg58::soft
