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
// window's position on the screen, Width and Height its outer size, frame and title bar included.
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

// The frame the descriptions' outer sizes were drawn for: borders of 4 pixels and a title bar of 19
// at 96 pixels per inch. A window keeps the client area that frame leaves of its outer size, so
// that every control stays whole where the system's frame is larger, and its outer size grows by
// the difference.
inline constexpr int DesignBorder = 4;
inline constexpr int DesignTitleBar = 19;

inline int DesignClientWidth(const TFormDescription& description) {
  return description.Width - 2 * DesignBorder;
}
inline int DesignClientHeight(const TFormDescription& description) {
  return description.Height - 2 * DesignBorder - DesignTitleBar;
}

// Makes a window description a resource under the name of the class it belongs to. The
// description is kept by address, so it must live as long as the program: a temporary is refused.
void RegisterFormDescription(std::string_view className, const TFormDescription& description);
void RegisterFormDescription(std::string_view className,
                             const TFormDescription&& description) = delete;

// The description registered under the class name; raises EResNotFound when there is none.
const TFormDescription& FindFormDescription(std::string_view className);

}  // namespace qg58
