// The windows as Win32 windows: the main window's rectangles at 96 DPI, the font of every control
// and the program's icon.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "app/forms/MAINICON.xpm"
#include "platform/forms/WholePixels.h"
#include "platform/forms/win32/tests/Win32Helpers.h"
#include "tests/app/WindowsFixture.h"

namespace qg58::testing {
namespace {

// Holds the forms a WindowsFixture creates against what Win32 itself reports for their windows,
// each test with a fixture of its own. The icon test has one reference: MainIconPixels decodes the
// XPM into opaque 32 x 32 pixels, and ShowsMainIcon compares an HICON with them, mapping each row
// and column through SourceIndex. The same comparison runs first on images loaded from the
// program's resource, then on the icons of the window classes, so a failure shows which of the two
// differs.
TEST(TheMainWindow, HasItsOuterRectangleAndTheClientAreaItsFrameLeaves) {
  WindowsFixture windows;
  windows.ShowMain();
  HWND window = win32::WindowOf(windows.main());
  ASSERT_EQ(win32::DpiOf(window), 96u) << "the layout's own resolution";
  RECT outer{};
  GetWindowRect(window, &outer);
  EXPECT_EQ(outer.left, 251);
  EXPECT_EQ(outer.top, 131);
  EXPECT_EQ(outer.right - outer.left, 478);
  EXPECT_EQ(outer.bottom - outer.top, 312);
  RECT client{};
  GetClientRect(window, &client);
  // The client rectangle starts at 0,0 and AdjustWindowRectEx grows it outwards, so framed.left
  // and framed.top become negative by the frame's thickness there. FALSE means no menu bar is
  // counted.
  RECT framed = client;
  AdjustWindowRectEx(&framed, static_cast<DWORD>(Style(window)), FALSE,
                     static_cast<DWORD>(ExtendedStyle(window)));
  EXPECT_EQ(framed.right - framed.left, 478);
  EXPECT_EQ(framed.bottom - framed.top, 312);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  // Subtracting the negative edge moves inwards: were framed.left -4, the client area would begin
  // at 251 + 4 = 255.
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
      // A negative lfHeight asks for a character height; a positive one would mean the cell
      // height, which includes internal leading.
      EXPECT_EQ(font.lfHeight, -11) << control->Name();
      // The LOGFONT only repeats the request; this asks which face GDI selected, so a substituted
      // font fails here though the name above matches.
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
  // Going away and back checks that reactivation also leaves the focus on the error window, not
  // only its first showing.
  ASSERT_TRUE(driver::Activate(windows.main()));
  EXPECT_EQ(GetFocus(), win32::WindowOf(*windows.main().buDoIt));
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
  DWORD bytes;
  // Ends the entry at byte 14. Without the 2-byte packing the struct would be padded to 16, and
  // entries[1] would be read two bytes too late.
  WORD id;
};
#pragma pack(pop)

constexpr int MainIconSize = 32;

// MAINICON as the program's source has it: 0xAARRGGBB, row by row from the top.
std::vector<std::uint32_t> MainIconPixels() {
  int width = 0;
  int height = 0;
  int colours = 0;
  int charsPerPixel = 0;
  std::sscanf(MAINICON[0], "%d %d %d %d", &width, &height, &colours, &charsPerPixel);
  // EXPECT rather than ASSERT, because a fatal assertion returns no value and this function must
  // return one. One character per pixel matters since the palette is keyed by a single char.
  EXPECT_TRUE(width == MainIconSize && height == MainIconSize && charsPerPixel == 1) << MAINICON[0];
  std::map<char, std::uint32_t> palette;
  for (int i = 1; i <= colours; ++i) {
    unsigned rgb = 0;
    // Parsing starts after the key character, which may itself be a blank. A line "a c #0000FF"
    // gives key 'a' and 0xFF0000FF; a colour of None does not match and fails the expectation.
    EXPECT_EQ(std::sscanf(MAINICON[i] + 1, " c #%x", &rgb), 1) << MAINICON[i];
    palette[MAINICON[i][0]] = 0xFF000000 | rgb;
  }
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < MainIconSize; ++y) {
    // Pixel rows follow the header and the colour lines: with 3 colours, row 0 is MAINICON[4]. A
    // character absent from the palette makes at() throw.
    for (int x = 0; x < MainIconSize; ++x)
      pixels.push_back(palette.at(MAINICON[1 + colours + y][x]));
  }
  return pixels;
}

// Whether the icon is size × size and opaque, each pixel the one of MAINICON under its centre.
::testing::AssertionResult ShowsMainIcon(HICON icon, int size,
                                         const std::vector<std::uint32_t>& mainIcon) {
  ICONINFO info{};
  if (!icon || !GetIconInfo(icon, &info)) return ::testing::AssertionFailure() << "no icon";
  BITMAP colourBitmap{};
  GetObjectW(info.hbmColor, sizeof colourBitmap, &colourBitmap);
  BITMAPINFO format{};
  format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  format.bmiHeader.biWidth = size;
  // A negative height asks for rows from the top down, which y * size + x below relies on.
  format.bmiHeader.biHeight = -size;
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 32;
  format.bmiHeader.biCompression = BI_RGB;
  std::vector<std::uint32_t> colour(std::size_t(size * size)), mask(std::size_t(size * size));
  HDC dc = GetDC(nullptr);
  const int colourRows =
      GetDIBits(dc, info.hbmColor, 0, UINT(size), colour.data(), &format, DIB_RGB_COLORS);
  const int maskRows =
      GetDIBits(dc, info.hbmMask, 0, UINT(size), mask.data(), &format, DIB_RGB_COLORS);
  ReleaseDC(nullptr, dc);
  // GetIconInfo hands out copies of both bitmaps that the caller must delete; doing so before the
  // checks covers every later return.
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  // The row counts say nothing of the width, so the bitmap's own dimensions are compared too.
  if (colourBitmap.bmWidth != size || colourBitmap.bmHeight != size || colourRows != size ||
      maskRows != size) {
    return ::testing::AssertionFailure()
           << "the icon is " << colourBitmap.bmWidth << " x " << colourBitmap.bmHeight;
  }
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const std::size_t at = std::size_t(y * size + x);
      // The reference is one flat array, so source row 2, column 5 is element 2 * 32 + 5 = 69.
      const std::uint32_t expected = mainIcon[std::size_t(
          SourceIndex(y, size, MainIconSize) * MainIconSize + SourceIndex(x, size, MainIconSize))];
      // The colour comparison includes the alpha byte. A zero mask pixel means the icon covers the
      // screen there; its top byte is no part of the colour and is left out.
      if (colour[at] != expected || (mask[at] & 0xFFFFFF) != 0) {
        std::ostringstream wrong;
        wrong << "pixel (" << x << "," << y << ") is #" << std::hex << colour[at] << " masked #"
              << mask[at] << ", not #" << expected;
        return ::testing::AssertionFailure() << wrong.str();
      }
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(TheProgramsIcon, HoldsMainiconAtEverySizeWindowsShowsAndEveryWindowCarriesIt) {
  // Type 14 is RT_GROUP_ICON, the directory listing the images rather than an image.
  HRSRC icon = FindResourceW(nullptr, L"MAINICON", MAKEINTRESOURCEW(14));
  ASSERT_TRUE(icon) << "no icon group MAINICON";
  const auto* group = static_cast<const WORD*>(LockResource(LoadResource(nullptr, icon)));
  ASSERT_TRUE(group);
  // The directory opens with three WORDs, the third being the image count; the entries follow at
  // group + 3. A wrong count must stop the test, as the loop reads five entries.
  ASSERT_EQ(group[2], 5) << "images in the group";
  const auto* entries = reinterpret_cast<const IconGroupEntry*>(group + 3);
  std::set<int> sizes;
  for (int i = 0; i < 5; ++i) {
    // A size of 256 is written as 0.
    sizes.insert(entries[i].width == 0 ? 256 : entries[i].width);
    EXPECT_EQ(entries[i].height, entries[i].width) << "entry " << i;
    EXPECT_EQ(entries[i].bitsPerPixel, 32) << "entry " << i;
  }
  // Five entries yielding five distinct sizes also rules out duplicates.
  EXPECT_EQ(sizes, (std::set<int>{16, 24, 32, 48, 256}));

  const std::vector<std::uint32_t> mainIcon = MainIconPixels();
  for (const int size : {16, 24, 32, 48, 256}) {
    auto* image = static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON, size, size, 0));
    EXPECT_TRUE(ShowsMainIcon(image, size, mainIcon)) << "at " << size << " x " << size;
    // Loaded without LR_SHARED, so each image is the test's to destroy; the class icons below
    // belong to their classes and are left alone.
    DestroyIcon(image);
  }

