#pragma once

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

}  // namespace qg58
