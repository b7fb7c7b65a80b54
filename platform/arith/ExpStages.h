#pragma once

#include <cstdint>

#include "platform/arith/SoftExtended.h"

namespace qg58::soft {

// The exponential's two stages; Exp (Extended.h) is the fast one's result where it is proven,
// else the precise one's. Each computes e^x with an error bound and says whether the bound proves
// its result the correctly rounded one: false where the exact value may lie on the other side of
// a point halfway between two neighbouring results. Exported for the checks, which count how
// often the precise stage runs and hold the two against each other.
struct ExpApproximation {
  SoftExtended value;
  bool proven;
  // The approximation before its rounding, as NormalizeRoundPack reads it:
  // value = magnitude / 2^127 * 2^(exponent - 16383); 0 where the result needed no computing.
  std::int32_t exponent;
  Uint128 magnitude;
};

// 128-bit fixed point, two tables of powers of two and a polynomial of degree 6. Its magnitude
// lies below 2^124, its error below 2^-108 of it: FastErrorUnits.
inline constexpr std::uint64_t FastErrorUnits = 1ULL << 16;
ExpApproximation ExpFastPath(SoftExtended value);

// 256-bit fixed point and the plain series; relative error below 2^-220. Its magnitude is the top
// 128 of its 256 bits, the rest as a sticky bit in the lowest.
ExpApproximation ExpPrecisePath(SoftExtended value);

}  // namespace qg58::soft
