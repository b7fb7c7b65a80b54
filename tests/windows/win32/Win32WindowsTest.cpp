// The windows as Win32 windows: the main window's rectangles at 96 DPI, the font of every control
// and the program's icon.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/forms/WholePixels.h"

#include "tests/forms/win32/Win32Helpers.h"
#include "tests/windows/WindowsFixture.h"

namespace qg58::testing {
namespace {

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
  RECT framed = client;
  AdjustWindowRectEx(&framed, static_cast<DWORD>(Style(window)), FALSE,
                     static_cast<DWORD>(ExtendedStyle(window)));
  EXPECT_EQ(framed.right - framed.left, 478);
  EXPECT_EQ(framed.bottom - framed.top, 312);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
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
  ASSERT_TRUE(driver::Activate(windows.error()));
  EXPECT_EQ(GetFocus(), win32::WindowOf(windows.error()));
}

// What a window shows of its layout in device pixels: each control's rectangle in the client area
// and the height its font was asked for.
struct Layout {
  std::map<std::string, RECT> places;
  std::map<std::string, LONG> fontHeights;
};

Layout LayoutOf(const TForm& form) {
  Layout layout;
  for (const auto& control : form.Controls()) {
    HWND window = win32::WindowOf(*control);
    RECT place{};
    GetWindowRect(window, &place);
    MapWindowPoints(HWND_DESKTOP, win32::WindowOf(form), reinterpret_cast<POINT*>(&place), 2);
    layout.places[control->Name()] = place;
    layout.fontHeights[control->Name()] = Described(FontOf(window)).lfHeight;
  }
  return layout;
}

int AtDpi(int length, UINT dpi) {
  return MulDiv(length, static_cast<int>(dpi), 96);
}

// A move to a display of another resolution: the window takes the rectangle the system suggests,
// and every control its place and font at that resolution, as a start there gives them where the
// face keeps its text height (as Wine's "MS Sans Serif" does up to 144 DPI); the picture fills its
// control by whole pixels. Back at 96 DPI everything is as it was.
TEST(AChangeOfResolution, TakesTheSuggestedRectangleAndScalesFontsLayoutAndPicture) {
  WindowsFixture windows;
  windows.ShowMain();
  driver::Click(*windows.main().buDoIt);
  windows.ShowError();
  const std::vector<TForm*> forms{&windows.main(), &windows.error()};
  std::map<TForm*, Layout> atStart;
  for (TForm* form : forms) atStart[form] = LayoutOf(*form);
  const Pixels curve = DefaultCurvePixels();

  for (const UINT dpi : {144u, 192u, 96u}) {
    SCOPED_TRACE(std::to_string(dpi) + " DPI");
    for (TForm* form : forms) {
      SCOPED_TRACE(form->Caption());
      HWND window = win32::WindowOf(*form);
      // Each at another place, the main window whole on the display at every resolution.
      const POINT corner = form == forms[0] ? POINT{0, 0} : POINT{static_cast<LONG>(dpi), 40};
      const RECT suggested{corner.x, corner.y, corner.x + AtDpi(form == forms[0] ? 478 : 355, dpi),
                           corner.y + AtDpi(form == forms[0] ? 312 : 195, dpi)};
      SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                   reinterpret_cast<LPARAM>(&suggested));
      RECT taken{};
      GetWindowRect(window, &taken);
      EXPECT_TRUE(EqualRect(&taken, &suggested));

      const Layout layout = LayoutOf(*form);
      for (const auto& [name, start] : atStart[form].places) {
        SCOPED_TRACE(name);
        const RECT place = layout.places.at(name);
        EXPECT_EQ(place.left, AtDpi(start.left, dpi));
        EXPECT_EQ(place.top, AtDpi(start.top, dpi));
        if (name != "laErr") {
          EXPECT_EQ(place.right - place.left, AtDpi(start.right - start.left, dpi));
          EXPECT_EQ(place.bottom - place.top, AtDpi(start.bottom - start.top, dpi));
        }
        EXPECT_EQ(layout.fontHeights.at(name), -AtDpi(11, dpi));
      }
    }
    // The label fits its message at the new font's size.
    HWND label = win32::WindowOf(*windows.error().laErr);
    HDC dc = GetDC(label);
    const HGDIOBJ previous = SelectObject(dc, FontOf(label));
    const std::wstring message = win32::Wide(windows.error().laErr->Caption());
    SIZE extent{};
    GetTextExtentPoint32W(dc, message.c_str(), static_cast<int>(message.size()), &extent);
    SelectObject(dc, previous);
    ReleaseDC(label, dc);
    const RECT labelPlace = LayoutOf(windows.error()).places.at("laErr");
    EXPECT_EQ(labelPlace.right - labelPlace.left, extent.cx);

    ASSERT_TRUE(driver::Activate(windows.main()));
    const driver::Picture shown = driver::Shown(*windows.main().Image1);
    ASSERT_EQ(shown.width, AtDpi(300, dpi));
    ASSERT_EQ(shown.height, AtDpi(200, dpi));
    int wrong = 0;
    for (int y = 0; y < shown.height; ++y) {
      for (int x = 0; x < shown.width; ++x) {
        const bool blue =
            curve.count({SourceIndex(x, shown.width, 300), SourceIndex(y, shown.height, 200)}) > 0;
        if (shown.At(x, y) != (blue ? clBlue : clWhite)) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0) << "device pixels of the picture not the colour of its pixel";
  }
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
  WORD id;
};
#pragma pack(pop)

TEST(TheProgramsIcon, IsOne32By32PictureIn16ColoursThatEveryWindowCarries) {
  HRSRC icon = FindResourceW(nullptr, L"MAINICON", MAKEINTRESOURCEW(14));
  ASSERT_TRUE(icon) << "no icon group MAINICON";
  const auto* group = static_cast<const WORD*>(LockResource(LoadResource(nullptr, icon)));
  ASSERT_TRUE(group);
  ASSERT_EQ(group[2], 1) << "images in the group";
  const auto& entry = *reinterpret_cast<const IconGroupEntry*>(group + 3);
  EXPECT_EQ(entry.width, 32);
  EXPECT_EQ(entry.height, 32);

  auto* image =
      static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON, 32, 32, 0));
  ASSERT_TRUE(image);
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(image, &info));
  BITMAPINFO format{};
  format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  format.bmiHeader.biWidth = 32;
  format.bmiHeader.biHeight = -32;
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 32;
  format.bmiHeader.biCompression = BI_RGB;
  std::vector<std::uint32_t> colour(32 * 32), mask(32 * 32);
  HDC dc = GetDC(nullptr);
  EXPECT_EQ(GetDIBits(dc, info.hbmColor, 0, 32, colour.data(), &format, DIB_RGB_COLORS), 32);
  EXPECT_EQ(GetDIBits(dc, info.hbmMask, 0, 32, mask.data(), &format, DIB_RGB_COLORS), 32);
  ReleaseDC(nullptr, dc);
  std::set<std::uint32_t> shown;
  for (std::size_t i = 0; i < colour.size(); ++i) {
    // The mask is black where the picture shows.
    if ((mask[i] & 0xFFFFFF) == 0) shown.insert(colour[i] & 0xFFFFFF);
  }
  EXPECT_GT(shown.size(), 1u);
  EXPECT_LE(shown.size(), 16u) << int(entry.bitsPerPixel) << " bits a pixel in the resource";
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  DestroyIcon(image);

  WindowsFixture windows;
  for (const TForm* form :
       {static_cast<TForm*>(&windows.main()), static_cast<TForm*>(&windows.error())}) {
    HWND window = win32::WindowOf(*form);
    const auto carried = SendMessageW(window, WM_GETICON, ICON_BIG, 0)
                             ? SendMessageW(window, WM_GETICON, ICON_BIG, 0)
                             : static_cast<LRESULT>(GetClassLongPtrW(window, GCLP_HICON));
    EXPECT_NE(carried, 0) << form->Caption();
  }
}

}  // namespace
}  // namespace qg58::testing
