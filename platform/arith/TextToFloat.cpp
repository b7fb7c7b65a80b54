#include "platform/arith/TextToFloat.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "platform/arith/Exceptions.h"
#include "platform/arith/SystemDecimalSeparator.h"
#include "platform/arith/Utf8.h"

namespace qg58 {

namespace {

// Powers of ten rounded to the nearest extended value (64-bit significand, ties to even), as
// their sign-and-exponent and significand fields. They were worked out with exact rational
// arithmetic; the tests compare each with the C library's correctly rounded strtold of "1e<k>".
// Up to 10^27 they are exact.
constexpr ExtendedBits TensUpTo31[32] = {
    {0x3fff, 0x8000000000000000},  // 10^0
    {0x4002, 0xa000000000000000},  // 10^1
    {0x4005, 0xc800000000000000},  // 10^2
    {0x4008, 0xfa00000000000000},  // 10^3
    {0x400c, 0x9c40000000000000},  // 10^4
    {0x400f, 0xc350000000000000},  // 10^5
    {0x4012, 0xf424000000000000},  // 10^6
    {0x4016, 0x9896800000000000},  // 10^7
    {0x4019, 0xbebc200000000000},  // 10^8
    {0x401c, 0xee6b280000000000},  // 10^9
    {0x4020, 0x9502f90000000000},  // 10^10
    {0x4023, 0xba43b74000000000},  // 10^11
    {0x4026, 0xe8d4a51000000000},  // 10^12
    {0x402a, 0x9184e72a00000000},  // 10^13
    {0x402d, 0xb5e620f480000000},  // 10^14
    {0x4030, 0xe35fa931a0000000},  // 10^15
    {0x4034, 0x8e1bc9bf04000000},  // 10^16
    {0x4037, 0xb1a2bc2ec5000000},  // 10^17
    {0x403a, 0xde0b6b3a76400000},  // 10^18
    {0x403e, 0x8ac7230489e80000},  // 10^19
    {0x4041, 0xad78ebc5ac620000},  // 10^20
    {0x4044, 0xd8d726b7177a8000},  // 10^21
    {0x4048, 0x878678326eac9000},  // 10^22
    {0x404b, 0xa968163f0a57b400},  // 10^23
    {0x404e, 0xd3c21bcecceda100},  // 10^24
    {0x4052, 0x84595161401484a0},  // 10^25
    {0x4055, 0xa56fa5b99019a5c8},  // 10^26
    {0x4058, 0xcecb8f27f4200f3a},  // 10^27
    {0x405c, 0x813f3978f8940984},  // 10^28
    {0x405f, 0xa18f07d736b90be5},  // 10^29
    {0x4062, 0xc9f2c9cd04674edf},  // 10^30
    {0x4065, 0xfc6f7c4045812296},  // 10^31
};
constexpr ExtendedBits TensOf32[16] = {
    {0x3fff, 0x8000000000000000},  // 10^0
    {0x4069, 0x9dc5ada82b70b59e},  // 10^32
    {0x40d3, 0xc2781f49ffcfa6d5},  // 10^64
    {0x413d, 0xefb3ab16c59b14a3},  // 10^96
    {0x41a8, 0x93ba47c980e98ce0},  // 10^128
    {0x4212, 0xb616a12b7fe617aa},  // 10^160
    {0x427c, 0xe070f78d3927556b},  // 10^192
    {0x42e7, 0x8a5296ffe33cc930},  // 10^224
    {0x4351, 0xaa7eebfb9df9de8e},  // 10^256
    {0x43bb, 0xd226fc195c6a2f8c},  // 10^288
    {0x4426, 0x81842f29f2cce376},  // 10^320
    {0x4490, 0x9fa42700db900ad2},  // 10^352
    {0x44fa, 0xc4c5e310aef8aa17},  // 10^384
    {0x4564, 0xf28a9c07e9b09c59},  // 10^416
    {0x45cf, 0x957a4ae1ebf7f3d4},  // 10^448
    {0x4639, 0xb83ed8dc0795a262},  // 10^480
};
constexpr ExtendedBits TensOf512[10] = {
    {0x3fff, 0x8000000000000000},  // 10^0
    {0x46a3, 0xe319a0aea60e91c7},  // 10^512
    {0x4d48, 0xc976758681750c17},  // 10^1024
    {0x53ed, 0xb2b8353b3993a7e4},  // 10^1536
    {0x5a92, 0x9e8b3b5dc53d5de5},  // 10^2048
    {0x6137, 0x8ca554c020a1f0a6},  // 10^2560
    {0x67db, 0xf9895d25d88b5a8b},  // 10^3072
    {0x6e80, 0xdd5dc8a2bf27f3f8},  // 10^3584
    {0x7525, 0xc46052028a20979b},  // 10^4096
    {0x7bca, 0xae3511626ed559f0},  // 10^4608
};

// Beyond 10^4608 the next step, 10^5120, exceeds the extended range and rounds to infinity.
constexpr std::int64_t LargestTensOf512 = 9;

// Multiplies (positive power) or divides (negative power) by 10^n, n the power's magnitude, in
// up to three steps, 10^(n mod 32), 10^(32 * ((n div 32) mod 16)) and 10^(512 * (n div 512)),
// each rounded to extended. A step of power 0 is left out.
Extended ScaleByPowerOfTen(Extended value, std::int64_t power) {
  const bool divide = power < 0;
  const std::uint64_t n =
      divide ? 0 - static_cast<std::uint64_t>(power) : static_cast<std::uint64_t>(power);
  const auto step = [&](Extended factor) { value = divide ? value / factor : value * factor; };
  if (n % 32 != 0) step(ExtendedOfBits(TensUpTo31[n % 32]));
  if ((n / 32) % 16 != 0) step(ExtendedOfBits(TensOf32[(n / 32) % 16]));
  const std::uint64_t of512 = n / 512;
  if (of512 != 0) {
    step(of512 <= LargestTensOf512 ? ExtendedOfBits(TensOf512[of512])
                                   : std::numeric_limits<Extended>::infinity());
  }
  return value;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
unsigned DigitValue(char c) {
  return static_cast<unsigned>(c - '0');
}

// Zeros in front of a number add nothing; they are passed eight at a time.
const char* SkipZeros(const char* p, const char* const end) {
  constexpr std::uint64_t EightZeros = 0x3030303030303030ULL;
  std::uint64_t eight;
  while (end - p >= 8 && (std::memcpy(&eight, p, 8), eight == EightZeros)) p += 8;
  while (p != end && *p == '0') ++p;
  return p;
}

// Digits that no longer change an infinite value, passed eight at a time: a byte is a digit when
// adding 0x46 leaves it below 0x80 (from '0' = 0x30 up) and subtracting 0x30 does not borrow.
const char* SkipDigits(const char* p, const char* const end) {
  constexpr std::uint64_t Ones = 0x0101010101010101ULL;
  constexpr std::uint64_t Highs = 0x8080808080808080ULL;
  std::uint64_t eight;
  while (end - p >= 8) {
    std::memcpy(&eight, p, 8);
    if (((eight + 0x46 * Ones) | (eight - 0x30 * Ones) | eight) & Highs) break;
    p += 8;
  }
  while (p != end && IsDigit(*p)) ++p;
  return p;
}

// The digits of a number read as one whole number, each step value * 10 + digit rounded to
// extended. While the number fits in 64 bits every such step is exact, so it is kept as an
// integer until then. Once it exceeds the extended range it stays infinite, and the steps stop:
// the rest of the digits are only skipped.
class WholeNumber {
 public:
  // Reads the run of digits at p and returns where it ends.
  const char* Read(const char* p, const char* const end) {
    if (exact_ == 0) p = SkipZeros(p, end);
    for (; !wide_ && p != end && IsDigit(*p); ++p) {
      if (exact_ >= ExactLimit) {
        wide_ = true;
        value_ = Extended(exact_);
        break;
      }
      exact_ = exact_ * 10 + DigitValue(*p);
    }
    for (; !infinite_ && p != end && IsDigit(*p); ++p) {
      value_ = value_ * Extended(10) + Extended(static_cast<std::int32_t>(DigitValue(*p)));
      infinite_ = IsInfinite(value_);
    }
    return SkipDigits(p, end);
  }
  Extended Value() const { return wide_ ? value_ : Extended(exact_); }

 private:
  // Below this, value * 10 + 9 still fits in 64 bits.
  static constexpr std::uint64_t ExactLimit = std::numeric_limits<std::uint64_t>::max() / 10;
  std::uint64_t exact_ = 0;
  Extended value_ = 0;
  bool wide_ = false;
  bool infinite_ = false;
};

// The decimal separator as one code point and as its UTF-8 bytes, which is how entry texts
// carry it.
struct Separator {
  char32_t code;
  char bytes[4];
  std::size_t size;
};

constexpr bool IsScalarValue(char32_t code) {
  return code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
}

constexpr Separator EncodeSeparator(char32_t code) {
  if (!IsScalarValue(code)) code = U'.';
  Separator separator{code, {}, 0};
  separator.size = EncodeUtf8(code, separator.bytes);
  return separator;
}

// Constant-initialised, so conversions during other files' start-up see the full stop too.
constinit Separator currentSeparator = EncodeSeparator(U'.');

[[noreturn]] void NotANumber(std::string_view text) {
  std::string message;
  message.reserve(text.size() + 40);
  message += '\'';
  message += text;
  message += "' is not a valid floating point value";
  throw EConvertError(std::move(message));
}

}  // namespace

bool TryTextToFloat(std::string_view text, Extended& result) {
  const char* p = text.data();
  const char* const end = p + text.size();
  const Separator& separator = currentSeparator;

  while (p != end && *p == ' ') ++p;
  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) {
    negative = *p == '-';
    ++p;
  }

