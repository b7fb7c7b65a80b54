// Speed of one press of "&Do It": the plot command on windows that hold the entry texts and drop
// the pixels, against a loop that works out y at the same x values with a bare expl and reads no
// text. The ratio is what the entry reads, the range set-up, the single-precision stores and the
// 6-byte reals of the pixel mapping cost. Prints one "row|..." line per case at the end.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "plotting/CurvePlot.h"

namespace {

using qg58::EntryBox;

// Entry texts from eYHi to eC.
using Texts = std::array<std::string, 7>;

class TextWindows : public qg58::PlotWindows {
 public:
  explicit TextWindows(const Texts& texts) : texts_(texts) {}

  std::string EntryText(EntryBox box) const override {
    return texts_[static_cast<std::size_t>(box)];
  }
  void SetPixel(std::int32_t col, std::int32_t row, std::uint32_t) override {
    benchmark::DoNotOptimize(col + row);
    ++points;
  }
  void ShowErrMsg(const std::string&) override {}
  void HideErrMsg() override {}

  long points = 0;

 private:
  const Texts& texts_;
};

struct Case {
  std::string name;
  Texts texts;
  // The points the command plots, as the bare loop takes them.
  int points;
  long double xLow;
  long double xStep;
};

const std::vector<Case> kCases = {
    {"default entries", {"10", "0", "0", "10", "8", "2", "1"}, 81, 0.0L, 0.125L},
    {"X 200000 to 200001.75",
     {"10", "0", "200000", "200001.75", "8", "2", "1"},
     113,
     200000.0L,
     0.015625L},
};

void PlotCommand(benchmark::State& state, const Case* plot) {
  TextWindows windows(plot->texts);
  qg58::CurvePlot command(windows);
  for (auto _ : state) command.DoIt();
  const long perRun = windows.points / static_cast<long>(state.iterations());
  if (perRun != plot->points) {
    state.SkipWithError(
        ("plotted " + std::to_string(perRun) + " points, not " + std::to_string(plot->points))
            .c_str());
  }
}

void BareExpl(benchmark::State& state, const Case* plot) {
  const long double a = 8;
  const long double b = 2;
  const long double c = 1;
  for (auto _ : state) {
    long double x = plot->xLow;
    benchmark::DoNotOptimize(x);
    for (int k = 0; k < plot->points; ++k) {
      benchmark::DoNotOptimize(a * expl(-(x - b) * (x - b)) + c);
      x += plot->xStep;
    }
  }
}

// Keeps the CPU time of each benchmark for the ratios; on a shared machine it varies less than
// the real time.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
        times[run.benchmark_name()] = run.GetAdjustedCPUTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
  for (const Case& plot : kCases) {
    benchmark::RegisterBenchmark(("DoIt/" + plot.name).c_str(), PlotCommand, &plot)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("expl/" + plot.name).c_str(), BareExpl, &plot)
        ->Unit(benchmark::kMicrosecond);
  }
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  for (const Case& plot : kCases) {
    const auto ours = reporter.times.find("DoIt/" + plot.name);
    const auto bare = reporter.times.find("expl/" + plot.name);
    if (ours == reporter.times.end() || bare == reporter.times.end()) continue;
    std::printf("row|\"&Do It\", %s (%d points), plot command vs bare expl|%.2f us|%.2f us|%.2f\n",
                plot.name.c_str(), plot.points, ours->second, bare->second,
                ours->second / bare->second);
  }
  return 0;
}
