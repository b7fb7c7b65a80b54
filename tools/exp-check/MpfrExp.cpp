#include "tools/exp-check/MpfrExp.h"

namespace qg58 {

namespace {

constexpr int Bias = 16383;
constexpr std::uint64_t IntegerBit = 1ULL << 63;

// MPFR writes a value as m * 2^e with 1/2 <= m < 1. The extended format's smallest denormal,
// 2^-16445, is 1/2 * 2^-16444; its largest value lies below 2^16384.
constexpr mpfr_exp_t MinExponent = -16444;
constexpr mpfr_exp_t MaxExponent = 16384;

}  // namespace

MpfrExp::MpfrExp() {
  mpfr_init2(argument_, 64);
  mpfr_init2(result_, 64);
  mpfr_init2(scaled_, 64);
}

MpfrExp::~MpfrExp() {
  mpfr_clear(argument_);
  mpfr_clear(result_);
  mpfr_clear(scaled_);
}

ExtendedBits MpfrExp::operator()(ExtendedBits argument) {
  // The range is MPFR's global state: set at every call, so that nothing else changes it between.
  mpfr_set_emin(MinExponent);
  mpfr_set_emax(MaxExponent);
  const bool negative = (argument.signExponent & 0x8000) != 0;
  const int exponent = argument.signExponent & 0x7FFF;
  if (exponent == 0x7FFF) {
    mpfr_set_inf(argument_, negative ? -1 : 1);
  } else {
    // value = significand * 2^(max(exponent, 1) - 16383 - 63), exact in 64 bits.
    mpfr_set_ui_2exp(argument_, argument.significand, (exponent == 0 ? 1 : exponent) - Bias - 63,
                     MPFR_RNDN);
    if (negative) mpfr_neg(argument_, argument_, MPFR_RNDN);
  }
  const int ternary = mpfr_exp(result_, argument_, MPFR_RNDN);
  mpfr_subnormalize(result_, ternary, MPFR_RNDN);

  if (mpfr_zero_p(result_)) return {0, 0};
  if (mpfr_inf_p(result_)) return {0x7FFF, IntegerBit};
  // The significand as a 64-bit whole number: result = significand * 2^(e - 64).
  const mpfr_exp_t e = mpfr_get_exp(result_);
  mpfr_mul_2si(scaled_, result_, 64 - e, MPFR_RNDN);
  std::uint64_t significand = mpfr_get_uj(scaled_, MPFR_RNDN);
  long biased = static_cast<long>(e) + Bias - 1;
  if (biased <= 0) {
    // A denormal: the subnormalised result has no bits below the denormals' last one.
    significand >>= 1 - biased;
    biased = 0;
  }
  return {static_cast<std::uint16_t>(biased), significand};
}

}  // namespace qg58
