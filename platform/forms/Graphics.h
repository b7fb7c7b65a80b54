#pragma once

#include <cstdint>
#include <functional>

#include <QImage>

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

// A picture of a fixed size in the display's colour format (32-bit RGB), white when made.
class TBitmap {
 public:
  // Raises EOutOfResources when the picture cannot be made.
  TBitmap(int width, int height);
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  int Width() const { return image_.width(); }
  int Height() const { return image_.height(); }
  TCanvas& Canvas() { return canvas_; }
  const TCanvas& Canvas() const { return canvas_; }
  const QImage& Image() const { return image_; }

  // Called after every change of a pixel.
  std::function<void()> OnChange;

 private:
  friend class TCanvas;

  QImage image_;
  TCanvas canvas_;
};

}  // namespace qg58
