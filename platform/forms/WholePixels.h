#pragma once

#include <cstddef>
#include <vector>

namespace qg58 {

// Scaling a picture by whole pixels, the rule of the picture control at every resolution and of
// every icon of the program, the PNGs of the icon theme and the images of the Windows icon alike:
// each target pixel takes the colour of the one source pixel under its centre, never a blend.
// Plain standard C++, since the Windows build's icon converter runs on the building machine.
// Enlarged by a whole factor, every source pixel becomes a block of that many target pixels;
// enlarged by another factor, each is one or the next whole number wide, and none is left out.
//
// The index of the source pixel under the centre of target pixel i, the target being targetLength
// pixels long and the source sourceLength: floor((i + 1/2) · sourceLength / targetLength).
constexpr int SourceIndex(int i, int targetLength, int sourceLength) {
  return static_cast<int>((2LL * i + 1) * sourceLength / (2LL * targetLength));
}

// The source index of every target pixel in turn, from the first: which source column (or row)
// each target column shows, worked out once for a picture rather than again on every row.
inline std::vector<int> SourceIndices(int targetLength, int sourceLength) {
  std::vector<int> indices;
  if (targetLength > 0) indices.reserve(static_cast<std::size_t>(targetLength));
  for (int i = 0; i < targetLength; ++i)
    indices.push_back(SourceIndex(i, targetLength, sourceLength));
  return indices;
}

}  // namespace qg58
