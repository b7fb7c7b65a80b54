/*
 * Copies one source pixel into each target pixel, with rows and columns mapped separately through
 * SourceIndex.
 */
#include "app/IconPng.h"

#include "platform/forms/WholePixels.h"

namespace qg58 {

QImage ScaleByWholePixels(const QImage& picture, int size) {
  const QImage source = picture.convertToFormat(QImage::Format_ARGB32);
  QImage scaled(size, size, QImage::Format_ARGB32);
  for (int row = 0; row < size; ++row) {
    // For size 48 and a height of 32, row 47 reads source row 31.
    const int sourceRow = SourceIndex(row, size, source.height());
    for (int col = 0; col < size; ++col) {
      scaled.setPixel(col, row, source.pixel(SourceIndex(col, size, source.width()), sourceRow));
    }
  }
  return scaled;
}

}  // namespace qg58
