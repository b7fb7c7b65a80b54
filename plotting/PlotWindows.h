#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qg58 {

// The seven entry boxes of the main window, named as the window names them.
enum class EntryBox { eYHi, eYLo, eXlo, eXHi, eA, eB, eC };

struct EntryBoxName {
  EntryBox box;
  std::string_view name;
};

// Every entry box with its control's name, in the order of EntryBox.
inline constexpr std::array<EntryBoxName, 7> EntryBoxes{{
    {EntryBox::eYHi, "eYHi"},
    {EntryBox::eYLo, "eYLo"},
    {EntryBox::eXlo, "eXlo"},
    {EntryBox::eXHi, "eXHi"},
    {EntryBox::eA, "eA"},
    {EntryBox::eB, "eB"},
    {EntryBox::eC, "eC"},
}};

constexpr std::size_t IndexOf(EntryBox box) {
  return static_cast<std::size_t>(box);
}

constexpr std::string_view NameOf(EntryBox box) {
  return EntryBoxes[IndexOf(box)].name;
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
  // the text converts to the same value, and the core reuses the one it has. Without a count the
  // text is read and converted at every use.
  virtual std::optional<std::uint64_t> EntryChangeCount(EntryBox) const { return std::nullopt; }
  // One pixel of the drawing surface, colour as $00BBGGRR; outside the surface it does nothing.
  virtual void SetPixel(std::int32_t col, std::int32_t row, std::uint32_t colour) = 0;
  // Shows the error window (when hidden), then sets its message.
  virtual void ShowErrMsg(const std::string& message) = 0;
  virtual void HideErrMsg() = 0;

 protected:
  ~PlotWindows() = default;
};

}  // namespace qg58
