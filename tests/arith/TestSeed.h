#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>

namespace qg58::testing {

// The random tests of the arithmetic run the same operands every time: QG58_ARITH_SEED picks
// another sequence, and a failure names the setting that repeats it.
constexpr std::uint64_t DefaultSeed = 1958;

inline std::uint64_t TestSeed() {
  if (const char* text = std::getenv("QG58_ARITH_SEED")) return std::strtoull(text, nullptr, 10);
  return DefaultSeed;
}

// For SCOPED_TRACE, so that every failure carries it.
inline std::string SeedTrace(std::uint64_t seed) {
  return "QG58_ARITH_SEED=" + std::to_string(seed) + " repeats this run";
}

}  // namespace qg58::testing
