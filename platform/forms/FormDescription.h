#pragma once

#include <string_view>
#include <vector>

namespace qg58 {

enum class TControlKind { Image, Button, Edit, Label, Memo };

// One control of a window description. Positions are relative to the window's client area.
struct TControlDescription {
  std::string_view Name;
  TControlKind Kind;
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  // The caption of a button or label, the text of an entry box.
  std::string_view Text = {};
  // The lines of a memo.
  std::vector<std::string_view> Lines = {};
  bool Enabled = true;
  // Position in the window's tab order; -1 for a control that takes no focus.
  int TabOrder = -1;
  // Shown as tooltip and given to assistive technology as the control's name.
  std::string_view Hint = {};
  // Names of the handlers, published by the window's class, wired to the control's events.
  std::string_view OnClick = {};
  std::string_view OnChange = {};
};

struct TFontDescription {
  std::string_view Name;
  // Negative: the characters' height in pixels at the description's PixelsPerInch.
  int Height;
};

// The stored layout of a window, applied while the window is constructed. Left and Top are the
// place of the frame's top-left corner on the screen, Width and Height the outer size in the frame
// the layout was drawn for, frame and title bar included.
struct TFormDescription {
  std::string_view Caption;
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  TFontDescription Font;
  // The display resolution and the font's text height the layout was drawn for.
  int PixelsPerInch = 96;
  int TextHeight = 13;
  std::string_view OnCreate = {};
  std::vector<TControlDescription> Controls = {};
};

// The frame the descriptions' outer sizes were drawn for: borders of 4 pixels and a title bar
// of 19. The client area that frame leaves of the outer size is the one the layout was drawn
// for; a window keeps it, scaled as its controls are, in whatever frame the system draws, and
// its outer size is what that frame adds to it, so that every control stays whole.
inline constexpr int DesignBorder = 4;
inline constexpr int DesignTitleBar = 19;

inline int DesignClientWidth(const TFormDescription& description) {
  return description.Width - 2 * DesignBorder;
}
inline int DesignClientHeight(const TFormDescription& description) {
  return description.Height - 2 * DesignBorder - DesignTitleBar;
}

// The layout's pixels are those of a display of 96 pixels per inch.
inline constexpr int LayoutPixelsPerInch = 96;

// length · numerator / denominator, rounded to the nearest whole pixel, halves away from zero.
int ScaledLength(int length, int numerator, int denominator);

// A length of the layout on a display of that resolution, where the system scales the layout's
// pixels to its own.
inline int ToDisplayPixels(int length, int pixelsPerInch) {
  return ScaledLength(length, pixelsPerInch, LayoutPixelsPerInch);
}

// The characters' height in pixels of a display of `displayPixelsPerInch` for a font description's
// height at the description's `pixelsPerInch`: its magnitude, whatever its sign (the descriptions
// here give negative heights, and a text-cell height would need the font's metrics before the
// font is chosen), scaled as ScaledLength rounds, and at least one pixel.
int FontPixelHeight(int height, int pixelsPerInch, int displayPixelsPerInch);

// A rectangle by its top-left corner's place and its size: a window's frame on the screen, a
// control's place in its window's client area.
struct TBounds {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const TBounds&) const = default;
};

// A window's layout where its font's text is `textHeight` pixels high (in the layout's pixels),
// on a display of `pixelsPerInch`: the client area the layout was drawn for and every control's
// rectangle, in the description's order, each length scaled by the text height over the
// description's and then taken to the display's pixels. A label's size is its description's
// here; the label itself follows its text.
struct TWindowLayout {
  int ClientWidth = 0;
  int ClientHeight = 0;
  std::vector<TBounds> Controls;
};
TWindowLayout LayoutAt(const TFormDescription& description, int textHeight,
                       int pixelsPerInch = LayoutPixelsPerInch);

// Makes a window description a resource under the name of the class it belongs to. The
// description is kept by address, so it must live as long as the program: a temporary is refused.
void RegisterFormDescription(std::string_view className, const TFormDescription& description);
void RegisterFormDescription(std::string_view className,
                             const TFormDescription&& description) = delete;

// The description registered under the class name; raises EResNotFound when there is none.
const TFormDescription& FindFormDescription(std::string_view className);

}  // namespace qg58
