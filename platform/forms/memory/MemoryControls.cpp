/*
 * Plays the part of the system's controls in memory: each peer holds its control's text,
 * selection, bounds and enabled state, and passes simulated input on to the control object. A peer
 * enters itself in the desktop's table and its window's list when made and leaves them when
 * destroyed. Typing runs from Edit through ReplaceSelection to Edited, which records the undo step
 * and reports the change. Painting is only asked for by changes and happens later, from the
 * desktop's queue.
 */
#include <algorithm>
#include <cstddef>
#include <memory>

#include "platform/forms/Controls.h"
#include "platform/forms/memory/MemoryPeers.h"

namespace qg58 {

namespace {

// True for the second and later bytes of a UTF-8 character, which have the form 10xxxxxx. In "é",
// the bytes C3 A9, only A9 is one.
bool Continuation(char c) {
  return (c & 0xC0) == 0x80;
}

}  // namespace

ControlPeer::ControlPeer(TControl& control, TForm& owner, TControlKind kind)
    : control_(control), window_(&owner.Peer()), kind_(kind), id_(memory::Desktop::Get().next_++) {
  // Queued events keep this id rather than the peer's address, so that an event for a control
  // destroyed meanwhile finds nothing.
  memory::Desktop::Get().controls_.emplace(id_, this);
  window_->children_.push_back(this);
}

ControlPeer::~ControlPeer() {
  if (!window_) return;
  memory::Desktop::Get().controls_.erase(id_);
  std::erase(window_->children_, this);
  // The window would otherwise keep a pointer to a destroyed peer as its focus.
  if (window_->focus_ == this) window_->focus_ = nullptr;
}

// Text set by the program puts the cursor at its end, forgets the undo steps and, unlike an edit
// by the user, calls no TextChanged. A label also takes the size of its new text.
void ControlPeer::DoSetText(std::string_view text) {
  text_ = text;
  cursor_ = anchor_ = text_.size();
  undo_.clear();
  if (kind_ == TControlKind::Label) {
    const memory::TextExtent extent = memory::ExtentOf(text_, window_ ? window_->textHeight_ : 0);
    width = extent.width;
    height = extent.height;
  }
  DoInvalidate();
}

bool ControlPeer::TakesFocus() const {
  return enabled && (kind_ == TControlKind::Button || kind_ == TControlKind::Edit ||
                     kind_ == TControlKind::Memo);
}

void ControlPeer::DoInvalidate() {
  // While a paint is waiting, further changes add none, so several changes in a row give one paint
  // of the final state.
  if (paintDue_ || !window_ || !window_->visible_) return;
  paintDue_ = true;
  memory::Desktop::Get().Post(0, [id = id_] {
    if (ControlPeer* control = memory::Desktop::Get().Control(id)) control->Paint();
  });
}

// A picture paints its bitmap at natural size from the top-left corner, the window's colour
// around it.
void ControlPeer::Paint() {
  // Cleared first, so that a change made by a paint watcher can ask for another paint.
  paintDue_ = false;
  if (!window_ || !window_->visible_) return;
  if (kind_ == TControlKind::Image) {
    shown_.assign(static_cast<std::size_t>(std::max(0, width)) * std::max(0, height),
                  memory::WindowColour);
    if (const TBitmap* bitmap = static_cast<const TImage&>(control_).Bitmap()) {
      // Clipped to the smaller of control and bitmap, which keeps the index inside shown_.
      for (int y = 0; y < std::min(height, bitmap->Height()); ++y) {
        for (int x = 0; x < std::min(width, bitmap->Width()); ++x)
          shown_[static_cast<std::size_t>(y) * width + x] = bitmap->Canvas().Pixel(x, y);
      }
    }
  }
  memory::Desktop::Get().Painted(*this);
}

void ControlPeer::ReplaceSelection(std::string_view with) {
  const std::size_t from = std::min(cursor_, anchor_);
  const std::size_t to = std::max(cursor_, anchor_);
  text_.replace(from, to - from, with);
  cursor_ = anchor_ = from + with.size();
}

void ControlPeer::Edited(const EditState& before) {
  // Keys that only move the cursor or the selection end here, leaving no undo step and no report.
  if (text_ == before.text) return;
  // Stored before TextChanged, so that a handler that sets the text clears this step with the
  // others.
  undo_.push_back(before);
  DoInvalidate();
  TextChanged();
}

void ControlPeer::Edit(std::string_view key, bool shift, bool control) {
  const EditState before{text_, cursor_, anchor_};
  const bool selection = cursor_ != anchor_;
  if (control) {
    if (key == "A") {
      SelectAll();
    } else if (key == "C" || key == "X") {
      if (!selection) return;
      const std::size_t from = std::min(cursor_, anchor_);
      memory::Desktop::Get().clipboard_ = text_.substr(from, std::max(cursor_, anchor_) - from);
      if (key == "X") ReplaceSelection({});
    } else if (key == "V") {
      ReplaceSelection(memory::Desktop::Get().clipboard_);
    } else if (key == "Z") {
      if (undo_.empty()) return;
      // Returns without going through Edited, which would store the undone text as a new step and
      // make the next undo bring it back.
      text_ = undo_.back().text;
      cursor_ = undo_.back().cursor;
      anchor_ = undo_.back().anchor;
      undo_.pop_back();
      DoInvalidate();
      TextChanged();
      return;
    } else {
      return;
    }
  } else if (key == "Home" || key == "End") {
    cursor_ = key == "Home" ? 0 : text_.size();
    // With Shift the anchor stays behind and the text between it and the cursor is selected.
    if (!shift) anchor_ = cursor_;
  } else if (key == "Backspace" || key == "Delete") {
    if (!selection) {
      if (key == "Backspace") {
        if (cursor_ == 0) return;
        // With nothing selected, the anchor moves over one whole character, which ReplaceSelection
        // then removes as if selected. In "aé" with the cursor at 3, the anchor goes to 2, a
        // continuation byte, and on to 1, so both bytes of "é" go.
        do --anchor_;
        while (anchor_ > 0 && Continuation(text_[anchor_]));
      } else {
        if (cursor_ == text_.size()) return;
        do ++anchor_;
        while (anchor_ < text_.size() && Continuation(text_[anchor_]));
      }
    }
    ReplaceSelection({});
  } else if (key == "Space") {
    ReplaceSelection(" ");
  } else if (key.size() == 1) {
    // Longer names not handled above, such as "Escape", change nothing.
    ReplaceSelection(key);
  } else {
    return;
  }
  Edited(before);
}

void ControlPeer::DoSetBounds(const TBounds& bounds) {
  left = bounds.left;
  top = bounds.top;
  width = bounds.width;
  height = bounds.height;
  DoInvalidate();
}

void ControlPeer::DoSetEnabled(bool enable) {
  enabled = enable;
  if (!enable && window_ && window_->Focus() == this) window_->DoFocus(nullptr);
  DoInvalidate();
}

bool ControlPeer::DoFocused() const {
  // The focused control of a window that is not active does not count as focused.
  return window_ && window_->DoActive() && window_->Focus() == this;
}

void ControlPeer::Clicked() const {
  // The cast relies on kind_ matching the control's class, which the MakeControlSystem overloads
  // below see to.
  if (kind_ == TControlKind::Button) static_cast<TButton&>(control_).Clicked();
}

void ControlPeer::TextChanged() const {
  if (kind_ == TControlKind::Edit) static_cast<TEdit&>(control_).TextChanged();
}

void ControlPeer::MousePressed(bool leftButton) const {
  if (kind_ == TControlKind::Edit) static_cast<TEdit&>(control_).MousePressed(leftButton);
}

void ControlPeer::MouseReleased(bool leftButton, bool inside) const {
  if (kind_ == TControlKind::Edit) static_cast<TEdit&>(control_).MouseReleased(leftButton, inside);
}

std::unique_ptr<ControlSystem> MakeControlSystem(TButton& button, TForm& owner) {
  return std::make_unique<ControlPeer>(button, owner, TControlKind::Button);
}

std::unique_ptr<ControlSystem> MakeControlSystem(TEdit& edit, TForm& owner) {
  return std::make_unique<ControlPeer>(edit, owner, TControlKind::Edit);
}

std::unique_ptr<ControlSystem> MakeControlSystem(TLabel& label, TForm& owner) {
  return std::make_unique<ControlPeer>(label, owner, TControlKind::Label);
}

std::unique_ptr<ControlSystem> MakeControlSystem(TMemo& memo, TForm& owner) {
  return std::make_unique<ControlPeer>(memo, owner, TControlKind::Memo);
}

std::unique_ptr<ControlSystem> MakeControlSystem(TImage& image, TForm& owner) {
  return std::make_unique<ControlPeer>(image, owner, TControlKind::Image);
}

}  // namespace qg58
