#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qg58 {

// The seven entry boxes of the main window, named as the window names them.
enum class EntryBox { eYHi, eYLo, eXlo, eXHi, eA, eB, eC };

// One entry box: its control's name and the text the main window gives it at start.
struct EntryBoxInfo {
  EntryBox box;
  std::string_view name;
  std::string_view defaultText;
};

// Every entry box, in the order of EntryBox: the one table of their names and first texts.
inline constexpr std::array<EntryBoxInfo, 7> EntryBoxes{{
    {EntryBox::eYHi, "eYHi", "10"},
    {EntryBox::eYLo, "eYLo", "0"},
    {EntryBox::eXlo, "eXlo", "0"},
    {EntryBox::eXHi, "eXHi", "10"},
    {EntryBox::eA, "eA", "8"},
    {EntryBox::eB, "eB", "2"},
    {EntryBox::eC, "eC", "1"},
}};

constexpr std::size_t IndexOf(EntryBox box) {
  return static_cast<std::size_t>(box);
}

// A row out of place, or a box without one, would give a box another's name and text.
constexpr bool EachBoxAtItsRow() {
  for (std::size_t row = 0; row < EntryBoxes.size(); ++row) {
    if (IndexOf(EntryBoxes[row].box) != row) return false;
  }
  return IndexOf(EntryBox::eC) + 1 == EntryBoxes.size();
}
static_assert(EachBoxAtItsRow(), "EntryBoxes must hold every box at its place in EntryBox");

constexpr std::string_view NameOf(EntryBox box) {
  return EntryBoxes[IndexOf(box)].name;
}

constexpr std::string_view DefaultText(EntryBox box) {
  return EntryBoxes[IndexOf(box)].defaultText;
}

// The drawing surface: columns 0 to 299 from the left, rows 0 to 199 from the top.
inline constexpr std::int32_t SurfaceWidth = 300;
inline constexpr std::int32_t SurfaceHeight = 200;

// All that the plotting core sees of the windows.
class PlotWindows {
 public:
  // The box's current text, UTF-8, read anew at every call.
  virtual std::string EntryText(EntryBox box) const = 0;
  // A count of the changes of the box's text: while it and the decimal separator stay the same,
  // the text converts to the same value, and the core reuses the one it has.
  virtual std::uint64_t EntryChangeCount(EntryBox box) const = 0;
  // One pixel of the drawing surface, colour as $00BBGGRR; outside the surface it does nothing.
  virtual void SetPixel(std::int32_t col, std::int32_t row, std::uint32_t colour) = 0;
  // Shows the error window (when hidden), then sets its message.
  virtual void ShowErrMsg(const std::string& message) = 0;
  virtual void HideErrMsg() = 0;

 protected:
  ~PlotWindows() = default;
};

}  // namespace qg58
