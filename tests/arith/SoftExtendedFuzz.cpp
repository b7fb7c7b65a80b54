// The fuzzer's bytes as operands of the software extended type and of the x87 unit: byte 0 picks
// the operation, bytes 1..10 and 11..20 are the two operands' ten bytes (significand first, then
// sign and exponent), missing bytes zero. Any difference in bits, result or raised error aborts.
// The exponential is the software type's on both: the two give the same bits, its fast stage
// agrees with its precise one wherever both prove their results, and it never decreases.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/arith/Exceptions.h"
#include "platform/arith/ExpStages.h"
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
      const SoftExtended softA = Soft(a);
      const ExtendedBits result = qg58::soft::BitsOf(qg58::soft::Exp(softA));
      Same(result, qg58::x87::BitsOf(qg58::x87::Exp(x)));
      const qg58::soft::ExpApproximation fast = qg58::soft::ExpFastPath(softA);
      const qg58::soft::ExpApproximation precise = qg58::soft::ExpPrecisePath(softA);
      if (fast.proven && precise.proven)
        Same(qg58::soft::BitsOf(fast.value), qg58::soft::BitsOf(precise.value));
      if (x <= y && !(qg58::soft::Exp(Soft(b)) >= qg58::soft::Exp(softA))) std::abort();
      break;
    }
    default:
      if (qg58::HexText(qg58::ExtendedOfBits(a)).empty()) std::abort();
      Same(qg58::soft::BitsOf(-Soft(a)), qg58::x87::BitsOf(-x));
      break;
  }
  return 0;
}
