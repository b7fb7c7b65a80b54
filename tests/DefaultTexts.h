#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "plotting/PlotWindows.h"

namespace qg58 {

// The texts the main window's entry boxes start with, in the order of EntryBox.
inline constexpr std::array<std::string_view, EntryBoxes.size()> DefaultTexts{"10", "0", "0", "10",
                                                                              "8",  "2", "1"};

inline std::string_view DefaultText(EntryBox box) {
  return DefaultTexts[IndexOf(box)];
}

inline std::map<EntryBox, std::string> DefaultTextsByBox() {
  std::map<EntryBox, std::string> texts;
  for (const auto& [box, name] : EntryBoxes) texts[box] = std::string(DefaultText(box));
  return texts;
}

}  // namespace qg58
