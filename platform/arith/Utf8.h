#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace qg58 {

// The UTF-8 bytes of a code below 2^21, 1 to 4 of them, written from `out` on; gives how many.
//   below 0x80     0xxxxxxx
//   below 0x800    110xxxxx 10xxxxxx
//   below 0x10000  1110xxxx 10xxxxxx 10xxxxxx
//   the rest       11110xxx 10xxxxxx 10xxxxxx 10xxxxxx
constexpr std::size_t EncodeUtf8(char32_t code, char* out) {
  const auto put = [&](std::size_t at, std::uint32_t byte) { out[at] = static_cast<char>(byte); };
  if (code < 0x80) {
    put(0, code);
    return 1;
  }
  if (code < 0x800) {
    put(0, 0xC0 | (code >> 6));
    put(1, 0x80 | (code & 0x3F));
    return 2;
  }
  if (code < 0x10000) {
    put(0, 0xE0 | (code >> 12));
    put(1, 0x80 | ((code >> 6) & 0x3F));
    put(2, 0x80 | (code & 0x3F));
    return 3;
  }
  put(0, 0xF0 | (code >> 18));
  put(1, 0x80 | ((code >> 12) & 0x3F));
  put(2, 0x80 | ((code >> 6) & 0x3F));
  put(3, 0x80 | (code & 0x3F));
  return 4;
}

// The character of UTF-8 that starts at `at`, which moves past it; none for a byte that starts no
// valid character, which `at` moves past alone.
inline std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  const int length = lead < 0x80         ? 1
                     : (lead >> 5) == 6  ? 2
                     : (lead >> 4) == 14 ? 3
                     : (lead >> 3) == 30 ? 4
                                         : 0;
  if (length > 1 && at + static_cast<std::size_t>(length) <= text.size()) {
    char32_t c = lead & (0x7F >> length);
    bool valid = true;
    for (int i = 1; i < length; ++i) {
      const unsigned char next = byte(at + static_cast<std::size_t>(i));
      valid = valid && (next >> 6) == 2;
      c = c << 6 | (next & 0x3F);
    }
    if (valid) {
      at += static_cast<std::size_t>(length);
      return c;
    }
  }
  ++at;
  if (lead < 0x80) return lead;
  return std::nullopt;
}

}  // namespace qg58
