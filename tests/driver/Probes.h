#pragma once

// What a test watches of the window system behind the windows and controls, beside what a user
// does (Driver.h): each backend's driver implements these, so that the scenarios that watch
// paints, shows and moves run on every backend.
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace qg58::driver {

// Counts the paints of a control, and notes its text at each.
class PaintWatcher {
 public:
  explicit PaintWatcher(const TControl& control);
  PaintWatcher(const PaintWatcher&) = delete;
  PaintWatcher& operator=(const PaintWatcher&) = delete;
  ~PaintWatcher();

  int Paints() const { return static_cast<int>(painted_.size()); }
  // The control's text (a label's caption, an entry box's text) at each paint.
  const std::vector<std::string>& Painted() const { return painted_; }

  class Peer;

 private:
  std::vector<std::string> painted_;
  std::unique_ptr<Peer> peer_;
};

// Counts the times a window is shown, hidden and moved from then on.
class WindowEvents {
 public:
  explicit WindowEvents(const TForm& form);
  WindowEvents(const WindowEvents&) = delete;
  WindowEvents& operator=(const WindowEvents&) = delete;
  ~WindowEvents();

  int Shows() const { return shows_; }
  int Hides() const { return hides_; }
  int Moves() const { return moves_; }

  class Peer;

 private:
  int shows_ = 0;
  int hides_ = 0;
  int moves_ = 0;
  std::unique_ptr<Peer> peer_;
};

// Whether the window system's control behind a control is gone, after it was watched.
class ControlWatch {
 public:
  explicit ControlWatch(const TControl& control);
  ControlWatch(const ControlWatch&) = delete;
  ControlWatch& operator=(const ControlWatch&) = delete;
  ~ControlWatch();

  bool Gone() const;

  class Peer;

 private:
  std::unique_ptr<Peer> peer_;
};

// The text as the control's font sets it on the screen, in the layout's pixels.
struct TextExtent {
  int width = 0;
  int height = 0;
  int averageCharWidth = 0;
};
TextExtent ExtentOf(const TControl& control, const std::string& text);
// The text height of the window's font, in the layout's pixels.
int TextHeightOf(const TForm& form);

// The window itself, none of its controls, has the keyboard focus.
bool HasTheFocusItself(const TForm& form);

}  // namespace qg58::driver
