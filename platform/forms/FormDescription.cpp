/*
 * Keeps window descriptions in one table by class name and turns a description into pixel
 * rectangles for a given text height and display resolution. LayoutAt takes each length through
 * ScaledLength twice, first by text height and then by resolution, and FontPixelHeight rounds by
 * the same function. Lookup finds only what has been registered before it.
 */
#include "platform/forms/FormDescription.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>

#include "platform/forms/Exceptions.h"

namespace qg58 {

namespace {

// Built on first use, so that descriptions registered while the program's statics are set up
// always find it.
std::map<std::string, const TFormDescription*, std::less<>>& Descriptions() {
  static std::map<std::string, const TFormDescription*, std::less<>> descriptions;
  return descriptions;
}

}  // namespace

int ScaledLength(int length, int numerator, int denominator) {
  // Multiplied in 64 bits, since two large int factors would overflow. Half the denominator is
  // added to the magnitude because integer division cuts towards zero: 5 · 3 / 2 gives (15 + 1) /
  // 2 = 8, and -5 gives -8. The denominator must be positive.
  const long long product = static_cast<long long>(length) * numerator;
  const long long half = denominator / 2;
  return static_cast<int>(product >= 0 ? (product + half) / denominator
                                       : -((-product + half) / denominator));
}

int FontPixelHeight(int height, int pixelsPerInch, int displayPixelsPerInch) {
  return std::max(1, ScaledLength(std::abs(height), displayPixelsPerInch, pixelsPerInch));
}

TWindowLayout LayoutAt(const TFormDescription& description, int textHeight, int pixelsPerInch) {
  auto scaled = [&](int length) {
    // Rounded at each of the two steps: 10 at text height 16 over 13 becomes 12, and at 120 pixels
    // per inch 15.
    return ToDisplayPixels(ScaledLength(length, textHeight, description.TextHeight), pixelsPerInch);
  };
  TWindowLayout layout{
      scaled(DesignClientWidth(description)), scaled(DesignClientHeight(description)), {}};
  for (const TControlDescription& control : description.Controls) {
    layout.Controls.push_back(
        {scaled(control.Left), scaled(control.Top), scaled(control.Width), scaled(control.Height)});
  }
  return layout;
}

void RegisterFormDescription(std::string_view className, const TFormDescription& description) {
  // A second registration under the same name replaces the first.
  Descriptions().insert_or_assign(std::string(className), &description);
}

const TFormDescription& FindFormDescription(std::string_view className) {
  const auto& descriptions = Descriptions();
  auto found = descriptions.find(className);
  if (found == descriptions.end()) throw EResNotFound(std::string(className));
  return *found->second;
}

}  // namespace qg58
