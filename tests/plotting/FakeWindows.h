#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "plotting/PlotWindows.h"

namespace qg58 {

// Entry boxes with texts the test sets, a drawing surface that records every pixel write, and an
// error window that records what it is told.
class FakeWindows : public PlotWindows {
 public:
  struct Write {
    std::int32_t col;
    std::int32_t row;
    std::uint32_t colour;
  };

  // The texts the main window starts with.
  std::map<EntryBox, std::string> texts{
      {EntryBox::eYHi, "10"}, {EntryBox::eYLo, "0"}, {EntryBox::eXlo, "0"}, {EntryBox::eXHi, "10"},
      {EntryBox::eA, "8"},    {EntryBox::eB, "2"},   {EntryBox::eC, "1"},
  };
  mutable std::vector<EntryBox> reads;
  std::vector<Write> writes;
  std::vector<std::string> shown;
  int hidden = 0;

  std::string EntryText(EntryBox box) const override {
    reads.push_back(box);
    return texts.at(box);
  }
  void SetPixel(std::int32_t col, std::int32_t row, std::uint32_t colour) override {
    writes.push_back({col, row, colour});
  }
  void ShowErrMsg(const std::string& message) override { shown.push_back(message); }
  void HideErrMsg() override { ++hidden; }
};

}  // namespace qg58
