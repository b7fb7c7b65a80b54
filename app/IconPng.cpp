#include "app/IconPng.h"

namespace qg58 {

namespace {

// The index of the source pixel under the centre of target pixel i, the target being targetLength
// pixels long and the source sourceLength: floor((i + 1/2) · sourceLength / targetLength).
int SourceIndex(int i, int targetLength, int sourceLength) {
  return static_cast<int>((2LL * i + 1) * sourceLength / (2LL * targetLength));
}

}  // namespace

QImage ScaleByWholePixels(const QImage& picture, int size) {
  const QImage source = picture.convertToFormat(QImage::Format_ARGB32);
  QImage scaled(size, size, QImage::Format_ARGB32);
  for (int row = 0; row < size; ++row) {
    const int sourceRow = SourceIndex(row, size, source.height());
    for (int col = 0; col < size; ++col) {
      scaled.setPixel(col, row, source.pixel(SourceIndex(col, size, source.width()), sourceRow));
    }
  }
  return scaled;
}

}  // namespace qg58
