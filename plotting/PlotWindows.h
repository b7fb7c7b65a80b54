#pragma once

#include <cstdint>
#include <string>

namespace qg58 {

// The seven entry boxes of the main window, named as the window names them.
enum class EntryBox { eYHi, eYLo, eXlo, eXHi, eA, eB, eC };

// All that the plotting core sees of the windows.
class PlotWindows {
 public:
  // The box's current text, UTF-8, read anew at every call.
  virtual std::string EntryText(EntryBox box) const = 0;
  // One pixel of the drawing surface, colour as $00BBGGRR; outside 300 x 200 it does nothing.
  virtual void SetPixel(std::int32_t col, std::int32_t row, std::uint32_t colour) = 0;
  // Shows the error window (when hidden), then sets its message.
  virtual void ShowErrMsg(const std::string& message) = 0;
  virtual void HideErrMsg() = 0;

 protected:
  ~PlotWindows() = default;
};

}  // namespace qg58
