#include "plotting/CurvePlot.h"

#include <array>
#include <cmath>
#include <limits>

#include "platform/arith/Exceptions.h"
#include "platform/arith/TextToFloat.h"
#include "platform/arith/X87State.h"

namespace qg58 {

namespace {

static_assert(XStepFraction == 0.0125L, "XStepFraction must be the extended value nearest 0.0125");

// The rounded axis bounds hold this for an entry that is not a number.
constexpr std::int32_t BadBound = 999999;
static_assert(BadBound == BadNumber);

// Pure blue as $00BBGGRR.
constexpr std::uint32_t CurveColour = 0x00FF0000;

constexpr std::array<std::string_view, 7> ErrMessages{
    "Problem is in the low value for the X axis",
    "Problem is in the high value for the X axis",
    "Problem is in the low value for the Y axis",
    "Problem is in the high value for the Y axis",
    "Problem is in the value for the first constant",
    "Problem is in the value for the second constant",
    "Problem is in the value for the third constant",
};

// x + XStep stored as a single. Where a rising run's sum rounds back to x (the singles near x lie
// twice X step apart or more), the next single above x instead, so that x still passes X end. A
// falling run (X high below X low) ends after its first point whatever the sum.
float NextX(float x, float XStep) {
  const float next = StoreSingle(Extended{x} + XStep);
  if (next != x || XStep < 0) return next;
  return std::nextafterf(x, std::numeric_limits<float>::infinity());
}

}  // namespace

float StrToNum(std::string text) {
  Extended value;
  if (!TryTextToFloat(text, value)) return BadNumber;
  return StoreSingle(value);
}

std::string_view ErrMessage(int ErrCode) {
  return ErrMessages.at(static_cast<std::size_t>(ErrCode - 1));
}

// A text converts to the same value under the same separator, so while neither has changed the
// last conversion stands in for a new one. A text that raises is not kept and raises again.
float CurvePlot::EntryValue(EntryBox box) const {
  const std::uint64_t changeCount = windows_.EntryChangeCount(box);
  ConvertedEntry& last = converted_[IndexOf(box)];
  const char32_t separator = DecimalSeparator();
  if (last.converted && last.changeCount == changeCount && last.separator == separator)
    return last.value;
  const float value = StrToNum(windows_.EntryText(box));
  last = {.converted = true, .changeCount = changeCount, .separator = separator, .value = value};
  return value;
}

// pixels / Round(value of high - value of low) as a 6-byte real. A rounded length of 0 raises
// EZeroDivide before anything is stored.
Real48 CurvePlot::ScaleOf(std::int32_t pixels, EntryBox high, EntryBox low) const {
  const float highValue = EntryValue(high);
  const float lowValue = EntryValue(low);
  const std::int32_t length = Round(Extended{highValue} - lowValue);
  if (length == 0) throw EZeroDivide();
  return ToReal48(static_cast<Extended>(pixels) / length);
}

void CurvePlot::SetUpRanges() {
  XLo = Round(EntryValue(EntryBox::eXlo));
  XHi = Round(EntryValue(EntryBox::eXHi));
  XScale = ScaleOf(SurfaceWidth, EntryBox::eXHi, EntryBox::eXlo);
  YLo = Round(EntryValue(EntryBox::eYLo));
  YHi = Round(EntryValue(EntryBox::eYHi));
  YScale = ScaleOf(SurfaceHeight, EntryBox::eYHi, EntryBox::eYLo);
}

std::int32_t CurvePlot::XToCol(const Real48& x) const {
  const float lo = EntryValue(EntryBox::eXlo);
  const Extended t = FromReal48(x) - lo;
  const Extended p = FromReal48(XScale) * t;
  return Trunc(p);
}

std::int32_t CurvePlot::YToRow(const Real48& y) const {
  const float lo = EntryValue(EntryBox::eYLo);
  const Extended t = FromReal48(y) - lo;
  const Extended p = FromReal48(YScale) * t;
  const std::int32_t r = Round(p);
  // r can be as low as -2147483648, so the flip needs more than 32 bits.
  std::int64_t row = std::int64_t{SurfaceHeight} - r;
  if (row > SurfaceHeight) row = SurfaceHeight;
  if (row < 0) row = 0;
  return static_cast<std::int32_t>(row);
}

void CurvePlot::DoIt() {
  const X87StartUpState x87;
  int ErrCode = 0;
  SetUpRanges();

  float x = EntryValue(EntryBox::eXlo);
  const float XEnd = EntryValue(EntryBox::eXHi);
  const float XStep = StoreSingle((Extended{XEnd} - x) * XStepFraction);
  const float A = EntryValue(EntryBox::eA);
  const float B = EntryValue(EntryBox::eB);
  const float C = EntryValue(EntryBox::eC);

  if (XLo == BadBound) ErrCode = 1;
  if (XHi == BadBound) ErrCode = 2;
  if (YLo == BadBound) ErrCode = 3;
  if (YHi == BadBound) ErrCode = 4;
  if (A == BadNumber) ErrCode = 5;
  if (B == BadNumber) ErrCode = 6;
  if (C == BadNumber) ErrCode = 7;

  if (ErrCode != 0) {
    windows_.ShowErrMsg(std::string(ErrMessage(ErrCode)));
    return;
  }

  for (;;) {
    const Extended offset = Extended{x} - B;
    const float u = StoreSingle(offset * offset * -1.0L);
    const float e = StoreSingle(Exp(Extended{u}));
    const float y = StoreSingle(Extended{A} * e + C);
    const std::int32_t row = YToRow(ToReal48(y));
    const std::int32_t col = XToCol(ToReal48(x));
    windows_.SetPixel(col, row, CurveColour);
    x = NextX(x, XStep);
    if (x > XEnd) break;
  }
}

void CurvePlot::ClearMsg() {
  windows_.HideErrMsg();
}

}  // namespace qg58
