#include <algorithm>
#include <cstddef>
#include <utility>

#include "platform/forms/Controls.h"
#include "platform/forms/ErrorReport.h"
#include "platform/forms/memory/MemoryPeers.h"

namespace qg58 {

namespace {

bool Continuation(char c) {
  return (c & 0xC0) == 0x80;
}

}  // namespace

ControlPeer::ControlPeer(TControl& control, TForm& owner, Kind kind, Events events)
    : control_(control),
      window_(&owner.Peer()),
      kind_(kind),
      events_(std::move(events)),
      id_(memory::Desktop::Get().next_++) {
  memory::Desktop::Get().controls_.emplace(id_, this);
  window_->children_.push_back(this);
}

ControlPeer::~ControlPeer() {
  if (!window_) return;
  memory::Desktop::Get().controls_.erase(id_);
  std::erase(window_->children_, this);
  if (window_->focus_ == this) window_->focus_ = nullptr;
}

void ControlPeer::DoSetText(std::string_view text) {
  text_ = text;
  cursor_ = anchor_ = text_.size();
  undo_.clear();
  if (kind_ == Kind::Label) {
    const memory::TextExtent extent = memory::ExtentOf(text_, window_ ? window_->textHeight_ : 0);
    width = extent.width;
    height = extent.height;
  }
  Invalidate();
}

bool ControlPeer::TakesFocus() const {
  return enabled && (kind_ == Kind::Button || kind_ == Kind::Edit || kind_ == Kind::Memo);
}

void ControlPeer::Invalidate() {
  if (paintDue_ || !window_ || !window_->visible_) return;
  paintDue_ = true;
  memory::Desktop::Get().Post(0, [id = id_] {
    if (ControlPeer* control = memory::Desktop::Get().Control(id)) control->Paint();
  });
}

// A picture paints its bitmap at natural size from the top-left corner, the window's colour
// around it.
void ControlPeer::Paint() {
  paintDue_ = false;
  if (!window_ || !window_->visible_) return;
  if (kind_ == Kind::Picture) {
    shown_.assign(static_cast<std::size_t>(std::max(0, width)) * std::max(0, height),
                  memory::WindowColour);
    if (const TBitmap* bitmap = static_cast<const TImage&>(control_).Bitmap()) {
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
  if (text_ == before.text) return;
  undo_.push_back(before);
  Invalidate();
  Raise(EventKind::Changed, 0);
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
      text_ = undo_.back().text;
      cursor_ = undo_.back().cursor;
      anchor_ = undo_.back().anchor;
      undo_.pop_back();
      Invalidate();
      Raise(EventKind::Changed, 0);
      return;
    } else {
      return;
    }
  } else if (key == "Home" || key == "End") {
    cursor_ = key == "Home" ? 0 : text_.size();
    if (!shift) anchor_ = cursor_;
  } else if (key == "Backspace" || key == "Delete") {
    if (!selection) {
      if (key == "Backspace") {
        if (cursor_ == 0) return;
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
  Invalidate();
}

void ControlPeer::DoSetEnabled(bool enable) {
  enabled = enable;
  if (!enable && window_ && window_->Focus() == this) window_->DoFocus(nullptr);
  Invalidate();
}

bool ControlPeer::DoFocused() const {
  return window_ && window_->DoActive() && window_->Focus() == this;
}

ControlPeer& TControl::Peer() const {
  return static_cast<ControlPeer&>(*peer_);
}

TButton::TButton(std::string_view name, TForm& owner) : TControl(name) {
  peer_ = std::make_unique<ControlPeer>(*this, owner, ControlPeer::Kind::Button,
                                        [this](ControlPeer::EventKind kind, int) {
                                          if (kind == ControlPeer::EventKind::Click)
                                            CallHandler(OnClick, this);
                                        });
}

TEdit::TEdit(std::string_view name, TForm& owner) : TControl(name) {
  peer_ = std::make_unique<ControlPeer>(*this, owner, ControlPeer::Kind::Edit,
                                        [this](ControlPeer::EventKind kind, int arg) {
                                          if (kind == ControlPeer::EventKind::Changed) {
                                            TextChanged();
                                          } else if (kind == ControlPeer::EventKind::Pressed) {
                                            MousePressed(arg != 0);
                                          } else if (kind == ControlPeer::EventKind::Released) {
                                            MouseReleased((arg & 1) != 0, (arg & 2) != 0);
                                          }
                                        });
}

// The desktop tells only of the user's changes: one by the program is told here.
void TEdit::SetText(std::string_view text) {
  SetUntoldText(text);
}

TLabel::TLabel(std::string_view name, TForm& owner) : TControl(name) {
  peer_ = std::make_unique<ControlPeer>(*this, owner, ControlPeer::Kind::Label);
}

TMemo::TMemo(std::string_view name, TForm& owner) : TControl(name) {
  peer_ = std::make_unique<ControlPeer>(*this, owner, ControlPeer::Kind::Memo);
}

TImage::TImage(std::string_view name, TForm& owner) : TControl(name) {
  peer_ = std::make_unique<ControlPeer>(*this, owner, ControlPeer::Kind::Picture);
}

void TImage::Invalidate() {
  if (peer_) Peer().Invalidate();
}

}  // namespace qg58
