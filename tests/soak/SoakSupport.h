#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/forms/ErrorReport.h"
#include "plotting/CurvePlot.h"
#include "tests/driver/Driver.h"
#include "windows/QG58u1.h"
#include "windows/QG58uErrMsg.h"

namespace qg58::soak {

inline TEdit& Box(EntryBox box) {
  return *static_cast<TEdit*>(QG58f1->FindComponent(NameOf(box)));
}

using Texts = std::array<std::string, EntryBoxes.size()>;

// The texts of the seven boxes as they are now.
inline Texts CurrentTexts() {
  Texts texts;
  for (const EntryBoxInfo& entry : EntryBoxes) texts[IndexOf(entry.box)] = Box(entry.box).Text();
  return texts;
}

// What one press of "&Do It" on these texts must do: the pixels it sets on the surface, and then
// either the error window's message, a report, or neither.
struct Outcome {
  std::vector<std::pair<int, int>> pixels;
  std::optional<std::string> message;
  std::optional<std::string> report;
};

// Windows that hold texts only, for working out an outcome away from the real ones.
class StandIn : public PlotWindows {
 public:
  explicit StandIn(const Texts& texts, Outcome& outcome) : texts_(texts), outcome_(outcome) {}

  std::string EntryText(EntryBox box) const override { return texts_[IndexOf(box)]; }
  void SetPixel(std::int32_t col, std::int32_t row, std::uint32_t) override {
    if (col >= 0 && col < SurfaceWidth && row >= 0 && row < SurfaceHeight)
      outcome_.pixels.emplace_back(col, row);
  }
  void ShowErrMsg(const std::string& message) override { outcome_.message = message; }
  void HideErrMsg() override {}

 private:
  const Texts& texts_;
  Outcome& outcome_;
};

inline Outcome ExpectedOutcome(const Texts& texts) {
  Outcome outcome;
  StandIn windows(texts, outcome);
  CurvePlot plot(windows);
  try {
    plot.DoIt();
  } catch (...) {
    outcome.report = ExceptionMessage(std::current_exception()) + ".";
  }
  return outcome;
}

// Closes every report as soon as it shows, and keeps what it said and whether a window of the
// program was left enabled while it was up.
class ReportCloser {
 public:
  ReportCloser() {
    watcher_.WhileUp([this](const driver::Report&) {
      for (const TForm* form : {static_cast<TForm*>(QG58f1), static_cast<TForm*>(QG58ErrMsgF)}) {
        if (form->Visible() && form->Enabled()) ++shownWithAWindowEnabled_;
      }
    });
  }

  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const driver::Report& report : watcher_.Reports()) texts.push_back(report.text);
    return texts;
  }
  int ShownWithAWindowEnabled() const { return shownWithAWindowEnabled_; }

 private:
  driver::ReportWatcher watcher_;
  int shownWithAWindowEnabled_ = 0;
};

}  // namespace qg58::soak
