// A move to a display of another resolution, as Windows tells a window aware of each display's
// resolution (WM_DPICHANGED), sent to each window in process: 96 -> 144 -> 192 -> 96 DPI. The
// layouts a start at 144 and at 192 DPI gave are read from the folder QG58_LAYOUTS_AT_START
// (144.txt, 192.txt, written by app_forms_layout_at_start; dpi_change.sh makes them).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

#include "platform/forms/WholePixels.h"
#include "platform/forms/win32/tests/WindowLayout.h"
#include "tests/app/WindowsFixture.h"

namespace qg58::testing {
namespace {

int AtDpi(int length, UINT dpi) {
  return MulDiv(length, static_cast<int>(dpi), 96);
}

// Each device pixel of the picture control has the colour of the drawing surface's pixel under
// its centre: it fills its control by whole pixels, none blurred, none left out.
int PixelsNotTheSurfaces(const driver::Picture& shown, const Pixels& blue) {
  int wrong = 0;
  for (int y = 0; y < shown.height; ++y) {
    for (int x = 0; x < shown.width; ++x) {
      const bool isBlue = blue.count({SourceIndex(x, shown.width, SurfaceWidth),
                                      SourceIndex(y, shown.height, SurfaceHeight)}) > 0;
      if (shown.At(x, y) != (isBlue ? clBlue : clWhite)) ++wrong;
    }
  }
  return wrong;
}

TEST(AChangeOfResolution, GivesFontsLayoutClientAreaAndPictureAsAStartThereAtTheSuggestedPlace) {
  const char* folder = std::getenv("QG58_LAYOUTS_AT_START");
  ASSERT_TRUE(folder) << "QG58_LAYOUTS_AT_START names no folder of layouts";
  std::map<UINT, Layouts> atStart;
  for (const UINT dpi : {144u, 192u}) {
    std::ifstream in(std::string(folder) + "/" + std::to_string(dpi) + ".txt");
    atStart[dpi] = ReadLayouts(in);
    ASSERT_EQ(atStart[dpi].size(), 2u) << "the layouts of a start at " << dpi << " DPI";
  }

  WindowsFixture windows;
  windows.ShowMain();
  driver::Click(*windows.main().buDoIt);
  windows.ShowError();
  const std::vector<TForm*> forms{&windows.main(), &windows.error()};
  for (TForm* form : forms) atStart[96][form->Caption()] = LayoutOf(*form);

  for (const UINT dpi : {144u, 192u, 96u}) {
    SCOPED_TRACE(std::to_string(dpi) + " DPI");
    for (TForm* form : forms) {
      SCOPED_TRACE(form->Caption());
      HWND window = win32::WindowOf(*form);
      // Each at a place of its own, the main window whole on the display at every resolution.
      const POINT corner = form == forms[0] ? POINT{0, 0} : POINT{static_cast<LONG>(dpi), 40};
      const RECT suggested{corner.x, corner.y, corner.x + AtDpi(form == forms[0] ? 478 : 355, dpi),
                           corner.y + AtDpi(form == forms[0] ? 312 : 195, dpi)};
      SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                   reinterpret_cast<LPARAM>(&suggested));
      RECT taken{};
      GetWindowRect(window, &taken);
      EXPECT_EQ(taken.left, suggested.left);
      EXPECT_EQ(taken.top, suggested.top);

      const WindowLayout& expected = atStart[dpi][form->Caption()];
      for (const auto& [name, shown] : LayoutOf(*form)) {
        ASSERT_TRUE(expected.count(name)) << name;
        EXPECT_EQ(shown, expected.at(name)) << name;
      }
    }

    ASSERT_TRUE(driver::Activate(windows.main()));
    const driver::Picture shown = driver::Shown(*windows.main().Image1);
    ASSERT_EQ(shown.width, AtDpi(SurfaceWidth, dpi));
    ASSERT_EQ(shown.height, AtDpi(SurfaceHeight, dpi));
    EXPECT_EQ(PixelsNotTheSurfaces(shown, DefaultCurvePixels()), 0);
  }
}

}  // namespace
}  // namespace qg58::testing
