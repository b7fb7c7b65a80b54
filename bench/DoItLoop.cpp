// One press of "&Do It" with the default entries, timed by a loop of our own so that the same
// measurement runs in the Linux build, in the Windows build under Wine and in the browser, for
// which Google Benchmark is not built: the plot command on windows that hold the seven texts and
// drop the pixels, every command the first after its texts changed, as in doit_bench. Prints the
// thread's CPU time for one command, the mean of a long run of them, as "doit|MICROSECONDS": on a
// shared machine it varies less than the wall time. Wine counts a thread's time in steps of 10 ms,
// so the run is long enough (about a second) to make a step a small part of it. A page has no
// clock of a thread's CPU time: there the loop takes the monotonic clock, the browser's
// performance.now(), whose steps (0.1 ms at most) are as small a part of that run.
#include <cstdint>
#include <cstdio>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <time.h>
#endif

#include "plotting/CurvePlot.h"

namespace {

using qg58::EntryBox;

class TextWindows : public qg58::PlotWindows {
 public:
  void ChangeTexts() { ++changeCount_; }

  std::string EntryText(EntryBox box) const override { return std::string(qg58::DefaultText(box)); }
  std::uint64_t EntryChangeCount(EntryBox) const override { return changeCount_; }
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

constexpr long WarmUpCommands = 2000;
constexpr long TimedCommands = 100000;
constexpr long PointsPerCommand = 81;

// The CPU time the calling thread has taken so far; in the browser, the time since some moment.
double ThreadSeconds() {
#ifdef _WIN32
  FILETIME created, ended, kernel, user;
  GetThreadTimes(GetCurrentThread(), &created, &ended, &kernel, &user);
  const auto ticks = [](const FILETIME& t) {
    return (static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
  };
  return static_cast<double>(ticks(kernel) + ticks(user)) * 1e-7;
#else
#ifdef __EMSCRIPTEN__
  constexpr clockid_t Clock = CLOCK_MONOTONIC;
#else
  constexpr clockid_t Clock = CLOCK_THREAD_CPUTIME_ID;
#endif
  timespec now{};
  clock_gettime(Clock, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
#endif
}

void Run(TextWindows& windows, qg58::CurvePlot& command, long commands) {
  for (long i = 0; i < commands; ++i) {
    windows.ChangeTexts();
    command.DoIt();
  }
}

}  // namespace

int main() {
  TextWindows windows;
  qg58::CurvePlot command(windows);
  Run(windows, command, WarmUpCommands);
  const double start = ThreadSeconds();
  Run(windows, command, TimedCommands);
  const double seconds = ThreadSeconds() - start;
  const long expected = (WarmUpCommands + TimedCommands) * PointsPerCommand;
  if (windows.points != expected) {
    std::fprintf(stderr, "doit_loop: %ld points plotted, not %ld\n", windows.points, expected);
    return 1;
  }
  std::printf("doit|%.3f\n", seconds * 1e6 / static_cast<double>(TimedCommands));
  return 0;
}
