#pragma once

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
};

// 128-bit fixed point, two tables of powers of two and a polynomial of degree 6; relative error
// below 2^-108.
ExpApproximation ExpFastPath(SoftExtended value);

// 256-bit fixed point and the plain series; relative error below 2^-220.
ExpApproximation ExpPrecisePath(SoftExtended value);

}  // namespace qg58::soft
