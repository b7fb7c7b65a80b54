#pragma once

#include <ostream>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormDescription.h"

namespace qg58 {

// How a failing check shows a rectangle: "left,top width x height".
inline void PrintTo(const TBounds& rect, std::ostream* os) {
  *os << rect.left << "," << rect.top << " " << rect.width << " x " << rect.height;
}

}  // namespace qg58

namespace qg58::testing {

inline TBounds PlaceOf(const TForm& form) {
  return {form.Left(), form.Top(), form.Width(), form.Height()};
}

// The window's place on the screen and its client area's size.
inline TBounds PlacedClientOf(const TForm& form) {
  return {form.Left(), form.Top(), form.ClientWidth(), form.ClientHeight()};
}

inline TBounds BoundsOf(const TControl& control) {
  return {control.Left(), control.Top(), control.Width(), control.Height()};
}

}  // namespace qg58::testing
