#include "platform/arith/SoftExtended.h"

#include "platform/arith/BitCast.h"
#include "platform/arith/Exceptions.h"
#include "platform/arith/Extended.h"

namespace qg58::soft {

namespace {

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

}  // namespace

float StoreSingle(SoftExtended value) {
  if (IsUnordered(value)) throw EInvalidOp();
  const bool negative = IsNegative(value);
  const std::uint32_t sign = negative ? 0x80000000U : 0U;
  if (IsInfinity(value)) throw EOverflow();
  if (value.Significand() == 0) return BitCast<float>(sign);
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
  if (dropped > 64) return BitCast<float>(sign);
  std::uint64_t kept = dropped == 64 ? 0 : n.significand >> dropped;
  const std::uint64_t rest = dropped == 64 ? n.significand : n.significand << (64 - dropped);
  if (rest > IntegerBit || (rest == IntegerBit && (kept & 1) != 0)) ++kept;
  // A carry out of the kept bits moves into the exponent field, as does a subnormal's carry
  // into the smallest normal.
  const std::uint64_t bits =
      (exponent == 0 ? 0 : static_cast<std::uint64_t>(exponent - 1) << 23) + kept;
  if (bits >= 0x7F800000U) throw EOverflow();
  return BitCast<float>(sign | static_cast<std::uint32_t>(bits));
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

}  // namespace qg58::soft
