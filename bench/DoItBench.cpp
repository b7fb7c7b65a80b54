// Speed of one press of "&Do It": the plot command on windows that hold the entry texts and drop
// the pixels, against a loop that works out y at the same x values with a bare call of the
// exponential the command uses (qg58::Exp) and reads no text. The ratio is what the entry reads,
// the range set-up, the single-precision stores and the 6-byte reals of the pixel mapping cost.
// Every command runs as the first after its texts changed, so each converts every text once. Then
// the command with 50 MB in eXlo, which the pixel mapping uses at every point, against one
// conversion of that text. Prints one "row|..." line per case.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/BenchRows.h"
#include "platform/arith/Extended.h"
#include "plotting/CurvePlot.h"

namespace {

using qg58::EntryBox;

// Entry texts from eYHi to eC.
using Texts = std::array<std::string, qg58::EntryBoxes.size()>;

class TextWindows : public qg58::PlotWindows {
 public:
  explicit TextWindows(const Texts& texts) : texts_(texts) {}

  // As after the user has typed into every box.
  void ChangeTexts() { ++changeCount_; }

  std::string EntryText(EntryBox box) const override { return texts_[qg58::IndexOf(box)]; }
  std::uint64_t EntryChangeCount(EntryBox) const override { return changeCount_; }
  void SetPixel(std::int32_t col, std::int32_t row, std::uint32_t) override {
    benchmark::DoNotOptimize(col + row);
    ++points;
  }
  void ShowErrMsg(const std::string&) override {}
  void HideErrMsg() override {}

  long points = 0;

 private:
  const Texts& texts_;
  std::uint64_t changeCount_ = 0;
};

struct Case {
  std::string name;
  Texts texts;
  // The points the command plots, as the bare loop takes them.
  int points;
  long double xLow;
  long double xStep;
};

const std::vector<Case> Cases = {
    {"default entries", {"10", "0", "0", "10", "8", "2", "1"}, 81, 0.0L, 0.125L},
    {"X 200000 to 200001.75",
     {"10", "0", "200000", "200001.75", "8", "2", "1"},
     113,
     200000.0L,
     0.015625L},
};

// 50,000,000 zeros in eXlo, which reads as 0: the default curve.
const Texts& FiftyMegabytes() {
  static const Texts texts{"10", "0", std::string(50'000'000, '0'), "10", "8", "2", "1"};
  return texts;
}

void PlotCommand(benchmark::State& state, const Texts* texts, int points) {
  TextWindows windows(*texts);
  qg58::CurvePlot command(windows);
  for (auto _ : state) {
    windows.ChangeTexts();
    command.DoIt();
  }
  const long perRun = windows.points / static_cast<long>(state.iterations());
  if (perRun != points) {
    state.SkipWithError(
        ("plotted " + std::to_string(perRun) + " points, not " + std::to_string(points)).c_str());
  }
}

void BareExp(benchmark::State& state, const Case* plot) {
  const qg58::Extended a = 8;
  const qg58::Extended b = 2;
  const qg58::Extended c = 1;
  const qg58::Extended xStep = plot->xStep;
  for (auto _ : state) {
    qg58::Extended x = plot->xLow;
    benchmark::DoNotOptimize(x);
    for (int k = 0; k < plot->points; ++k) {
      benchmark::DoNotOptimize(a * qg58::Exp(-((x - b) * (x - b))) + c);
      x += xStep;
    }
  }
}

void OneConversion(benchmark::State& state, const std::string* text) {
  for (auto _ : state) benchmark::DoNotOptimize(qg58::StrToNum(*text));
}

}  // namespace

int main(int argc, char** argv) {
  for (const Case& plot : Cases) {
    benchmark::RegisterBenchmark(("DoIt/" + plot.name).c_str(), PlotCommand, &plot.texts,
                                 plot.points)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("Exp/" + plot.name).c_str(), BareExp, &plot)
        ->Unit(benchmark::kMicrosecond);
  }
  benchmark::RegisterBenchmark("DoIt/50 MB in eXlo", PlotCommand, &FiftyMegabytes(), 81)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("StrToNum/50 MB", OneConversion,
                               &FiftyMegabytes()[qg58::IndexOf(EntryBox::eXlo)])
      ->Unit(benchmark::kMillisecond);

  qg58::bench::CpuTimes times;
  qg58::bench::RunBenchmarks(argc, argv, times);
  for (const Case& plot : Cases) {
    times.Row("\"&Do It\", " + plot.name + " (" + std::to_string(plot.points) +
                  " points), plot command vs bare Exp",
              {"DoIt/" + plot.name}, {"Exp/" + plot.name}, qg58::bench::Microseconds);
  }
  times.Row("\"&Do It\" with 50 MB in eXlo (used at every point) vs one conversion of it",
            {"DoIt/50 MB in eXlo"}, {"StrToNum/50 MB"}, qg58::bench::Milliseconds);
  return 0;
}
