#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "plotting/PlotWindows.h"
#include "tests/DefaultTexts.h"

namespace qg58 {

// Entry boxes with texts the test sets, a drawing surface that records every pixel write, and an
// error window that records what it is told. With `countsChanges` the boxes keep change counts,
// which only Change moves; otherwise they offer none and every use converts anew.
class FakeWindows : public PlotWindows {
 public:
  struct Write {
    std::int32_t col;
    std::int32_t row;
    std::uint32_t colour;
  };

  std::map<EntryBox, std::string> texts = DefaultTextsByBox();
  bool countsChanges = false;
  std::map<EntryBox, std::uint64_t> changeCounts;
  mutable std::vector<EntryBox> reads;
  mutable std::vector<EntryBox> countReads;
  std::vector<Write> writes;
  std::vector<std::string> shown;
  int hidden = 0;

  void Change(EntryBox box, const std::string& text) {
    texts[box] = text;
    ++changeCounts[box];
  }

  std::string EntryText(EntryBox box) const override {
    reads.push_back(box);
    return texts.at(box);
  }
  std::optional<std::uint64_t> EntryChangeCount(EntryBox box) const override {
    if (!countsChanges) return std::nullopt;
    countReads.push_back(box);
    const auto count = changeCounts.find(box);
    return count == changeCounts.end() ? 0 : count->second;
  }
  void SetPixel(std::int32_t col, std::int32_t row, std::uint32_t colour) override {
    writes.push_back({col, row, colour});
  }
  void ShowErrMsg(const std::string& message) override { shown.push_back(message); }
  void HideErrMsg() override { ++hidden; }
};

}  // namespace qg58
