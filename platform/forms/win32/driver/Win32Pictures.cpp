// The Win32 driver's pictures: what the screen shows of a control, read through GDI.
#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "platform/forms/win32/driver/Win32Driver.h"
#include "tests/driver/Driver.h"

namespace qg58::driver {

using namespace detail;

// Copies the window's whole rectangle, borders included, into pixels stored row by row from the
// top. Pending painting is forced and the message queue drained before measuring, so the copy
// shows the control's present state. An empty rectangle gives an empty Picture.
Picture Shown(const TControl& control) {
  HWND window = Handle(control);
  UpdateWindow(GetAncestor(window, GA_ROOT));
  Drain();
  const RECT outer = OuterOf(window);
  Picture picture;
  picture.width = outer.right - outer.left;
  picture.height = outer.bottom - outer.top;
  if (picture.width <= 0 || picture.height <= 0) return Picture{};

  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = picture.width;
  // A negative height makes the DIB top-down, so pixel i is column i % width of row i / width.
  info.bmiHeader.biHeight = -picture.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC screen = GetWindowDC(window);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP dib = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ previous = SelectObject(memory, dib);
  BitBlt(memory, 0, 0, picture.width, picture.height, screen, 0, 0, SRCCOPY);
  // GDI may batch its calls; the flush completes the BitBlt before the bits are read directly.
  GdiFlush();
  const auto* pixels = static_cast<const std::uint32_t*>(bits);
  picture.pixels.reserve(static_cast<std::size_t>(picture.width * picture.height));
  for (int i = 0; i < picture.width * picture.height; ++i) {
    // The DIB holds 0x00RRGGBB; a TColor is 0x00BBGGRR.
    const std::uint32_t rgb = pixels[i];
    // For example, 0x00336699 gives 0x33, 0x6600 and 0x990000, together 0x00996633.
    picture.pixels.push_back((rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16);
  }
  // A bitmap still selected into a DC cannot be deleted.
  SelectObject(memory, previous);
  DeleteObject(dib);
  DeleteDC(memory);
  ReleaseDC(window, screen);
  return picture;
}

}  // namespace qg58::driver
