#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "plotting/PlotWindows.h"

namespace qg58 {

// Windows made of data alone, for running the plotting core without a window system: entry boxes
// that hold texts (the main window's first texts unless given others) and count their changes, as
// the real boxes do, a drawing surface that lists every pixel write, and an error window that
// keeps what it is told.
struct RecordingWindows : PlotWindows {
  struct PixelWrite {
    std::int32_t col;
    std::int32_t row;
    std::uint32_t colour;
  };

  explicit RecordingWindows(std::map<EntryBox, std::string> texts = DefaultTexts())
      : texts_(std::move(texts)) {}

  // Every read of a text and of a change count, in order.
  mutable std::vector<EntryBox> reads;
  mutable std::vector<EntryBox> countReads;
  std::vector<PixelWrite> writes;
  // Every message shown, every hide, and the message while the error window shows.
  std::vector<std::string> shown;
  int hidden = 0;
  std::optional<std::string> errMsg;

  static std::map<EntryBox, std::string> DefaultTexts() {
    std::map<EntryBox, std::string> defaults;
    for (const EntryBoxInfo& entry : EntryBoxes) defaults[entry.box] = entry.defaultText;
    return defaults;
  }

  // The user changes the box's text.
  void Change(EntryBox box, const std::string& text) {
    texts_[box] = text;
    ++changeCounts_[box];
  }
  const std::map<EntryBox, std::string>& Texts() const { return texts_; }

  // The writes that land inside the drawing surface, as (col, row) in their order.
  std::vector<std::pair<int, int>> PixelsInside() const {
    std::vector<std::pair<int, int>> inside;
    for (const PixelWrite& write : writes) {
      if (write.col >= 0 && write.col < SurfaceWidth && write.row >= 0 && write.row < SurfaceHeight)
        inside.emplace_back(write.col, write.row);
    }
    return inside;
  }

  std::string EntryText(EntryBox box) const override {
    reads.push_back(box);
    return texts_.at(box);
  }
  std::uint64_t EntryChangeCount(EntryBox box) const override {
    countReads.push_back(box);
    const auto count = changeCounts_.find(box);
    return count == changeCounts_.end() ? 0 : count->second;
  }
  void SetPixel(std::int32_t col, std::int32_t row, std::uint32_t colour) override {
    writes.push_back({col, row, colour});
  }
  void ShowErrMsg(const std::string& message) override {
    shown.push_back(message);
    errMsg = message;
  }
  void HideErrMsg() override {
    ++hidden;
    errMsg.reset();
  }

 private:
  std::map<EntryBox, std::string> texts_;
  std::map<EntryBox, std::uint64_t> changeCounts_;
};

}  // namespace qg58
