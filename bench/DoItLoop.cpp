// One press of "&Do It" with the default entries, timed by a loop of our own so that the same
// measurement runs in the Linux build and in the Windows build under Wine, for which Google
// Benchmark is not built: the plot command on windows that hold the seven texts and drop the
// pixels, every command the first after its texts changed, as in doit_bench. Prints the median
// over batches of the wall time of one command as "doit|MICROSECONDS".
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "plotting/CurvePlot.h"

namespace {

using qg58::EntryBox;

class TextWindows : public qg58::PlotWindows {
 public:
  void ChangeTexts() { ++changeCount_; }

  std::string EntryText(EntryBox box) const override { return std::string(qg58::DefaultText(box)); }
  std::optional<std::uint64_t> EntryChangeCount(EntryBox) const override { return changeCount_; }
  void SetPixel(std::int32_t col, std::int32_t row, std::uint32_t) override {
    sink_ = sink_ + col + row;
    ++points;
  }
  void ShowErrMsg(const std::string&) override {}
  void HideErrMsg() override {}

  long points = 0;

 private:
  std::uint64_t changeCount_ = 0;
  volatile std::int64_t sink_ = 0;
};

constexpr int Batches = 41;
constexpr int CommandsPerBatch = 2000;
constexpr long PointsPerCommand = 81;

}  // namespace

int main() {
  TextWindows windows;
  qg58::CurvePlot command(windows);
  std::vector<double> microseconds;
  for (int batch = 0; batch <= Batches; ++batch) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < CommandsPerBatch; ++i) {
      windows.ChangeTexts();
      command.DoIt();
    }
    const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
    // The first batch warms the caches up.
    if (batch > 0) microseconds.push_back(took.count() / CommandsPerBatch);
  }
  const long commands = static_cast<long>(Batches + 1) * CommandsPerBatch;
  if (windows.points != commands * PointsPerCommand) {
    std::fprintf(stderr, "doit_loop: %ld points plotted, not %ld\n", windows.points,
                 commands * PointsPerCommand);
    return 1;
  }
  std::nth_element(microseconds.begin(), microseconds.begin() + Batches / 2, microseconds.end());
  std::printf("doit|%.3f\n", microseconds[Batches / 2]);
  return 0;
}
