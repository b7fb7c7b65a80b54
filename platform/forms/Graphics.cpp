#include "platform/forms/Graphics.h"

#include "platform/forms/Exceptions.h"

namespace qg58 {

namespace {

// TColor keeps red in bits 0-7, green in 8-15 and blue in 16-23; a QRgb of the RGB32 format
// keeps blue in bits 0-7, green in 8-15, red in 16-23 and 0xFF in 24-31.
QRgb ToRgb(TColor colour) {
  return qRgb(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
              static_cast<int>((colour >> 16) & 0xFF));
}

TColor ToColor(QRgb rgb) {
  return static_cast<TColor>(qRed(rgb)) | static_cast<TColor>(qGreen(rgb)) << 8 |
         static_cast<TColor>(qBlue(rgb)) << 16;
}

}  // namespace

void TCanvas::SetPixel(int X, int Y, TColor colour) {
  QImage& image = bitmap_.image_;
  if (!image.valid(X, Y)) return;
  image.setPixel(X, Y, ToRgb(colour));
  if (bitmap_.OnChange) bitmap_.OnChange();
}

TColor TCanvas::Pixel(int X, int Y) const {
  const QImage& image = bitmap_.image_;
  return image.valid(X, Y) ? ToColor(image.pixel(X, Y)) : clBlack;
}

TBitmap::TBitmap(int width, int height)
    : image_(width, height, QImage::Format_RGB32), canvas_(*this) {
  if (image_.isNull()) throw EOutOfResources();
  image_.fill(Qt::white);
}

}  // namespace qg58
