#pragma once

#include <cstddef>
#include <cstdint>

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

}  // namespace qg58