  WholeNumber digits;
  const char* const integerStart = p;
  p = digits.Read(p, end);
  bool readMantissa = p != integerStart;
  std::int64_t fractionDigits = 0;
  if (static_cast<std::size_t>(end - p) >= separator.size &&
      std::memcmp(p, separator.bytes, separator.size) == 0) {
    p += separator.size;
    readMantissa = true;
    const char* const fractionStart = p;
    p = digits.Read(p, end);
    fractionDigits = p - fractionStart;
  }
  if (!readMantissa) return false;

  // Exponent digits are read while the exponent is below 500, which bounds it by 4999.
  std::int64_t exponent = 0;
  if (p != end && (*p == 'E' || *p == 'e')) {
    ++p;
    bool negativeExponent = false;
    if (p != end && (*p == '+' || *p == '-')) {
      negativeExponent = *p == '-';
      ++p;
    }
    while (p != end && IsDigit(*p) && exponent < 500) exponent = exponent * 10 + DigitValue(*p++);
    if (negativeExponent) exponent = -exponent;
  }

  while (p != end && *p == ' ') ++p;
  if (p != end) return false;

  Extended value = digits.Value();
  if (IsInfinite(value)) return false;
  value = ScaleByPowerOfTen(value, exponent - fractionDigits);
  if (IsInfinite(value)) return false;
  result = negative ? -value : value;
  return true;
}

Extended TextToFloat(std::string_view text) {
  Extended value;
  if (!TryTextToFloat(text, value)) NotANumber(text);
  return value;
}

char32_t DecimalSeparator() {
  return currentSeparator.code;
}

void SetDecimalSeparator(char32_t separator) {
  currentSeparator = EncodeSeparator(separator);
}

void ReadDecimalSeparator() {
  SetDecimalSeparator(SystemDecimalSeparator());
}

}  // namespace qg58
