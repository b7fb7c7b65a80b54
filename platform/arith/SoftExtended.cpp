#include "platform/arith/SoftExtended.h"

#include <array>
#include <bit>
#include <cstddef>

#include "platform/arith/Exceptions.h"
#include "platform/arith/Extended.h"

namespace qg58::soft {

namespace {

// A finite, nonzero value as a normalised significand (bit 63 set) and its power of two:
// value = significand * 2^(power - 63).
struct Normalised {
  std::uint64_t significand;
  std::int32_t power;
};

Normalised Normalise(SoftExtended value) {
  const int shift = std::countl_zero(value.Significand());
  return {value.Significand() << shift, ScaleExponent(value) - shift - Bias};
}

// Round and Trunc: EInvalidOp unless the whole number lies in the 32-bit range.
std::int32_t CheckedInt32(bool negative, std::uint64_t magnitude) {
  if (magnitude > (negative ? 0x80000000ULL : 0x7FFFFFFFULL)) throw EInvalidOp();
  return static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(magnitude)
                                            : static_cast<std::int64_t>(magnitude));
}

// The whole part of a value that is ordered and finite, and what lies below it: the dropped
// bits compared with one half, as -1 (less), 0 (exactly a half) or 1 (more); no fraction is
// "less" with nothing dropped.
struct WholeAndFraction {
  std::uint64_t whole;
  int againstHalf;
  bool exact;
};

// Magnitudes of 2^63 and more do not fit; the caller treats them as out of range.
bool SplitWhole(SoftExtended value, WholeAndFraction& split) {
  if (value.Significand() == 0) {
    split = {0, -1, true};
    return true;
  }
  const Normalised n = Normalise(value);
  if (n.power >= 63) return false;
  if (n.power < -1) {
    split = {0, -1, false};
    return true;
  }
  const int dropped = 63 - n.power;  // 1 to 64
  const std::uint64_t whole = dropped == 64 ? 0 : n.significand >> dropped;
  const std::uint64_t fraction = dropped == 64 ? n.significand : n.significand << (64 - dropped);
  split = {whole, fraction == IntegerBit ? 0 : (fraction > IntegerBit ? 1 : -1), fraction == 0};
  return true;
}

// Q.112 fixed point: the exponent's argument reduction works on |value| in this form.
constexpr int ReductionBits = 112;
// ln 2 rounded to 112 fractional bits.
constexpr Uint128 Ln2 = (Uint128{0xb17217f7d1cfULL} << 64) | 0x79abc9e3b39803f3ULL;
// 1 / ln 2 rounded to 62 fractional bits, for the whole number nearest |x| / ln 2.
constexpr std::uint64_t InverseLn2 = 0x5c551d94ae0bf85eULL;
// Q.124 fixed point: the series for e^t, |t| <= ln 2 / 2 and a little, sums in this form.
constexpr int SeriesBits = 124;
// Terms of the series after the one of t^n / n! with n = 20 lie below 2^-90.
constexpr int SeriesTerms = 20;

// 1 / n! in Q.124, n = 0 to 20, truncated.
constexpr std::array<Uint128, SeriesTerms + 1> InverseFactorials = [] {
  std::array<Uint128, SeriesTerms + 1> terms{};
  Uint128 factorial = 1;
  for (int n = 0; n <= SeriesTerms; ++n) {
    if (n > 0) factorial *= static_cast<unsigned>(n);
    terms[static_cast<std::size_t>(n)] = (Uint128{1} << SeriesBits) / factorial;
  }
  return terms;
}();

// (a * b) >> 124 for a, b below 2^126, with the 256-bit product worked out from 64-bit halves.
Uint128 MultiplySeries(Uint128 a, Uint128 b) {
  const auto aLow = static_cast<std::uint64_t>(a);
  const auto aHigh = static_cast<std::uint64_t>(a >> 64);
  const auto bLow = static_cast<std::uint64_t>(b);
  const auto bHigh = static_cast<std::uint64_t>(b >> 64);
  const Uint128 low = Uint128{aLow} * bLow;
  const Uint128 middle1 = Uint128{aLow} * bHigh;
  const Uint128 middle2 = Uint128{aHigh} * bLow;
  const Uint128 high = Uint128{aHigh} * bHigh;
  // Bits 64 and up of the product, then shifted by another 60.
  const Uint128 middle =
      (low >> 64) + static_cast<std::uint64_t>(middle1) + static_cast<std::uint64_t>(middle2);
  const Uint128 upper = high + (middle1 >> 64) + (middle2 >> 64) + (middle >> 64);
  return (upper << (128 - SeriesBits)) | (static_cast<std::uint64_t>(middle) >> (SeriesBits - 64));
}

}  // namespace

