#pragma once

// The rule every icon of the program is scaled by, the PNGs of the icon theme and the images of
// the Windows icon alike: each pixel of the result takes the colour of the one source pixel under
// its centre, never a blend. Plain standard C++, since the Windows build's icon converter runs on
// the building machine without Qt.
namespace qg58 {

// The index of the source pixel under the centre of target pixel i, the target being targetLength
// pixels long and the source sourceLength: floor((i + 1/2) · sourceLength / targetLength).
constexpr int SourceIndex(int i, int targetLength, int sourceLength) {
  return static_cast<int>((2LL * i + 1) * sourceLength / (2LL * targetLength));
}

}  // namespace qg58
