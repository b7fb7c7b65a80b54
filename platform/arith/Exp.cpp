// e^x, correctly rounded to the extended format (to nearest, ties to even, denormal results
// rounded once at their last bit), in integer arithmetic, so that every build gives its bits.
//
// Both stages write x = k ln 2 / 2^s + r with k whole and |r| about ln 2 / 2^(s+1), so that
// e^x = 2^(k / 2^s) e^r, work e^r out in fixed point and round once at the end. The fast stage's
// error lies below 2^-108 of the result; where that leaves the rounding in doubt, the precise
// stage, with an error below 2^-220, decides. e^x of a nonzero finite x is transcendental and
// never lies exactly halfway, so a tight enough bound always decides.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/arith/ExpStages.h"
#include "platform/arith/Extended.h"
#include "platform/arith/SoftExtended.h"
#include "platform/arith/Uint256.h"

namespace qg58::soft {

namespace {

// ln 2 with 256 bits after the point, from ln 2 = 2 atanh(1/3) = 2 (1/3 + 1/(3 3^3) + 1/(5 3^5)
// + ...). After 82 terms the rest lies below 2^-257; each term is truncated, with the power of
// 1/3 it comes from, so the sum lies less than 2^9 units, 2^-247, below ln 2.
constexpr Uint256 Ln2 = [] {
  // (2^256 - 1) / 3 is 1/3 truncated to 256 bits.
  Uint256 power = DivideByWord(Uint256{{~0ULL, ~0ULL, ~0ULL, ~0ULL}}, 3);
  Uint256 sum;
  for (std::uint64_t i = 0; i < 82; ++i) {
    sum = Add(sum, DivideByWord(power, 2 * i + 1));
    power = DivideByWord(power, 9);
  }
  return ShiftLeft(sum, 1);
}();

// 1/ln 2 with 62 bits after the point, for the whole number nearest a multiple of 1/ln 2.
constexpr std::uint64_t InverseLn2 =
    static_cast<std::uint64_t>((Uint128{1} << 125) / ShiftRight(Ln2, 193).word[0]);

// 1/n! with 255 bits after the point, n = 0 to 46; each within 2 units below.
constexpr std::size_t SeriesTerms = 46;
constexpr std::array<Uint256, SeriesTerms + 1> InverseFactorials = [] {
  std::array<Uint256, SeriesTerms + 1> terms{};
  terms[0] = PowerOfTwo(255);
  for (std::size_t n = 1; n <= SeriesTerms; ++n) terms[n] = DivideByWord(terms[n - 1], n);
  return terms;
}();

// e^r or e^-r for 0 <= r <= ln 2 / 2 + 2^-40, all with 255 bits after the point: the series to
// the term of r^46 / 46! (the rest is below 2^-267) in Horner's form. Every partial sum
// 1/n! +- r (...) stays positive and below 2, and each step's truncations, of the product and of
// 1/n!, come to 3 units, which the later steps multiply by r: the sum lies within 5 units,
// 2^-252, of e^r.
Uint256 ExpSeries(Uint256 r, bool negative) {
  Uint256 sum = InverseFactorials[SeriesTerms];
  for (std::size_t n = SeriesTerms; n-- > 0;) {
    const Uint256 step = MultiplyFixed255(r, sum);
    sum = negative ? Subtract(InverseFactorials[n], step) : Add(InverseFactorials[n], step);
  }
  return sum;
}

// Whether magnitude +- error, read as NormalizeRoundPack would read a 256-bit magnitude
// (value = magnitude / 2^255 * 2^(exponent - 16383)), holds a point halfway between two
// neighbouring results, where the exact value and the approximation may round apart. Only the
// halfway points matter to rounding to nearest; below the normal range they lie at the last bit
// a denormal keeps, the same for every magnitude there.
bool NearHalfway(std::int32_t exponent, Uint256 magnitude, Uint256 error) {
  const int shift = LeadingZeros(magnitude);
  magnitude = ShiftLeft(magnitude, shift);
  error = ShiftLeft(error, shift);
  exponent -= shift;
  // The bit worth half a unit in the last place: below the 64 significand bits of a normal
  // result (bits 255..192), higher by as much as a denormal result is shifted down.
  const std::int64_t half = 191 + (exponent < 1 ? 1 - std::int64_t{exponent} : 0);
  // Half the smallest denormal or less: nothing but zero is near.
  if (half > 256) return false;
  if (half == 256) return Less(Subtract(Uint256{{~0ULL, ~0ULL, ~0ULL, ~0ULL}}, magnitude), error);
  const Uint256 rest = LowBits(magnitude, static_cast<int>(half) + 1);
  const Uint256 midpoint = PowerOfTwo(static_cast<int>(half));
  const Uint256 distance =
      Less(rest, midpoint) ? Subtract(midpoint, rest) : Subtract(rest, midpoint);
  return !Less(error, distance);
}

// The same for a 128-bit magnitude as NormalizeRoundPack reads it, at once where the result is
// normal: its rounding bit is then bit 63 of the normalised magnitude.
bool NearHalfway(std::int32_t exponent, Uint128 magnitude, std::uint64_t error) {
  const int shift = LeadingZeros(magnitude);
  if (exponent - shift >= 1) {
    const std::uint64_t rest = Low64(ShiftLeft(magnitude, shift));
    const std::uint64_t scaledError = error << shift;
    return rest - (IntegerBit - scaledError) <= 2 * scaledError;
  }
  return NearHalfway(exponent, Widen(magnitude, 0), Widen(error, 0));
}

// The arguments whose result needs no computing: NaNs and the encodings the x87 refuses (a quiet
// NaN), the infinities (0 and infinity), zero (1), magnitudes below 2^-66, whose e^x lies within
// 2^-66 of 1 and rounds to it, and from 2^14 up, where e^x lies far outside the range.
std::optional<SoftExtended> ImmediateResult(SoftExtended value) {
  if (IsUnordered(value)) return SpecialOperandResult(value, value);
  const bool negative = IsNegative(value);
  if (IsInfinity(value)) return negative ? Zero(false) : value;
  if (value.Significand() == 0) return SoftExtended(1);
  const std::int32_t power = Normalise(value).power;
  if (power >= 14) return negative ? Zero(false) : Infinity(false);
  if (power < -66) return SoftExtended(1);
  return std::nullopt;
}

// The fast stage's fixed-point formats: the reduction in 128 bits with 112 after the point, the
// polynomial with 124, its inner steps in 64 bits with 66.
constexpr int ReductionBits = 112;
constexpr int PolynomialBits = 124;
constexpr int InnerBits = 66;

// ln 2 / 65536 with 176 bits after the point as two parts: the top 96 bits, and the 64 below them.
constexpr Uint128 StepHigh = Low128(ShiftRight(Ln2, 160));
constexpr std::uint64_t StepLow = ShiftRight(Ln2, 96).word[0];

// 1/2 with 124 bits after the point, and 1/n! for n = 3 to 6 with 66.
constexpr Uint128 Half = Uint128{1} << (PolynomialBits - 1);
constexpr std::array<std::uint64_t, 7> InnerCoefficients = [] {
  std::array<std::uint64_t, 7> c{};
  for (std::size_t n = 3; n < c.size(); ++n)
    c[n] = ShiftRight(InverseFactorials[n], 255 - InnerBits).word[0];
  return c;
}();

// 2^(j/256) and 2^(j/65536) with 127 bits after the point, j = 0 to 255, truncated: the precise
// stage's series of j ln 2 / 256, or twice that of (j - 256) ln 2 / 256 from j = 128 on, so that
// |r| <= ln 2 / 2; and of j ln 2 / 65536.
struct PowerTables {
  std::array<Uint128, 256> coarse;
  std::array<Uint128, 256> fine;
};

const PowerTables& PowersOfTwo() {
  static const PowerTables tables = [] {
    PowerTables powers{};
    // ln 2 / 256 and ln 2 / 65536 with 255 bits after the point.
    const Uint256 coarseStep = ShiftRight(Ln2, 9);
    const Uint256 fineStep = ShiftRight(Ln2, 17);
    for (std::uint64_t j = 0; j < 256; ++j) {
      const bool upper = j >= 128;
      const Uint256 coarse = ExpSeries(MultiplyByWord(coarseStep, upper ? 256 - j : j), upper);
      powers.coarse[j] = Low128(ShiftRight(coarse, upper ? 127 : 128));
      powers.fine[j] = High128(ExpSeries(MultiplyByWord(fineStep, j), false));
    }
    return powers;
  }();
  return tables;
}

// (a * b) >> 66 for b's 64 bits, truncated; a below 2^110.
Uint128 MultiplyByInner(Uint128 a, std::uint64_t b) {
  const auto aLow = static_cast<std::uint64_t>(a);
  const auto aHigh = static_cast<std::uint64_t>(a >> 64);
  return ((WideProduct(aLow, b) >> 64) + WideProduct(aHigh, b)) >> (InnerBits - 64);
}

// The 256-bit product of a and b, and (a * b) >> Shift from it, truncated; Shift 64 to 128, the
// result below 2^128.
template <int Shift>
Uint128 MultiplyShifted(Uint128 a, Uint128 b) {
  const auto aLow = static_cast<std::uint64_t>(a);
  const auto aHigh = static_cast<std::uint64_t>(a >> 64);
  const auto bLow = static_cast<std::uint64_t>(b);
  const auto bHigh = static_cast<std::uint64_t>(b >> 64);
  const Uint128 low = WideProduct(aLow, bLow);
  const Uint128 middle1 = WideProduct(aLow, bHigh);
  const Uint128 middle2 = WideProduct(aHigh, bLow);
  const Uint128 high = WideProduct(aHigh, bHigh);
  // Bits 64..191 of the product, and 128..255.
  const Uint128 middle =
      (low >> 64) + static_cast<std::uint64_t>(middle1) + static_cast<std::uint64_t>(middle2);
  const Uint128 upper = high + (middle1 >> 64) + (middle2 >> 64) + (middle >> 64);
  if constexpr (Shift == 128)
    return upper;
  else
    return (upper << (128 - Shift)) | (static_cast<std::uint64_t>(middle) >> (Shift - 64));
}

// The precise stage's error in units of the last bit of its 256-bit result (below 2^256): below
// 2^-220 of the result.
constexpr Uint256 PreciseErrorUnits = PowerOfTwo(36);

}  // namespace

// x = k ln 2 / 65536 + r, |r| <= ln 2 / 131072 + 2^-46 < 2^-17.5, and
// e^x = 2^(k >> 16) 2^(((k >> 8) & 255) / 256) 2^((k & 255) / 65536) e^r. The error of e^r,
// relative to it:
// - r: |x| in Q.112 loses its bits below 2^-112 where |x| < 2^-49, and k ln 2 / 65536 is
//   truncated to 2^-112, 2^-111 in all (ln 2 / 65536 itself is good to 2^-145 for k < 2^31);
// - e^r = 1 + r + r^2 q(r), q(r) = 1/2 + r/6 + r^2/24 + r^3/120 + r^4/720: the terms left out come
//   to less than 2^-135; q's inner part, truncated to 2^-65, is multiplied by r^3, and r^2, q and
//   r^2 q are truncated to 2^-124: below 2^-117.4 in all;
// then the two powers of two are truncated to 2^-127 each, and so are their product and, to
// 2^-123, the result: below 2^-110.9 in all.
ExpApproximation ExpFastPath(SoftExtended value) {
  if (const std::optional<SoftExtended> result = ImmediateResult(value))
    return {*result, true, 0, 0};
  const bool negative = IsNegative(value);
  const Normalised n = Normalise(value);
  const int shift = n.power - 63 + ReductionBits;
  const Uint128 magnitude =
      shift >= 0 ? ShiftLeft(n.significand, shift) : ShiftRight(n.significand, -shift);
  // k from the top of |x| (48 bits after the point): within 1/2 + 2^-30 of |x| 65536 / ln 2.
  const auto top = static_cast<std::uint64_t>(magnitude >> 64);
  const auto k = static_cast<std::uint64_t>((WideProduct(top, InverseLn2) + (Uint128{1} << 93)) >>
                                            (48 + 62 - 16));
  // StepHigh * k modulo 2^128, from StepHigh's two words.
  const Uint128 multiple = WideProduct(Low64(StepHigh), k) + Join(High64(StepHigh) * k, 0) +
                           (WideProduct(StepLow, k) >> 64);
  // r's magnitude with 124 bits after the point and its sign: |x| - k ln 2 / 65536, negated for a
  // negative x.
  const bool below = magnitude < multiple;
  const Uint128 r = (below ? multiple - magnitude : magnitude - multiple)
                    << (PolynomialBits - ReductionBits);
  const bool rNegative = below != negative;

  // q in Horner's form; every partial sum 1/n! +- r (...) stays positive, since r times it lies
  // far below the next 1/n!.
  const auto rInner = static_cast<std::uint64_t>(r >> (PolynomialBits - InnerBits));
  std::uint64_t inner = InnerCoefficients[6];
  for (std::size_t power = 5; power >= 3; --power) {
    const auto step = static_cast<std::uint64_t>(WideProduct(rInner, inner) >> InnerBits);
    inner = rNegative ? InnerCoefficients[power] - step : InnerCoefficients[power] + step;
  }
  const Uint128 q = rNegative ? Half - MultiplyByInner(r, inner) : Half + MultiplyByInner(r, inner);
  const Uint128 square = MultiplyShifted<PolynomialBits>(r, r);
  const Uint128 one = Uint128{1} << PolynomialBits;
  const Uint128 sum = (rNegative ? one - r : one + r) + MultiplyShifted<PolynomialBits>(square, q);

  const std::int64_t signedK =
      negative ? -static_cast<std::int64_t>(k) : static_cast<std::int64_t>(k);
  const PowerTables& powers = PowersOfTwo();
  const Uint128 power =
      MultiplyShifted<127>(powers.coarse[static_cast<std::size_t>((signedK >> 8) & 255)],
                           powers.fine[static_cast<std::size_t>(signedK & 255)]);
  const Uint128 product = MultiplyShifted<128>(power, sum);
  const auto exponent = static_cast<std::int32_t>(Bias + (signedK >> 16) + 4);
  return {NormalizeRoundPack(false, exponent, product),
          !NearHalfway(exponent, product, FastErrorUnits), exponent, product};
}

// x = k ln 2 + r. |x| is exact with 240 bits after the point and k ln 2 is good to 2^-225.4 for
// k < 2^15, then the series to 2^-252 of e^r (e^r >= 0.7): below 2^-225 in all.
ExpApproximation ExpPrecisePath(SoftExtended value) {
  if (const std::optional<SoftExtended> result = ImmediateResult(value))
    return {*result, true, 0, 0};
  const bool negative = IsNegative(value);
  const Normalised n = Normalise(value);
  const Uint256 magnitude = ShiftLeft(Widen(0, n.significand), n.power - 63 + 240);
  // k from the top of |x| (48 bits after the point): within 1/2 + 2^-46 of |x| / ln 2.
  const auto k = static_cast<std::uint64_t>(
      (WideProduct(magnitude.word[3], InverseLn2) + (Uint128{1} << 109)) >> (48 + 62));
  const Uint256 multiple = MultiplyByWord(ShiftRight(Ln2, 16), k);
  const bool below = Less(magnitude, multiple);
  const Uint256 r =
      ShiftLeft(below ? Subtract(multiple, magnitude) : Subtract(magnitude, multiple), 255 - 240);
  const Uint256 series = ExpSeries(r, below != negative);
  const auto exponent = static_cast<std::int32_t>(
      Bias + (negative ? -static_cast<std::int64_t>(k) : static_cast<std::int64_t>(k)));
  // The top 128 bits with the rest as a sticky bit round as all 256 do.
  const Uint128 top = High128(series) | (Low128(series) != 0 ? 1 : 0);
  return {NormalizeRoundPack(false, exponent, top),
          !NearHalfway(exponent, series, PreciseErrorUnits), exponent, top};
}

SoftExtended Exp(SoftExtended value) {
  const ExpApproximation fast = ExpFastPath(value);
  return fast.proven ? fast.value : ExpPrecisePath(value).value;
}

}  // namespace qg58::soft
