/*
 * Stands in for a real window: each peer enters itself in the desktop's window list when made and
 * takes itself out when destroyed. Caption, place, size, visibility and focus are plain fields of
 * the peer, but which window is active is the desktop's to hold, so showing, hiding and activating
 * go through its SetActive. The children are pointed to, not owned.
 */
#include <algorithm>

#include "platform/forms/Backend.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/memory/MemoryPeers.h"

namespace qg58 {

// The text height is read once, here, so a later SetTextHeight leaves this window as it is.
FormPeer::FormPeer(TForm& form) : form_(form), textHeight_(memory::Desktop::Get().TextHeight()) {
  memory::Desktop::Get().windows_.push_back(this);
}

// The window's controls go with it.
FormPeer::~FormPeer() {
  memory::Desktop& desktop = memory::Desktop::Get();
  if (desktop.active_ == this) desktop.active_ = nullptr;
  std::erase(desktop.windows_, this);
  for (ControlPeer* child : children_) {
    desktop.controls_.erase(child->id_);
    // With its window null the control matches no form in DoFocus, which then refuses it.
    child->window_ = nullptr;
  }
}

void FormPeer::DoFrame(std::string_view caption, int left, int top) {
  caption_ = caption;
  left_ = left;
  top_ = top;
}

// The desktop's one font, whatever the description names.
int FormPeer::DoFont(const TFontDescription&, int) {
  return textHeight_;
}

void FormPeer::DoSetClientSize(int width, int height) {
  clientWidth_ = width;
  clientHeight_ = height;
}

TBounds FormPeer::DoPlace() const {
  // The frame is read at each call: a client area of 392 by 273 in a frame of 1, 30, 2 and 3 gives
  // 395 by 306.
  const memory::Frame& frame = memory::Desktop::Get().WindowFrame();
  return {left_, top_, clientWidth_ + frame.left + frame.right,
          clientHeight_ + frame.top + frame.bottom};
}

void FormPeer::DoShow() {
  memory::Desktop& desktop = memory::Desktop::Get();
  visible_ = true;
  minimized_ = false;
  desktop.Changed(*this, memory::WindowChange::Shown);
  for (ControlPeer* child : children_) child->DoInvalidate();
  desktop.SetActive(this);
}

void FormPeer::DoHide() {
  memory::Desktop& desktop = memory::Desktop::Get();
  if (desktop.active_ == this) desktop.SetActive(nullptr);
  // Cleared before the watchers are told, so they find the window already hidden.
  visible_ = false;
  desktop.Changed(*this, memory::WindowChange::Hidden);
}

void FormPeer::DoActivate() {
  if (!visible_) return;
  minimized_ = false;
  memory::Desktop::Get().SetActive(this);
}

bool FormPeer::DoActive() const {
  return memory::Desktop::Get().active_ == this;
}

// A disabled window keeps no focus.
void FormPeer::DoSetEnabled(bool enabled) {
  enabled_ = enabled;
  if (!enabled) focus_ = nullptr;
}

TControl* FormPeer::DoFocusedControl() const {
  // focus_ outlasts the loss of activation, so an inactive window answers null while still
  // remembering its control.
  return DoActive() && focus_ ? &focus_->Control() : nullptr;
}

bool FormPeer::DoFocus(TControl* control) {
  if (!control) {
    focus_ = nullptr;
    return true;
  }
  ControlPeer& peer = control->Peer();
  // A refusal leaves the earlier focus in place.
  if (peer.window_ != this || !peer.TakesFocus()) return false;
  focus_ = &peer;
  return true;
}

std::unique_ptr<FormSystem> MakeFormSystem(TForm& form) {
  return std::make_unique<FormPeer>(form);
}

}  // namespace qg58
