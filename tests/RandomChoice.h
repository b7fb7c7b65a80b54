#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <random>

namespace qg58::testing {

// Random choices that a seed repeats on every standard library: the engine's sequence is fixed by
// the language, the standard distributions' use of it is each library's own, so a seed that the
// page's run printed (libc++) would replay another run on Linux (libstdc++) or Windows.
class RandomChoice {
 public:
  explicit RandomChoice(std::uint64_t seed) : engine_(seed) {}

  // 0 to count - 1 (count at least 1), each as likely: a draw at or above the last whole multiple
  // of count below 2^64 is drawn again.
  std::size_t Pick(std::uint64_t count) {
    constexpr std::uint64_t Max = std::numeric_limits<std::uint64_t>::max();
    const std::uint64_t leftOver = (Max % count + 1) % count;
    std::uint64_t draw = engine_();
    while (leftOver != 0 && draw > Max - leftOver) draw = engine_();
    return static_cast<std::size_t>(draw % count);
  }

  // low to high, both included.
  int Between(int low, int high) {
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low) + 1;
    return static_cast<int>(low + static_cast<std::int64_t>(Pick(span)));
  }

 private:
  std::mt19937_64 engine_;
};

}  // namespace qg58::testing