float StoreSingle(SoftExtended value) {
  if (IsUnordered(value)) throw EInvalidOp();
  const bool negative = IsNegative(value);
  const std::uint32_t sign = negative ? 0x80000000U : 0U;
  if (IsInfinity(value)) throw EOverflow();
  if (value.Significand() == 0) return std::bit_cast<float>(sign);
  // Single: bit 31 sign, bits 30..23 exponent biased by 127, bits 22..0 fraction with an implied
  // leading 1; exponent 0 holds the subnormals, whose last bit is 2^-149.
  const Normalised n = Normalise(value);
  if (n.power >= 128) throw EOverflow();
  std::int32_t exponent = n.power + 127;
  int dropped = 63 - 23;
  if (exponent < 1) {
    dropped += 1 - exponent;
    exponent = 0;
  }
  if (dropped > 64) return std::bit_cast<float>(sign);
  std::uint64_t kept = dropped == 64 ? 0 : n.significand >> dropped;
  const std::uint64_t rest = dropped == 64 ? n.significand : n.significand << (64 - dropped);
  if (rest > IntegerBit || (rest == IntegerBit && (kept & 1) != 0)) ++kept;
  // A carry out of the kept bits moves into the exponent field, as does a subnormal's carry
  // into the smallest normal.
  const std::uint64_t bits =
      (exponent == 0 ? 0 : static_cast<std::uint64_t>(exponent - 1) << 23) + kept;
  if (bits >= 0x7F800000U) throw EOverflow();
  return std::bit_cast<float>(sign | static_cast<std::uint32_t>(bits));
}

std::int32_t Round(SoftExtended value) {
  WholeAndFraction split{};
  if (IsUnordered(value) || IsInfinity(value) || !SplitWhole(value, split)) throw EInvalidOp();
  std::uint64_t whole = split.whole;
  if (split.againstHalf > 0 || (split.againstHalf == 0 && (whole & 1) != 0)) ++whole;
  return CheckedInt32(IsNegative(value), whole);
}

std::int32_t Trunc(SoftExtended value) {
  WholeAndFraction split{};
  if (IsUnordered(value) || IsInfinity(value) || !SplitWhole(value, split)) throw EInvalidOp();
  return CheckedInt32(IsNegative(value), split.whole);
}

// e^x = 2^k * e^t with k the whole number nearest x / ln 2 and t = x - k ln 2, |t| <= ln 2 / 2;
// e^t by its series, summed in 124-bit fixed point; one rounding at the end. The reduction's
// error lies below 2^-96 and the series' below 2^-90, far inside the final rounding.
SoftExtended Exp(SoftExtended value) {
  if (IsUnordered(value)) return SpecialOperandResult(value, value);
  const bool negative = IsNegative(value);
  if (IsInfinity(value)) return negative ? Zero(false) : value;
  if (value.Significand() == 0) return SoftExtended(1);
  const Normalised n = Normalise(value);
  // Beyond 2^15 the result lies outside the range (zero or infinity); below 2^-66 it rounds to 1.
  if (n.power >= 15) return negative ? Zero(false) : Infinity(false);
  if (n.power < -66) return SoftExtended(1);
  const int shift = n.power - 63 + ReductionBits;
  const Uint128 magnitude =
      shift >= 0 ? Uint128{n.significand} << shift : Uint128{n.significand} >> -shift;
  // |x| / ln 2 from the top of |x| (Q.48), rounded; an error of one in k only makes |t| a
  // little larger than ln 2 / 2, which the series' length allows for.
  const auto top = static_cast<std::uint64_t>(magnitude >> 64);
  const auto k = static_cast<std::int32_t>(
      (Uint128{top} * InverseLn2 + (Uint128{1} << (48 + 62 - 1))) >> (48 + 62));
  const Uint128 multiple = Ln2 * static_cast<std::uint64_t>(k);
  // t's magnitude and sign: |x| - k ln 2, negated for a negative x.
  const bool tBelow = magnitude < multiple;
  const Uint128 tReduced = tBelow ? multiple - magnitude : magnitude - multiple;
  const bool tNegative = tBelow != negative;
  const Uint128 t = tReduced << (SeriesBits - ReductionBits);

  // Horner's form of the sum of t^n / n!: every partial sum c_n + t (...) stays positive, since
  // |t| times the next one is below c_n.
  Uint128 sum = InverseFactorials[SeriesTerms];
  for (int power = SeriesTerms - 1; power >= 0; --power) {
    const Uint128 step = MultiplySeries(t, sum);
    const Uint128 term = InverseFactorials[static_cast<std::size_t>(power)];
    sum = tNegative ? term - step : term + step;
  }
  const std::int32_t power = negative ? -k : k;
  return NormalizeRoundPack(false, Bias + (127 - SeriesBits) + power, sum);
}

}  // namespace qg58::soft
