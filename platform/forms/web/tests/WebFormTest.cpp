// A window as the page draws it: its client area in the page's frame of 4 and 19 pixels, the
// frame the layouts were drawn for.
#include <gtest/gtest.h>

#include <emscripten.h>

#include <sstream>
#include <string>

#include "platform/forms/web/WebPeers.h"
#include "tests/driver/Driver.h"
#include "tests/forms/Rect.h"
#include "tests/forms/SampleForm.h"

namespace qg58::testing {
namespace {

// The rectangle of the window's element, or of its client area's, on the page.
TBounds Shown(const TForm& form, const std::string& part) {
  const std::string script =
      "(function () { const window = document.querySelector('[data-window=\"" +
      std::to_string(form.Peer().Handle()) + "\"]'); const element = " + part +
      "; const box = element.getBoundingClientRect(); return [box.left, "
      "box.top, box.width, box.height].map(Math.round).join(' '); })()";
  std::istringstream shown(emscripten_run_script_string(script.c_str()));
  TBounds rect;
  shown >> rect.left >> rect.top >> rect.width >> rect.height;
  return rect;
}

const std::string WindowElement = "window";
const std::string ClientElement = "window.querySelector('.qg58-client')";

class AWindowOfThePage : public ::testing::TestWithParam<const char*> {};

TEST_P(AWindowOfThePage, IsItsClientAreaInAFrameOf4And19PixelsAtItsPlace) {
  TSampleF form(GetParam());
  form.Show();
  ASSERT_TRUE(driver::WaitExposed(form));
  const int width = form.ClientWidth();
  const int height = form.ClientHeight();
  EXPECT_EQ(Shown(form, WindowElement), (TBounds{120, 90, width + 8, height + 27}));
  EXPECT_EQ(Shown(form, ClientElement), (TBounds{124, 113, width, height}));
  EXPECT_EQ(PlaceOf(form), (TBounds{120, 90, width + 8, height + 27}));
}

INSTANTIATE_TEST_SUITE_P(Layouts, AWindowOfThePage,
                         ::testing::Values("TSampleF", "TScaledSampleF"));

}  // namespace
}  // namespace qg58::testing