  // Each window's class has the icon at the sizes the system asks for, not one scaled to them.
  WindowsFixture windows;
  for (const TForm* form :
       {static_cast<TForm*>(&windows.main()), static_cast<TForm*>(&windows.error())}) {
    HWND window = win32::WindowOf(*form);
    // An icon set on the window itself comes first; the class icon counts only where WM_GETICON
    // answers 0.
    const auto carried = SendMessageW(window, WM_GETICON, ICON_BIG, 0)
                             ? SendMessageW(window, WM_GETICON, ICON_BIG, 0)
                             : static_cast<LRESULT>(GetClassLongPtrW(window, GCLP_HICON));
    EXPECT_NE(carried, 0) << form->Caption();
    EXPECT_TRUE(ShowsMainIcon(reinterpret_cast<HICON>(GetClassLongPtrW(window, GCLP_HICON)),
                              GetSystemMetrics(SM_CXICON), mainIcon))
        << form->Caption() << ", the big icon";
    EXPECT_TRUE(ShowsMainIcon(reinterpret_cast<HICON>(GetClassLongPtrW(window, GCLP_HICONSM)),
                              GetSystemMetrics(SM_CXSMICON), mainIcon))
        << form->Caption() << ", the small icon";
  }
}

}  // namespace
}  // namespace qg58::testing
