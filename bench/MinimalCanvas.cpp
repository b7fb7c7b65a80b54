// The baseline of the page's load: a minimal WebAssembly program that puts one white picture of
// the program's picture's size on a canvas of its own and marks that moment as the program's
// page marks its picture's, "qg58-picture-shown" in the page's performance timeline.
#include <emscripten.h>

#include <array>
#include <cstdint>

namespace {

constexpr int Width = 300;
constexpr int Height = 200;

std::array<std::uint8_t, 4 * Width * Height> picture;

}  // namespace

// clang-format off
EM_JS(void, ShowPicture, (const std::uint8_t* pixels, int width, int height), {
  const canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  document.body.appendChild(canvas);
  const data = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, 4 * width * height).slice(),
                             width, height);
  canvas.getContext('2d').putImageData(data, 0, 0);
  performance.mark('qg58-picture-shown');
});
// clang-format on

int main() {
  picture.fill(0xff);
  ShowPicture(picture.data(), Width, Height);
  return 0;
}
