// Checks the exponential against MPFR on every single of 0 or less, the arguments the plot
// command gives it: the bit patterns 0x80000000 (-0) to 0xff800000 (-infinity), or a part of
// them. Prints the arguments checked, every mismatch, how many needed the precise stage and how
// long it took; exits with 1 on a mismatch.
#include <chrono>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/arith/BitCast.h"
#include "platform/arith/ExpStages.h"
#include "platform/arith/Extended.h"
#include "tools/exp-check/MpfrExp.h"

namespace {

// Each argument goes through two independent routes, qg58's Exp and MpfrExp, and the two results
// are compared bit for bit as extended values. The options narrow one inclusive range, from..to,
// and a single loop walks it while counting mismatches and precise-stage cases. Only mismatches
// decide between exit codes 0 and 1; a bad command line gives 2 before any checking starts.
constexpr std::uint64_t NegativeZero = 0x80000000;
constexpr std::uint64_t NegativeInfinity = 0xff800000;

void Usage() {
  std::fprintf(stderr,
               "usage: qg58-exp-check [--part I/N] [--from BITS] [--to BITS] [--list-precise]\n"
               "  checks qg58's e^x against MPFR for the singles of bit patterns BITS (hex) from\n"
               "  0x80000000 (-0) to 0xff800000 (-infinity), both included, or for part I of N\n"
               "  equal parts of that range; --list-precise prints every argument that needed\n"
               "  the precise stage\n");
}

// Accepts hex with or without 0x. The bounds check also turns away text too large for 64 bits,
// which strtoull returns as its maximum. `bits` is overwritten even on failure, so callers must
// stop on false.
bool ReadBits(const char* text, std::uint64_t& bits) {
  char* end = nullptr;
  bits = std::strtoull(text, &end, 16);
  return end != text && *end == '\0' && bits >= NegativeZero && bits <= NegativeInfinity;
}

std::string Show(qg58::ExtendedBits bits) {
  char text[40];
  std::snprintf(text, sizeof text, "%04x:%016" PRIx64, bits.signExponent, bits.significand);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  std::uint64_t from = NegativeZero;
  std::uint64_t to = NegativeInfinity;
  bool listPrecise = false;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--list-precise") {
      listPrecise = true;
    } else if (option == "--part" && i + 1 < argc) {
      unsigned part = 0;
      unsigned parts = 0;
      int length = 0;
      const char* text = argv[++i];
      // %n is not counted in sscanf's result, hence 2; it gives the place where the text must end,
      // so "1/4x" is refused. The part checks also rule out N = 0 before the division below.
      if (std::sscanf(text, "%u/%u%n", &part, &parts, &length) != 2 || text[length] != '\0' ||
          part < 1 || part > parts) {
        Usage();
        return 2;
      }
      // Each part ends just before the next begins, so parts neither overlap nor leave gaps. With
      // count 0x7f800001, 1/2 ends at 0xbfbfffff and 2/2 runs from 0xbfc00000 to 0xff800000.
      const std::uint64_t count = NegativeInfinity - NegativeZero + 1;
      from = NegativeZero + count * (part - 1) / parts;
      to = NegativeZero + count * part / parts - 1;
    } else if (option == "--from" && i + 1 < argc) {
      if (!ReadBits(argv[++i], from)) {
        Usage();
        return 2;
      }
    } else if (option == "--to" && i + 1 < argc) {
      if (!ReadBits(argv[++i], to)) {
        Usage();
        return 2;
      }
    } else {
      Usage();
      return 2;
    }
  }
  // Also catches an empty part, possible when N exceeds the number of patterns.
  if (from > to) {
    Usage();
    return 2;
  }

  std::printf("qg58-exp-check: singles 0x%08" PRIx64 " to 0x%08" PRIx64 " against MPFR\n", from,
              to);
  std::fflush(stdout);
  const auto start = std::chrono::steady_clock::now();
  qg58::MpfrExp reference;
  std::uint64_t mismatches = 0;
  std::uint64_t precise = 0;
  std::uint64_t undecided = 0;
  // Counting up moves from -0 towards -infinity and stops short of the NaNs, which the reference
  // does not take.
  for (std::uint64_t bits = from; bits <= to; ++bits) {
    const auto single = qg58::BitCast<float>(static_cast<std::uint32_t>(bits));
    const qg58::Extended argument = single;
    const qg58::ExtendedBits actual = qg58::BitsOf(qg58::Exp(argument));
    const qg58::SoftExtended soft = qg58::SoftOf(argument);
    // The stages are run again here only for the statistics; `actual` comes from Exp itself.
    if (!qg58::soft::ExpFastPath(soft).proven) {
      ++precise;
      if (!qg58::soft::ExpPrecisePath(soft).proven) ++undecided;
      if (listPrecise) std::printf("precise stage: 0x%08" PRIx64 " %a\n", bits, single);
    }
    const qg58::ExtendedBits expected = reference(qg58::BitsOf(argument));
    if (!(actual == expected)) {
      ++mismatches;
      std::printf("mismatch: 0x%08" PRIx64 " %a: qg58 %s, MPFR %s\n", bits, single,
                  Show(actual).c_str(), Show(expected).c_str());
    }
    // Progress every 2^26 patterns, on stderr to keep it out of the results.
    if ((bits & 0x3ffffff) == 0 && bits != from) {
      std::fprintf(stderr, "qg58-exp-check: at 0x%08" PRIx64 ", %" PRIu64 " mismatches\n", bits,
                   mismatches);
    }
  }
  const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
  std::printf("arguments checked: %" PRIu64 "\n", to - from + 1);
  std::printf("mismatches: %" PRIu64 "\n", mismatches);
  std::printf("needed the precise stage: %" PRIu64 " (undecided there too: %" PRIu64 ")\n", precise,
              undecided);
  std::printf("time: %.1f s\n", seconds.count());
  return mismatches == 0 ? 0 : 1;
}
