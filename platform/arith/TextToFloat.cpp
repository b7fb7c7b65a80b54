#include "platform/arith/TextToFloat.h"

#include <langinfo.h>
#include <locale.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <cuchar>
#include <limits>
#include <string>

#include "platform/arith/Exceptions.h"

namespace qg58 {

namespace {

// Powers of ten rounded to the nearest extended value (64-bit significand, ties to even). They
// were worked out with exact rational arithmetic and are written as hexadecimal literals, which
// the compiler takes without rounding; the tests compare each with the C library's correctly
// rounded strtold of "1e<k>". Up to 10^27 they are exact.
constexpr Extended kTensUpTo31[32] = {
    0x8.0p-3L,                // 10^0
    0xa.0p0L,                 // 10^1
    0xc.8p3L,                 // 10^2
    0xf.ap6L,                 // 10^3
    0x9.c4p10L,               // 10^4
    0xc.35p13L,               // 10^5
    0xf.424p16L,              // 10^6
    0x9.8968p20L,             // 10^7
    0xb.ebc2p23L,             // 10^8
    0xe.e6b28p26L,            // 10^9
    0x9.502f9p30L,            // 10^10
    0xb.a43b74p33L,           // 10^11
    0xe.8d4a51p36L,           // 10^12
    0x9.184e72ap40L,          // 10^13
    0xb.5e620f48p43L,         // 10^14
    0xe.35fa931ap46L,         // 10^15
    0x8.e1bc9bf04p50L,        // 10^16
    0xb.1a2bc2ec5p53L,        // 10^17
    0xd.e0b6b3a764p56L,       // 10^18
    0x8.ac7230489e8p60L,      // 10^19
    0xa.d78ebc5ac62p63L,      // 10^20
    0xd.8d726b7177a8p66L,     // 10^21
    0x8.78678326eac9p70L,     // 10^22
    0xa.968163f0a57b4p73L,    // 10^23
    0xd.3c21bcecceda1p76L,    // 10^24
    0x8.4595161401484ap80L,   // 10^25
    0xa.56fa5b99019a5c8p83L,  // 10^26
    0xc.ecb8f27f4200f3ap86L,  // 10^27
    0x8.13f3978f8940984p90L,  // 10^28
    0xa.18f07d736b90be5p93L,  // 10^29
    0xc.9f2c9cd04674edfp96L,  // 10^30
    0xf.c6f7c4045812296p99L,  // 10^31
};
constexpr Extended kTensOf32[16] = {
    0x8.0p-3L,                  // 10^0
    0x9.dc5ada82b70b59ep103L,   // 10^32
    0xc.2781f49ffcfa6d5p209L,   // 10^64
    0xe.fb3ab16c59b14a3p315L,   // 10^96
    0x9.3ba47c980e98cep422L,    // 10^128
    0xb.616a12b7fe617aap528L,   // 10^160
    0xe.070f78d3927556bp634L,   // 10^192
    0x8.a5296ffe33cc93p741L,    // 10^224
    0xa.a7eebfb9df9de8ep847L,   // 10^256
    0xd.226fc195c6a2f8cp953L,   // 10^288
    0x8.1842f29f2cce376p1060L,  // 10^320
    0x9.fa42700db900ad2p1166L,  // 10^352
    0xc.4c5e310aef8aa17p1272L,  // 10^384
    0xf.28a9c07e9b09c59p1378L,  // 10^416
    0x9.57a4ae1ebf7f3d4p1485L,  // 10^448
    0xb.83ed8dc0795a262p1591L,  // 10^480
};
constexpr Extended kTensOf512[10] = {
    0x8.0p-3L,                   // 10^0
    0xe.319a0aea60e91c7p1697L,   // 10^512
    0xc.976758681750c17p3398L,   // 10^1024
    0xb.2b8353b3993a7e4p5099L,   // 10^1536
    0x9.e8b3b5dc53d5de5p6800L,   // 10^2048
    0x8.ca554c020a1f0a6p8501L,   // 10^2560
    0xf.9895d25d88b5a8bp10201L,  // 10^3072
    0xd.d5dc8a2bf27f3f8p11902L,  // 10^3584
    0xc.46052028a20979bp13603L,  // 10^4096
    0xa.e3511626ed559fp15304L,   // 10^4608
};

// Beyond 10^4608 the next step, 10^5120, exceeds the extended range and rounds to infinity.
constexpr std::int64_t kLargestTensOf512 = 9;

// Multiplies (positive power) or divides (negative power) by 10^n, n the power's magnitude, in
// up to three steps, 10^(n mod 32), 10^(32 * ((n div 32) mod 16)) and 10^(512 * (n div 512)),
// each rounded to extended. A step of power 0 is left out.
Extended ScaleByPowerOfTen(Extended value, std::int64_t power) {
  const bool divide = power < 0;
  const std::uint64_t n =
      divide ? 0 - static_cast<std::uint64_t>(power) : static_cast<std::uint64_t>(power);
  const auto step = [&](Extended factor) { value = divide ? value / factor : value * factor; };
  if (n % 32 != 0) step(kTensUpTo31[n % 32]);
  if ((n / 32) % 16 != 0) step(kTensOf32[(n / 32) % 16]);
  const std::uint64_t of512 = n / 512;
  if (of512 != 0) {
    step(of512 <= kLargestTensOf512 ? kTensOf512[of512]
                                    : std::numeric_limits<Extended>::infinity());
  }
  return value;
}

// The digits of a number read as one whole number, each step value * 10 + digit rounded to
// extended. While the number fits in 64 bits every such step is exact, so it is kept as an
// integer until then. Once it exceeds the extended range it stays infinite, and the steps stop
// (x87 arithmetic on infinities is slow on some processors).
class WholeNumber {
 public:
  void Add(unsigned digit) {
    if (!wide_) {
      if (exact_ < kExactLimit) {
        exact_ = exact_ * 10 + digit;
        return;
      }
      wide_ = true;
      value_ = static_cast<Extended>(exact_);
    }
    if (infinite_) return;
    value_ = value_ * 10 + static_cast<Extended>(digit);
    infinite_ = std::isinf(value_);
  }
  Extended Value() const { return wide_ ? value_ : static_cast<Extended>(exact_); }

