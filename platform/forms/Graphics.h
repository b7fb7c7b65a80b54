#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace qg58 {

// A colour as $00BBGGRR: red in the low byte, blue in the third, the top byte zero.
using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x00000000;
inline constexpr TColor clBlue = 0x00FF0000;
inline constexpr TColor clWhite = 0x00FFFFFF;

class TBitmap;

// Draws on a bitmap: single pixels, each change reported to the bitmap's owner.
class TCanvas {
 public:
  explicit TCanvas(TBitmap& bitmap) : bitmap_(bitmap) {}
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  // A pixel outside the bitmap is left alone (no error, no report); reading one gives clBlack.
  void SetPixel(int X, int Y, TColor colour);
  TColor Pixel(int X, int Y) const;

 private:
  TBitmap& bitmap_;
};

// A picture of a fixed size, white when made. Its pixels are held here, one TColor a pixel, and
// the window system only paints them.
class TBitmap {
 public:
  // Raises EOutOfResources when the picture cannot be made (no memory, or a size below 1 x 1).
  TBitmap(int width, int height);
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  TCanvas& Canvas() { return canvas_; }
  const TCanvas& Canvas() const { return canvas_; }
  // The pixels row by row from the top, each row from the left.
  const TColor* Pixels() const { return pixels_.data(); }

  // Called after every change of a pixel.
  std::function<void()> OnChange;

 private:
  friend class TCanvas;

  bool Contains(int X, int Y) const { return X >= 0 && X < width_ && Y >= 0 && Y < height_; }

  int width_;
  int height_;
  std::vector<TColor> pixels_;
  TCanvas canvas_;
};

// The bitmap shown larger or smaller by whole pixels (WholePixels.h), width × height device pixels
// row by row from the top: each the colour of the bitmap's pixel under its centre, as a window
// system whose pixels are not the layout's paints the picture.
std::vector<TColor> DevicePixels(const TBitmap& bitmap, int width, int height);

}  // namespace qg58
