#pragma once

// Bytes as a zlib stream (RFC 1950) of one deflate block with the fixed Huffman codes (RFC 1951),
// for the PNG image of the Windows icon. Matches are looked for only at the distances the caller
// names: a picture scaled by whole pixels repeats each pixel along its row and each row down the
// picture, so one pixel back and one row back find nearly all there is to find.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace qg58 {

namespace zlib {

// Bits packed into bytes from each byte's lowest bit up, as deflate sends them.
class BitWriter {
 public:
  // The count low bits of value, the lowest first: header fields and extra bits.
  void Bits(std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) Bit(value >> i & 1);
  }
  // A Huffman code of length bits, its highest bit first.
  void Code(std::uint32_t code, int length) {
    for (int i = length - 1; i >= 0; --i) Bit(code >> i & 1);
  }
  std::string& Bytes() { return bytes_; }

 private:
  void Bit(std::uint32_t bit) {
    if (used_ == 0) bytes_ += '\0';
    bytes_.back() = static_cast<char>(static_cast<unsigned char>(bytes_.back()) | bit << used_);
    used_ = (used_ + 1) % 8;
  }

  std::string bytes_;
  int used_ = 0;
};

// A literal (0 to 255), the end of the block (256) or a length symbol (257 to 285) in the fixed
// literal/length code.
inline void Symbol(BitWriter& out, int symbol) {
  if (symbol < 144) {
    out.Code(static_cast<std::uint32_t>(0x30 + symbol), 8);
  } else if (symbol < 256) {
    out.Code(static_cast<std::uint32_t>(0x190 + symbol - 144), 9);
  } else if (symbol < 280) {
    out.Code(static_cast<std::uint32_t>(symbol - 256), 7);
  } else {
    out.Code(static_cast<std::uint32_t>(0xC0 + symbol - 280), 8);
  }
}

struct Range {
  int first;
  int extraBits;
};

// The lengths of length symbol 257 + index: from first, as many as its extra bits tell.
constexpr Range LengthRange(int index) {
  if (index < 8) return {3 + index, 0};
  if (index == 28) return {258, 0};
  const int extraBits = index / 4 - 1;
  return {((4 + index % 4) << extraBits) + 3, extraBits};
}

// The distances of distance code code (0 to 29), each sent in 5 bits.
constexpr Range DistanceRange(int code) {
  if (code < 4) return {1 + code, 0};
  const int extraBits = code / 2 - 1;
  return {((2 + code % 2) << extraBits) + 1, extraBits};
}

// A match of length 3 to 258 at distance 1 to 32768: the highest code whose range starts at or
// below each value (so 258 has a symbol of its own), then the rest in its extra bits.
inline void Match(BitWriter& out, int length, int distance) {
  int index = 28;
  while (LengthRange(index).first > length) --index;
  Symbol(out, 257 + index);
  out.Bits(static_cast<std::uint32_t>(length - LengthRange(index).first),
           LengthRange(index).extraBits);
  int code = 29;
  while (DistanceRange(code).first > distance) --code;
  out.Code(static_cast<std::uint32_t>(code), 5);
  out.Bits(static_cast<std::uint32_t>(distance - DistanceRange(code).first),
           DistanceRange(code).extraBits);
}

constexpr std::size_t Window = 32768;
constexpr std::size_t ShortestMatch = 3;
constexpr std::size_t LongestMatch = 258;

}  // namespace zlib

// The zlib stream of bytes, each byte either a literal or part of the longest match (3 to 258
// bytes) found at one of the distances.
inline std::string ZlibStream(std::string_view bytes, std::span<const std::size_t> distances) {
  zlib::BitWriter out;
  // Deflate with a window of 32 K and no dictionary, its check bits making the header a
  // multiple of 31; then the one block, the last, with the fixed codes.
  out.Bits(0x78, 8);
  out.Bits(0x01, 8);
  out.Bits(1, 1);
  out.Bits(1, 2);
  for (std::size_t at = 0; at < bytes.size();) {
    std::size_t bestLength = 0;
    std::size_t bestDistance = 0;
    for (const std::size_t distance : distances) {
      if (distance == 0 || distance > at || distance > zlib::Window) continue;
      std::size_t length = 0;
      while (length < zlib::LongestMatch && at + length < bytes.size() &&
             bytes[at + length] == bytes[at + length - distance])
        ++length;
      if (length > bestLength) {
        bestLength = length;
        bestDistance = distance;
      }
    }
    if (bestLength >= zlib::ShortestMatch) {
      zlib::Match(out, static_cast<int>(bestLength), static_cast<int>(bestDistance));
      at += bestLength;
    } else {
      zlib::Symbol(out, static_cast<unsigned char>(bytes[at]));
      ++at;
    }
  }
  zlib::Symbol(out, 256);

  // The Adler-32 checksum of the bytes, the highest byte first.
  std::uint32_t sum = 1;
  std::uint32_t sumOfSums = 0;
  for (const char byte : bytes) {
    sum = (sum + static_cast<unsigned char>(byte)) % 65521;
    sumOfSums = (sumOfSums + sum) % 65521;
  }
  const std::uint32_t adler = sumOfSums << 16 | sum;
  for (int shift = 24; shift >= 0; shift -= 8) out.Bytes() += static_cast<char>(adler >> shift);
  return out.Bytes();
}

}  // namespace qg58