 private:
  // Below this, value * 10 + 9 still fits in 64 bits.
  static constexpr std::uint64_t kExactLimit = std::numeric_limits<std::uint64_t>::max() / 10;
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
  char* out = separator.bytes;
  const auto put = [&](std::uint32_t byte) { *out++ = static_cast<char>(byte); };
  if (code < 0x80) {
    put(code);
  } else if (code < 0x800) {
    put(0xC0 | (code >> 6));
    put(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    put(0xE0 | (code >> 12));
    put(0x80 | ((code >> 6) & 0x3F));
    put(0x80 | (code & 0x3F));
  } else {
    put(0xF0 | (code >> 18));
    put(0x80 | ((code >> 12) & 0x3F));
    put(0x80 | ((code >> 6) & 0x3F));
    put(0x80 | (code & 0x3F));
  }
  separator.size = static_cast<std::size_t>(out - separator.bytes);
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

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
unsigned DigitValue(char c) {
  return static_cast<unsigned>(c - '0');
}

// The locale's decimal point as one code point, or the full stop where the locale gives none,
// gives more than one character, or cannot be loaded.
char32_t SystemDecimalSeparator() {
  locale_t locale = newlocale(LC_NUMERIC_MASK | LC_CTYPE_MASK, "", static_cast<locale_t>(0));
  if (locale == static_cast<locale_t>(0)) return U'.';
  char32_t result = U'.';
  const char* radix = nl_langinfo_l(RADIXCHAR, locale);
  const std::size_t size = radix != nullptr ? std::strlen(radix) : 0;
  if (size != 0) {
    // mbrtoc32 decodes in the thread's locale, so the locale's own character set applies.
    const locale_t previous = uselocale(locale);
    std::mbstate_t state{};
    char32_t code = 0;
    if (std::mbrtoc32(&code, radix, size, &state) == size) result = code;
    uselocale(previous);
  }
  freelocale(locale);
  return result;
}

}  // namespace

Extended TextToFloat(std::string_view text) {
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
  bool readMantissa = false;
  while (p != end && IsDigit(*p)) {
    digits.Add(DigitValue(*p++));
    readMantissa = true;
  }
  std::int64_t fractionDigits = 0;
  if (static_cast<std::size_t>(end - p) >= separator.size &&
      std::memcmp(p, separator.bytes, separator.size) == 0) {
    p += separator.size;
    readMantissa = true;
    while (p != end && IsDigit(*p)) {
      digits.Add(DigitValue(*p++));
      ++fractionDigits;
    }
  }
  if (!readMantissa) NotANumber(text);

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
  if (p != end) NotANumber(text);

  Extended value = digits.Value();
  if (std::isinf(value)) NotANumber(text);
  value = ScaleByPowerOfTen(value, exponent - fractionDigits);
  if (std::isinf(value)) NotANumber(text);
  return negative ? -value : value;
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
