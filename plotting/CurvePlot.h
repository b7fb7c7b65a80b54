#pragma once

#include <cstdint>
#include <string>

#include "PlotWindows.h"
#include "platform/arith/Real48.h"

namespace qg58 {

// Text that is not a number reads as this marker, the same value as the text "999999".
inline constexpr float BadNumber = 999999.0f;

// An entry text as a single value, or BadNumber; EOverflow beyond the single range.
float StrToNum(std::string text);

// The range set-up, the pixel mapping and the plot command of the main window, on the entry boxes
// and drawing surface that `windows` gives.
class CurvePlot {
 public:
  explicit CurvePlot(PlotWindows& windows) : windows_(windows) {}

  // The range set-up's results.
  Real48 XScale;
  Real48 YScale;
  std::int32_t XLo = 0;
  std::int32_t XHi = 0;
  std::int32_t YLo = 0;
  std::int32_t YHi = 0;

  void SetUpRanges();
  std::int32_t XToCol(const Real48& x) const;
  std::int32_t YToRow(const Real48& y) const;

  // What "&Do It" does.
  void DoIt();
  // What a change or click of eYHi does: hides the error window.
  void ClearMsg();

 private:
  float EntryValue(EntryBox box) const;

  PlotWindows& windows_;
};

}  // namespace qg58
