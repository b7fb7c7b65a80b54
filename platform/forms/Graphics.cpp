/*
 * Holds a bitmap's pixels in one array, row after row, and reads, writes and resamples them. A
 * canvas writes straight into the bitmap it refers to and then calls that bitmap's OnChange, even
 * where the colour stays the same. DevicePixels only reads, picking source pixels by the indices
 * of WholePixels.h.
 */
#include "platform/forms/Graphics.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <stdexcept>

#include "platform/forms/Exceptions.h"
#include "platform/forms/WholePixels.h"

namespace qg58 {

namespace {

std::vector<TColor> WhitePixels(int width, int height) {
  if (width < 1 || height < 1) throw EOutOfResources();
  // Counted in 64 bits: a 32-bit size would wrap round to a small bitmap.
  const std::uint64_t pixels =
      static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
  // Checked before the cast to size_t, which could otherwise cut the count short where size_t has
  // 32 bits.
  if (pixels > std::vector<TColor>().max_size()) throw EOutOfResources();
  try {
    return std::vector<TColor>(static_cast<std::size_t>(pixels), clWhite);
  } catch (const std::bad_alloc&) {
    throw EOutOfResources();
  } catch (const std::length_error&) {
    throw EOutOfResources();
  }
}

}  // namespace

void TCanvas::SetPixel(int X, int Y, TColor colour) {
  if (!bitmap_.Contains(X, Y)) return;
  // The mask keeps the top byte zero, as TColor requires, whatever the caller passes.
  bitmap_.pixels_[static_cast<std::size_t>(Y) * static_cast<std::size_t>(bitmap_.width_) +
                  static_cast<std::size_t>(X)] = colour & 0x00FFFFFF;
  if (bitmap_.OnChange) bitmap_.OnChange();
}

TColor TCanvas::Pixel(int X, int Y) const {
  if (!bitmap_.Contains(X, Y)) return clBlack;
  return bitmap_.pixels_[static_cast<std::size_t>(Y) * static_cast<std::size_t>(bitmap_.width_) +
                         static_cast<std::size_t>(X)];
}

TBitmap::TBitmap(int width, int height)
    : width_(width), height_(height), pixels_(WhitePixels(width, height)), canvas_(*this) {}

std::vector<TColor> DevicePixels(const TBitmap& bitmap, int width, int height) {
  // Three device columns from a bitmap 2 wide show source columns 0, 1 and 1.
  const std::vector<int> columns = SourceIndices(width, bitmap.Width());
  std::vector<TColor> shown;
  // A negative height would turn into a huge size in the cast; as zero it gives an empty result,
  // as the row loop does.
  shown.reserve(columns.size() * static_cast<std::size_t>(std::max(0, height)));
  for (const int row : SourceIndices(height, bitmap.Height())) {
    const TColor* line = bitmap.Pixels() + static_cast<std::ptrdiff_t>(row) * bitmap.Width();
    for (const int column : columns) shown.push_back(line[column]);
  }
  return shown;
}

}  // namespace qg58
