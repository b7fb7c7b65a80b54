// The zlib stream of the icon's PNG image, read back by zlib itself through Qt's qUncompress: the
// same bytes, and matches found wherever the named distances repeat them.
#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/RowName.h"
#include "tools/xpm-to-ico/ZlibStream.h"

namespace {

// What zlib makes of the stream; empty if it finds the stream broken.
std::string Inflated(const std::string& stream, std::size_t size) {
  QByteArray framed;
  for (int shift = 24; shift >= 0; shift -= 8) framed += static_cast<char>(size >> shift & 0xFF);
  framed += QByteArray(stream.data(), static_cast<qsizetype>(stream.size()));
  const QByteArray bytes = qUncompress(framed);
  return bytes.toStdString();
}

// Bytes below 144, whose literals take 8 bits each: n of them as literals take n bytes of the
// stream, so a stream shorter than that holds matches. A match takes at most 4 bytes.
std::string EightBitLiterals(std::size_t count, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::string bytes;
  for (std::size_t i = 0; i < count; ++i) bytes += static_cast<char>(random() % 144);
  return bytes;
}

// The header, the block's first bits, its end and the checksum: at most 8 bytes.
constexpr std::size_t Framing = 8;

struct Case {
  const char* sentence;
  std::string (*bytes)();
  std::vector<std::size_t> distances;
  std::size_t longestStream;
};

void PrintTo(const Case& row, std::ostream* out) {
  *out << row.sentence;
}

class ZlibStreamOf : public ::testing::TestWithParam<Case> {};

TEST_P(ZlibStreamOf, GivesZlibTheSameBytesBackAndTakesNoMoreThanItsMatchesLeave) {
  const std::string bytes = GetParam().bytes();
  const std::string stream = qg58::ZlibStream(bytes, GetParam().distances);
  EXPECT_EQ(Inflated(stream, bytes.size()), bytes);
  EXPECT_LE(stream.size(), GetParam().longestStream);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ZlibStreamOf,
    ::testing::Values(
        Case{"two bytes too few for a match", [] { return std::string("aa"); }, {1}, Framing + 2},
        Case{"every byte value once in literals of 8 and of 9 bits",
             [] {
               std::string bytes;
               for (int value = 0; value < 256; ++value) bytes += static_cast<char>(value);
               return bytes;
             },
             {1, 2},
             Framing + (144 * 8 + 112 * 9) / 8},
        Case{"a run of 1000 equal bytes in matches of 258 and one of what is left",
             [] { return std::string(1000, 'x'); },
             {1},
             Framing + 1 + 4 * 4},
        Case{"runs that leave one and two bytes after their matches, sent as literals",
             [] { return std::string(260, 'x') + std::string(261, 'y'); },
             {1},
             Framing + 5 + 2 * 4},
        Case{"a repeat exactly 32768 bytes back, the farthest a match reaches",
             [] {
               const std::string first = EightBitLiterals(32768, 1);
               return first + first.substr(0, 1000);
             },
             {32768},
             Framing + 32768 + 4 * 4},
        Case{"a repeat farther back than 32768 bytes, sent as literals",
             [] {
               const std::string first = EightBitLiterals(40000, 2);
               return first + first.substr(0, 1000);
             },
             {40000},
             Framing + 41000},
        Case{"a distance longer than the bytes before it, passed over for the next",
             [] { return std::string("abcabcabc"); },
             {10, 3},
             Framing + 3 + 4},
        Case{"rows of four-byte pixels each repeated eight times, the rows repeated too",
             [] {
               const std::string pixels = EightBitLiterals(4 * 32, 3);
               std::string row(1, '\0');
               for (std::size_t i = 0; i < pixels.size(); i += 4) {
                 for (int copy = 0; copy < 8; ++copy) row += pixels.substr(i, 4);
               }
               std::string rows;
               for (int copy = 0; copy < 8; ++copy) rows += row;
               return rows;
             },
             {4, 1 + 4 * 256},
             Framing + (1 + 4 * 32) + (32 + 28) * 4}),
    qg58::testing::RowName<Case>);

// The first and the last distance of every distance code (RFC 1951, 3.2.5), whose extra bits
// then are all zeros and all ones.
constexpr std::size_t CodeFirsts[] = {
    1,   2,   3,   4,   5,    7,    9,    13,   17,   25,   33,   49,    65,    97,    129,  193,
    257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577, 32769};

TEST(ZlibStream, SendsEveryLengthAtBothEndsOfEveryDistanceCode) {
  std::vector<std::size_t> distances;
  for (std::size_t code = 0; code + 1 < std::size(CodeFirsts); ++code) {
    distances.push_back(CodeFirsts[code]);
    distances.push_back(CodeFirsts[code + 1] - 1);
  }
  for (const std::size_t distance : distances) {
    // After distance bytes, each length from 3 to 258 repeated from distance back, each repeat
    // ended by a byte that differs from the one distance back.
    std::string bytes = EightBitLiterals(distance, static_cast<std::uint32_t>(distance));
    for (std::size_t length = 3; length <= 258; ++length) {
      for (std::size_t i = 0; i < length; ++i) bytes += bytes[bytes.size() - distance];
      bytes += static_cast<char>((bytes[bytes.size() - distance] + 1) % 144);
    }
    const std::size_t only[] = {distance};
    const std::string stream = qg58::ZlibStream(bytes, only);
    ASSERT_EQ(Inflated(stream, bytes.size()), bytes) << "at distance " << distance;
    EXPECT_LE(stream.size(), Framing + distance + 256 + 256 * 4) << "at distance " << distance;
  }
}

}  // namespace
