// The rows every benchmark prints for bench/run.sh: "row|what|qg58|baseline|ratio", one line
// each, with both times in one unit and their ratio.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qg58::bench {

struct TimeUnit {
  const char* name;
  double perSecond;
};

inline constexpr TimeUnit Microseconds{"us", 1e6};
inline constexpr TimeUnit Milliseconds{"ms", 1e3};

inline void PrintRow(const std::string& what, double oursSeconds, double baselineSeconds,
                     TimeUnit unit) {
  std::printf("row|%s|%.2f %s|%.2f %s|%.2f\n", what.c_str(), oursSeconds * unit.perSecond,
              unit.name, baselineSeconds * unit.perSecond, unit.name,
              oursSeconds / baselineSeconds);
}

// Keeps the CPU time of each benchmark for the rows; on a shared machine it varies less than the
// real time.
class CpuTimes : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
        seconds_[run.benchmark_name()] =
            run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // The benchmarks named, one pass of each, against the baselines named; no row when one of them
  // did not run or failed.
  void Row(const std::string& what, std::initializer_list<std::string> ours,
           std::initializer_list<std::string> baseline, TimeUnit unit) const {
    const std::optional<double> oursSeconds = Total(ours);
    const std::optional<double> baselineSeconds = Total(baseline);
    if (oursSeconds && baselineSeconds) PrintRow(what, *oursSeconds, *baselineSeconds, unit);
  }

 private:
  std::optional<double> Total(std::initializer_list<std::string> names) const {
    double total = 0;
    for (const std::string& name : names) {
      const auto found = seconds_.find(name);
      if (found == seconds_.end()) return std::nullopt;
      total += found->second;
    }
    return total;
  }

  std::map<std::string, double> seconds_;
};

// Runs the registered benchmarks that the command line selects, reporting to `times`.
inline void RunBenchmarks(int& argc, char** argv, CpuTimes& times) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks(&times);
  benchmark::Shutdown();
}

}  // namespace qg58::bench
