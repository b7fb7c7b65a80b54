// Speed of the text-to-number conversion against the C library's strtold on the same texts: the
// number entry's example texts, a few thousand random numbers, texts that are not numbers and
// texts of a million characters. Prints one "row|..." line per comparison at the end.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bench/BenchRows.h"
#include "platform/arith/Exceptions.h"
#include "platform/arith/TextToFloat.h"

namespace {

using Texts = std::vector<std::string>;

// The texts near 3.4e38 straddle the largest single-precision value: 3.40282356e38 still rounds to
// it, 3.4028236e38 rounds beyond it. A row label in main states the count of 33, so a change here
// must reach it.
const Texts Examples = {"10",           "  12.5  ", "-3",       "+4",      "5.",
                        ".5",           ".",        "-.",       "-0",      "1e3",
                        "1E-3",         "0.1",      "1e",       "1e+",     "2.5e",
                        "0e999",        "999999",   "1e38",     "3.4e38",  "3.40282356e38",
                        "3.4028236e38", "3.5e38",   "1e39",     "1e500",   "1e0500",
                        "1e-40",        "1e-50",    "1e-500",   "1e-4999", "2147483600",
                        "-0.03",        "9.99",     "107374184"};

// Some are well formed but outside the extended range: 1e4933 exceeds its maximum of about
// 1.19e4932, and 1e-5000 lies below its smallest denormal. Two row labels in main state the count
// of 18.
const Texts NotNumbers = {"",    "   ",    "+",      "-",      "- 5",     "--1",
                          "e5",  "abc",    "1.5x",   "1.2.3",  "1 000",   "1,5",
                          "\t1", "1e4933", "1e4999", "1e5000", "1e50000", "1e-5000"};

// Numbers as people and programs write them: short decimals, integers, and doubles printed
// in full.
Texts RandomNumbers(std::size_t count) {
  // The fixed seed makes every run of one build time the same texts, so its results compare from
  // run to run.
  std::mt19937_64 random(58);
  std::uniform_int_distribution<int> kind(0, 2);
  std::uniform_int_distribution<long long> integer(-99999999, 99999999);
  std::uniform_int_distribution<int> places(0, 6);
  std::uniform_real_distribution<double> magnitude(-30.0, 30.0);
  std::uniform_real_distribution<double> unit(1.0, 10.0);
  Texts texts;
  char text[64];
  while (texts.size() < count) {
    switch (kind(random)) {
      case 0:
        std::snprintf(text, sizeof text, "%lld", integer(random));
        break;
      case 1:
        // 12345678 becomes 12345.678, printed as 12345.68 with 2 places and as 12345.678000 with
        // 6, so both rounded decimals and trailing zeros occur.
        std::snprintf(text, sizeof text, "%.*f", places(random),
                      static_cast<double>(integer(random)) / 1000.0);
        break;
      default:
        // The cast truncates toward zero, so -0.7 and 0.7 both give 10^0. Seventeen significant
        // digits identify a double exactly.
        std::snprintf(text, sizeof text, "%.17g",
                      unit(random) * std::pow(10.0, static_cast<int>(magnitude(random))));
        break;
    }
    texts.emplace_back(text);
  }
  return texts;
}

void ReadWithTextToFloat(benchmark::State& state, const Texts* texts) {
  for (auto _ : state) {
    for (const std::string& text : *texts) {
      try {
        // A refused text costs a throw and a catch inside the timed loop, and the row for the
        // throwing form includes that cost.
        benchmark::DoNotOptimize(qg58::TextToFloat(text));
      } catch (const qg58::EConvertError& error) {
        benchmark::DoNotOptimize(&error);
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts->size()));
}

// The number entry's path: a refusal is an answer, not an exception.
void ReadWithTryTextToFloat(benchmark::State& state, const Texts* texts) {
  for (auto _ : state) {
    for (const std::string& text : *texts) {
      qg58::Extended value = 0;
      // Both the answer and the value are kept, so the compiler cannot drop the work behind
      // either.
      benchmark::DoNotOptimize(qg58::TryTextToFloat(text, value));
      benchmark::DoNotOptimize(value);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts->size()));
}

void ReadWithStrtold(benchmark::State& state, const Texts* texts) {
  for (auto _ : state) {
    for (const std::string& text : *texts) {
      // Without an end pointer nothing tells where strtold stopped: "1.5x" gives 1.5 and "abc"
      // gives 0. It also ends at the first zero byte, so of million_junk it may read only the
      // start.
      benchmark::DoNotOptimize(std::strtold(text.c_str(), nullptr));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts->size()));
}

}  // namespace

int main(int argc, char** argv) {
  const Texts random = RandomNumbers(4000);
  const Texts millionZeros = {std::string(1000000, '0') + "25"};
  const Texts millionDigits = {std::string(1000000, '7')};
  Texts millionJunk = {std::string(1000000, '\0')};
  std::mt19937 junkRandom(58);
  for (char& c : millionJunk[0]) c = static_cast<char>(junkRandom());

  // The benchmarks keep these pointers, so the text sets must live until RunBenchmarks returns.
  // The keys become part of the benchmark names that the rows below look up; a mismatch drops the
  // row without a message.
  const std::map<std::string, const Texts*> sets = {{"examples", &Examples},
                                                    {"random", &random},
                                                    {"not_numbers", &NotNumbers},
                                                    {"million_zeros", &millionZeros},
                                                    {"million_digits", &millionDigits},
                                                    {"million_junk", &millionJunk}};
  for (const auto& [name, texts] : sets) {
    benchmark::RegisterBenchmark(("TextToFloat/" + name).c_str(), ReadWithTextToFloat, texts);
    benchmark::RegisterBenchmark(("TryTextToFloat/" + name).c_str(), ReadWithTryTextToFloat, texts);
    benchmark::RegisterBenchmark(("strtold/" + name).c_str(), ReadWithStrtold, texts);
  }

  qg58::bench::CpuTimes times;
  qg58::bench::RunBenchmarks(argc, argv, times);

  using qg58::bench::Microseconds;
  using qg58::bench::Milliseconds;
  // Row adds one pass over each set: 3 us for the examples and 400 us for the random numbers would
  // print as 403 us.
  times.Row(
      "text-to-number conversion of typed numbers (33 examples and 4000 random, one pass) vs "
      "strtold",
      {"TextToFloat/examples", "TextToFloat/random"}, {"strtold/examples", "strtold/random"},
      Microseconds);
  times.Row(
      "text-to-number conversion of 18 texts that are not numbers, the number entry's refusal "
      "without an exception (one pass) vs strtold",
      {"TryTextToFloat/not_numbers"}, {"strtold/not_numbers"}, Microseconds);
  times.Row(
      "text-to-number conversion of 18 texts that are not numbers, the throwing form (one pass) vs "
      "strtold",
      {"TextToFloat/not_numbers"}, {"strtold/not_numbers"}, Microseconds);
  // The sets million_zeros and million_junk have no row; their times appear only in the console
  // report.
  times.Row("text-to-number conversion of a million digits vs strtold",
            {"TextToFloat/million_digits"}, {"strtold/million_digits"}, Milliseconds);
  return 0;
}
