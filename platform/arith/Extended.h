#pragma once

#include <cfloat>
#include <cstdint>

namespace qg58 {

// Intermediates are x87 extended precision: 64-bit significand, round to nearest.
static_assert(LDBL_MANT_DIG == 64, "long double must be the x87 80-bit extended format");
using Extended = long double;

// Every store into single precision: round to nearest, ties to even. A rounded magnitude above
// the largest finite single (3.4028234663852886e38) raises EOverflow; smaller magnitudes
// underflow silently to subnormals or zero. A NaN raises EInvalidOp.
float StoreSingle(Extended value);

// Round to the nearest integer, ties to even; EInvalidOp outside -2147483648..2147483647
// (NaN and the infinities included).
std::int32_t Round(Extended value);

// Truncate toward zero; EInvalidOp outside -2147483648..2147483647 (NaN and the infinities
// included).
std::int32_t Trunc(Extended value);

}  // namespace qg58
