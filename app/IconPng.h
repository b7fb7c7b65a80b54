#pragma once

#include <QImage>

namespace qg58 {

// The picture scaled to size × size without smoothing: every pixel of the result is a copy of the
// picture's pixel under its centre, so the icon's pixels stay sharp at every size of the desktop's
// icon theme. At a whole multiple of the picture's size each pixel becomes a square block.
QImage ScaleByWholePixels(const QImage& picture, int size);

}  // namespace qg58
