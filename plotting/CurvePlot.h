#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/arith/Extended.h"
#include "platform/arith/Real48.h"
#include "plotting/PlotWindows.h"

namespace qg58 {

// Text that is not a number reads as this marker, the same value as the text "999999".
inline constexpr float BadNumber = 999999.0f;

// The fraction of the X range between two points of the curve: the extended value nearest to
// 0.0125 (1.6 * 2^-7, significand 1.1001 1001 ... rounded up in its 64th bit).
inline constexpr Extended XStepFraction = 0x1.999999999999999ap-7L;

// An entry text as a single value, or BadNumber; EOverflow beyond the single range.
float StrToNum(std::string text);

// The error window's message for the faulty entry of code 1 (eXlo) to 7 (eC), in the order the
// plot command tests them.
std::string_view ErrMessage(int ErrCode);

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
  // The last conversion of a box's text, with the change count and the decimal separator it was
  // made under.
  struct ConvertedEntry {
    bool converted = false;
    std::uint64_t changeCount = 0;
    char32_t separator = 0;
    float value = 0;
  };

  // StrToNum of the box's current text.
  float EntryValue(EntryBox box) const;
  Real48 ScaleOf(std::int32_t pixels, EntryBox high, EntryBox low) const;

  PlotWindows& windows_;
  mutable std::array<ConvertedEntry, EntryBoxes.size()> converted_;
};

}  // namespace qg58
