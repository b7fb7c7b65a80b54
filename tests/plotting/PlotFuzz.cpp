// Random entry texts for the plot command: each run must end, in a plot, a message or one of the
// three arithmetic failures, and write only blue pixels in the rows and columns a run can reach.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/arith/Exceptions.h"
#include "plotting/CurvePlot.h"
#include "plotting/RecordingWindows.h"

namespace {

using qg58::EntryBox;

// The input's lines, in this order, replace the default texts; a missing line keeps its default.
constexpr EntryBox InputOrder[] = {EntryBox::eXlo, EntryBox::eXHi, EntryBox::eYLo, EntryBox::eYHi,
                                   EntryBox::eA,   EntryBox::eB,   EntryBox::eC};

// A run advances x by at least two thirds of X step (or to the next single), so it plots at most
// 121 points; anything far above that is a loop that lost its way.
constexpr std::size_t MostPoints = 200;

void Check(bool holds) {
  if (!holds) __builtin_trap();
}

bool IsMessage(const std::string& text) {
  for (int code = 1; code <= 7; ++code)
    if (qg58::ErrMessage(code) == text) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qg58::RecordingWindows windows;
  qg58::CurvePlot plot{windows};
  plot.SetUpRanges();

  std::string_view input(reinterpret_cast<const char*>(data), size);
  for (EntryBox box : InputOrder) {
    if (input.empty()) break;
    const std::size_t end = input.find('\n');
    windows.Change(box, std::string(input.substr(0, end)));
    input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
  }

  bool raised = false;
  try {
    plot.DoIt();
  } catch (const qg58::EOverflow&) {
    raised = true;
  } catch (const qg58::EZeroDivide&) {
    raised = true;
  } catch (const qg58::EInvalidOp&) {
    raised = true;
  }

  Check(windows.hidden == 0);
  Check(windows.shown.size() <= 1);
  if (!windows.shown.empty()) {
    Check(!raised);
    Check(IsMessage(windows.shown.front()));
    Check(windows.writes.empty());
  } else if (!raised) {
    Check(!windows.writes.empty());
  }
  Check(windows.writes.size() <= MostPoints);
  for (const auto& w : windows.writes) {
    Check(w.colour == 0x00FF0000);
    Check(w.row >= 0 && w.row <= qg58::SurfaceHeight);
    Check(w.col >= 0 && w.col <= 449);
  }
  return 0;
}
