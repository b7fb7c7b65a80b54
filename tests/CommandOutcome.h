#pragma once

#include <exception>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/forms/ErrorReport.h"
#include "plotting/CurvePlot.h"
#include "plotting/RecordingWindows.h"

namespace qg58::testing {

// What one press of "&Do It" on these texts must do, worked out on windows made of data: the
// writes it makes, the pixels of them inside the picture, and then the error window's message,
// the default report's text, or neither.
struct CommandOutcome {
  std::vector<RecordingWindows::PixelWrite> writes;
  std::vector<std::pair<int, int>> pixels;
  std::optional<std::string> message;
  std::optional<std::string> report;
};

inline CommandOutcome OutcomeOf(const std::map<EntryBox, std::string>& texts) {
  RecordingWindows windows(texts);
  CommandOutcome outcome;
  CurvePlot plot(windows);
  try {
    plot.DoIt();
  } catch (...) {
    outcome.report = ExceptionMessage(std::current_exception()) + ".";
  }
  outcome.writes = windows.writes;
  outcome.pixels = windows.PixelsInside();
  outcome.message = windows.errMsg;
  return outcome;
}

// The texts the boxes of these windows hold now.
inline std::map<EntryBox, std::string> EntryTexts(const PlotWindows& windows) {
  std::map<EntryBox, std::string> texts;
  for (const EntryBoxInfo& entry : EntryBoxes) texts[entry.box] = windows.EntryText(entry.box);
  return texts;
}

}  // namespace qg58::testing
