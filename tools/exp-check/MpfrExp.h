#pragma once

#include <cstdint>
// mpfr.h declares its intmax_t functions only after <cstdint>.
#include <mpfr.h>

#include "platform/arith/Extended.h"

namespace qg58 {

// e^x by MPFR, rounded once to the x87 extended format: a 64-bit significand, to nearest with
// ties to even, the format's exponent range with its denormals (rounded at their last bit) and
// its overflow to infinity. The checks of the exponential hold it against this.
class MpfrExp {
 public:
  MpfrExp();
  ~MpfrExp();
  MpfrExp(const MpfrExp&) = delete;
  MpfrExp& operator=(const MpfrExp&) = delete;

  // For a finite or infinite argument.
  ExtendedBits operator()(ExtendedBits argument);

 private:
  mpfr_t argument_;
  mpfr_t result_;
  mpfr_t scaled_;
};

}  // namespace qg58
