// The fuzzer's bytes as operands of the software extended type and of the x87 unit: byte 0 picks
// the operation, bytes 1..10 and 11..20 are the two operands' ten bytes (significand first, then
// sign and exponent), missing bytes zero. Any difference in bits, result or raised error aborts,
// and so does an exponential of a value of 0 or less more than one unit in the last place away
// from the C library's expl.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/arith/Exceptions.h"
#include "platform/arith/Extended.h"

namespace {

using qg58::ExtendedBits;
using qg58::SoftExtended;

ExtendedBits Operand(const std::uint8_t* bytes) {
  ExtendedBits bits;
  std::memcpy(&bits.significand, bytes, 8);
  std::memcpy(&bits.signExponent, bytes + 8, 2);
  return bits;
}

SoftExtended Soft(ExtendedBits bits) {
  return SoftExtended::FromBits(bits.signExponent, bits.significand);
}

void Same(ExtendedBits soft, ExtendedBits hardware) {
  if (!(soft == hardware)) std::abort();
}

// The result as text, or the name of the error raised.
template <typename Conversion, typename Argument>
std::string Outcome(Conversion conversion, Argument value) {
  try {
    const auto result = conversion(value);
    if constexpr (std::is_same_v<decltype(result), const float>) {
      std::uint32_t bits;
      std::memcpy(&bits, &result, 4);
      return std::to_string(bits);
    } else {
      return std::to_string(result);
    }
  } catch (const qg58::Exception& e) {
    return std::string(e.ClassName());
  }
}

// Positions of positive finite values in the order of their bit patterns.
__extension__ using Uint128 = unsigned __int128;
Uint128 Index(ExtendedBits bits) {
  const int exponent = bits.signExponent & 0x7FFF;
  return exponent == 0 ? Uint128{bits.significand}
                       : (Uint128(exponent - 1) << 63) + bits.significand;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::uint8_t bytes[21] = {};
  std::memcpy(bytes, data, size < sizeof bytes ? size : sizeof bytes);
  const ExtendedBits a = Operand(bytes + 1);
  const ExtendedBits b = Operand(bytes + 11);
  const long double x = qg58::x87::FromBits(a);
  const long double y = qg58::x87::FromBits(b);
  switch (bytes[0] % 12) {
    case 0:
      Same(qg58::soft::BitsOf(Soft(a) + Soft(b)), qg58::x87::BitsOf(x + y));
      break;
    case 1:
      Same(qg58::soft::BitsOf(Soft(a) - Soft(b)), qg58::x87::BitsOf(x - y));
      break;
    case 2:
      Same(qg58::soft::BitsOf(Soft(a) * Soft(b)), qg58::x87::BitsOf(x * y));
      break;
    case 3:
      Same(qg58::soft::BitsOf(Soft(a) / Soft(b)), qg58::x87::BitsOf(x / y));
      break;
    case 4:
      if ((Soft(a) == Soft(b)) != (x == y) || (Soft(a) < Soft(b)) != (x < y) ||
          (Soft(a) <= Soft(b)) != (x <= y) || (Soft(a) != Soft(b)) != (x != y))
        std::abort();
      break;
    case 5:
      if (Outcome(qg58::soft::StoreSingle, Soft(a)) != Outcome(qg58::x87::StoreSingle, x))
        std::abort();
      break;
    case 6:
      if (Outcome(qg58::soft::Round, Soft(a)) != Outcome(qg58::x87::Round, x)) std::abort();
      break;
    case 7:
      if (Outcome(qg58::soft::Trunc, Soft(a)) != Outcome(qg58::x87::Trunc, x)) std::abort();
      break;
    case 8: {
      float single;
      std::memcpy(&single, bytes + 1, 4);
      Same(qg58::soft::BitsOf(SoftExtended(single)),
           qg58::x87::BitsOf(static_cast<long double>(single)));
      break;
    }
    case 9: {
      std::int64_t integer;
      std::memcpy(&integer, bytes + 1, 8);
      const auto narrow = static_cast<std::int32_t>(integer);
      Same(qg58::soft::BitsOf(SoftExtended(integer)),
           qg58::x87::BitsOf(static_cast<long double>(integer)));
      Same(qg58::soft::BitsOf(SoftExtended(narrow)),
           qg58::x87::BitsOf(static_cast<long double>(narrow)));
      break;
    }
    case 10: {
      // Only values of 0 or less, finite, are the exponential's arguments.
      if (!(x <= 0)) break;
      const ExtendedBits soft = qg58::soft::BitsOf(qg58::soft::Exp(Soft(a)));
      const ExtendedBits hardware = qg58::x87::BitsOf(std::exp(x));
      if (soft.signExponent != hardware.signExponent &&
          (soft.signExponent | hardware.signExponent) > 0x7FFF)
        std::abort();
      const Uint128 i = Index(soft);
      const Uint128 j = Index(hardware);
      if ((i > j ? i - j : j - i) > 1) std::abort();
      break;
    }
    default:
      if (qg58::HexText(qg58::ExtendedOfBits(a)).empty()) std::abort();
      Same(qg58::soft::BitsOf(-Soft(a)), qg58::x87::BitsOf(-x));
      break;
  }
  return 0;
}
