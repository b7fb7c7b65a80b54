#pragma once

// A window's layout as the screen shows it, in device pixels: the client area ("client", font
// height 0), each control's rectangle in it and the height its font was asked for, so that a
// start at one resolution can be held against a window moved there. Written as text: a line
// "window CAPTION" for each window, then a line "NAME LEFT TOP RIGHT BOTTOM FONTHEIGHT" for the
// client area and each of its controls.
#include <windows.h>

#include <istream>
#include <map>
#include <ostream>
#include <sstream>
#include <string>

#include "platform/forms/Form.h"
#include "platform/forms/win32/tests/Win32Helpers.h"

namespace qg58::testing {

struct ControlLayout {
  RECT place{};
  LONG fontHeight = 0;
  bool operator==(const ControlLayout& other) const {
    return EqualRect(&place, &other.place) && fontHeight == other.fontHeight;
  }
};

using WindowLayout = std::map<std::string, ControlLayout>;

inline WindowLayout LayoutOf(const TForm& form) {
  WindowLayout layout;
  GetClientRect(win32::WindowOf(form), &layout["client"].place);
  for (const auto& control : form.Controls()) {
    HWND window = win32::WindowOf(*control);
    ControlLayout shown;
    GetWindowRect(window, &shown.place);
    MapWindowPoints(HWND_DESKTOP, win32::WindowOf(form), reinterpret_cast<POINT*>(&shown.place), 2);
    shown.fontHeight = Described(FontOf(window)).lfHeight;
    layout[control->Name()] = shown;
  }
  return layout;
}

inline std::ostream& operator<<(std::ostream& out, const ControlLayout& control) {
  return out << control.place.left << ' ' << control.place.top << ' ' << control.place.right << ' '
             << control.place.bottom << ' ' << control.fontHeight;
}

// Window layouts by caption.
using Layouts = std::map<std::string, WindowLayout>;

inline void WriteLayouts(std::ostream& out, const Layouts& layouts) {
  for (const auto& [caption, layout] : layouts) {
    out << "window " << caption << '\n';
    for (const auto& [name, control] : layout) out << name << ' ' << control << '\n';
  }
}

inline Layouts ReadLayouts(std::istream& in) {
  Layouts layouts;
  WindowLayout* window = nullptr;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string name;
    words >> name;
    if (name == "window") {
      std::string caption;
      words >> caption;
      window = &layouts[caption];
      continue;
    }
    ControlLayout control;
    if (window && words >> control.place.left >> control.place.top >> control.place.right >>
                      control.place.bottom >> control.fontHeight)
      (*window)[name] = control;
  }
  return layouts;
}

}  // namespace qg58::testing
