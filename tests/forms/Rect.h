#pragma once

#include <ostream>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace qg58::testing {

// A place and size: a window's on the screen, a control's in its window.
struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const Rect&) const = default;
};

// How a failing check shows a rectangle: "left,top width x height".
inline void PrintTo(const Rect& rect, std::ostream* os) {
  *os << rect.left << "," << rect.top << " " << rect.width << " x " << rect.height;
}

inline Rect PlaceOf(const TForm& form) {
  return {form.Left(), form.Top(), form.Width(), form.Height()};
}

// The window's place on the screen and its client area's size.
inline Rect PlacedClientOf(const TForm& form) {
  return {form.Left(), form.Top(), form.ClientWidth(), form.ClientHeight()};
}

inline Rect BoundsOf(const TControl& control) {
  return {control.Left(), control.Top(), control.Width(), control.Height()};
}

}  // namespace qg58::testing
