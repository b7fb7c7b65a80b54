// The windows as Win32 windows: the main window's rectangles at 96 DPI, the font of every control
// and the program's icon.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "tests/forms/win32/Win32Helpers.h"
#include "tests/windows/WindowsFixture.h"

namespace qg58::testing {
namespace {

TEST(TheMainWindow, HasItsOuterRectangleAndTheClientAreaItsFrameLeaves) {
  WindowsFixture windows;
  windows.ShowMain();
  HWND window = win32::WindowOf(windows.main());
  // The expected numbers are pixels at 96 DPI; at another scaling they would not hold, so the test
  // stops here.
  ASSERT_EQ(win32::DpiOf(window), 96u) << "the layout's own resolution";
  RECT outer{};
  GetWindowRect(window, &outer);
  EXPECT_EQ(outer.left, 251);
  EXPECT_EQ(outer.top, 131);
  EXPECT_EQ(outer.right - outer.left, 478);
  EXPECT_EQ(outer.bottom - outer.top, 312);
  RECT client{};
  GetClientRect(window, &client);
  // AdjustWindowRectEx turns a client rectangle into the outer one for the same styles, so growing
  // the actual client area by the frame must give back 478 by 312. FALSE means the window has no
  // menu bar to add.
  RECT framed = client;
  AdjustWindowRectEx(&framed, static_cast<DWORD>(Style(window)), FALSE,
                     static_cast<DWORD>(ExtendedStyle(window)));
  EXPECT_EQ(framed.right - framed.left, 478);
  EXPECT_EQ(framed.bottom - framed.top, 312);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  // The client rectangle starts at 0, 0, so framed.left and framed.top are minus the frame's
  // thickness. With a left frame of 3, framed.left is -3 and the client area starts at 251 + 3 =
  // 254.
  EXPECT_EQ(origin.x, outer.left - framed.left);
  EXPECT_EQ(origin.y, outer.top - framed.top);
}

TEST(EveryControlWithText, DrawsInMsSansSerifElevenPixelsHigh) {
  WindowsFixture windows;
  for (const TForm* form :
       {static_cast<TForm*>(&windows.main()), static_cast<TForm*>(&windows.error())}) {
    for (const auto& control : form->Controls()) {
      if (control.get() == windows.main().Image1) continue;
      const HFONT shown = FontOf(win32::WindowOf(*control));
      const LOGFONTW font = Described(shown);
      EXPECT_EQ(std::wstring(font.lfFaceName), L"MS Sans Serif") << control->Name();
      // A negative lfHeight gives the height of the characters; a positive one would be the cell
      // height, which includes the internal leading.
      EXPECT_EQ(font.lfHeight, -11) << control->Name();
      EXPECT_EQ(FaceOf(shown), L"MS Sans Serif") << control->Name();
    }
  }
}

TEST(TheActiveErrorWindow, HasTheFocusItselfForNoneOfItsControlsTakesIt) {
  WindowsFixture windows;
  windows.ShowMain();
  windows.ShowError();
  ASSERT_TRUE(driver::WaitActive(windows.error()));
  EXPECT_EQ(GetFocus(), win32::WindowOf(windows.error()));
  ASSERT_TRUE(driver::Activate(windows.main()));
  EXPECT_EQ(GetFocus(), win32::WindowOf(*windows.main().buDoIt));
  // Coming back from the main window, where a button had the focus, the error window must take it
  // itself again.
  ASSERT_TRUE(driver::Activate(windows.error()));
  EXPECT_EQ(GetFocus(), win32::WindowOf(windows.error()));
}

// An entry of an icon group resource, as the resource compiler lays it out.
#pragma pack(push, 2)
struct IconGroupEntry {
  BYTE width;
  BYTE height;
  BYTE colours;
  BYTE reserved;
  WORD planes;
  WORD bitsPerPixel;
  // The entry starts 6 bytes into the resource, which puts this field at byte 14, off a four-byte
  // boundary. Packing to 2 allows that and keeps the entry at 14 bytes, without padding at the
  // end.
  DWORD bytes;
  WORD id;
};
#pragma pack(pop)

TEST(TheProgramsIcon, IsOne32By32PictureIn16ColoursThatEveryWindowCarries) {
  // Type 14 is RT_GROUP_ICON; the null module is the running test program, which must therefore
  // carry the icon itself.
  HRSRC icon = FindResourceW(nullptr, L"MAINICON", MAKEINTRESOURCEW(14));
  ASSERT_TRUE(icon) << "no icon group MAINICON";
  const auto* group = static_cast<const WORD*>(LockResource(LoadResource(nullptr, icon)));
  ASSERT_TRUE(group);
  // The group starts with three WORDs, the last being the number of images; the entries follow at
  // group + 3.
  ASSERT_EQ(group[2], 1) << "images in the group";
  const auto& entry = *reinterpret_cast<const IconGroupEntry*>(group + 3);
  EXPECT_EQ(entry.width, 32);
  EXPECT_EQ(entry.height, 32);

  // Loaded without LR_SHARED, so the handle belongs to this test and is destroyed below.
  auto* image =
      static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON, 32, 32, 0));
  ASSERT_TRUE(image);
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(image, &info));
  BITMAPINFO format{};
  format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  format.bmiHeader.biWidth = 32;
  // A negative height asks for the rows from the top down. Both bitmaps are read in this one
  // format, so an index means the same pixel in colour and mask.
  format.bmiHeader.biHeight = -32;
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 32;
  format.bmiHeader.biCompression = BI_RGB;
  std::vector<std::uint32_t> colour(32 * 32), mask(32 * 32);
  HDC dc = GetDC(nullptr);
  EXPECT_EQ(GetDIBits(dc, info.hbmColor, 0, 32, colour.data(), &format, DIB_RGB_COLORS), 32);
  EXPECT_EQ(GetDIBits(dc, info.hbmMask, 0, 32, mask.data(), &format, DIB_RGB_COLORS), 32);
  ReleaseDC(nullptr, dc);
  // The top byte of a 32-bit BI_RGB pixel holds no colour, so it is masked off before comparing or
  // counting.
  std::set<std::uint32_t> shown;
  for (std::size_t i = 0; i < colour.size(); ++i) {
    // The mask is black where the picture shows.
    if ((mask[i] & 0xFFFFFF) == 0) shown.insert(colour[i] & 0xFFFFFF);
  }
  EXPECT_GT(shown.size(), 1u);
  EXPECT_LE(shown.size(), 16u) << int(entry.bitsPerPixel) << " bits a pixel in the resource";
  // GetIconInfo makes new bitmaps that its caller must delete; destroying the icon does not free
  // them.
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  DestroyIcon(image);

  WindowsFixture windows;
  for (const TForm* form :
       {static_cast<TForm*>(&windows.main()), static_cast<TForm*>(&windows.error())}) {
    HWND window = win32::WindowOf(*form);
    // WM_GETICON gives 0 when no icon was set on the window itself; the icon of its window class
    // then counts.
    const auto carried = SendMessageW(window, WM_GETICON, ICON_BIG, 0)
                             ? SendMessageW(window, WM_GETICON, ICON_BIG, 0)
                             : static_cast<LRESULT>(GetClassLongPtrW(window, GCLP_HICON));
    EXPECT_NE(carried, 0) << form->Caption();
  }
}

}  // namespace
}  // namespace qg58::testing
