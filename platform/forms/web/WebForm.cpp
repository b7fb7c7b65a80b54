#include <emscripten.h>

#include <exception>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/forms/Backend.h"
#include "platform/forms/Controls.h"
#include "platform/forms/ErrorReport.h"
#include "platform/forms/Form.h"
#include "platform/forms/web/WebPeers.h"

namespace qg58 {

namespace {

std::unordered_map<int, web::EventTarget*>& Targets() {
  static std::unordered_map<int, web::EventTarget*> targets;
  return targets;
}

}  // namespace

void web::Register(int handle, EventTarget& target) {
  Targets()[handle] = &target;
}

void web::Unregister(int handle) {
  Targets().erase(handle);
}

web::EventTarget* web::Target(int handle) {
  const auto found = Targets().find(handle);
  return found == Targets().end() ? nullptr : found->second;
}

FormPeer::FormPeer(TForm& form) : form_(form), handle_(qg58_window_new(form.ClassName().c_str())) {
  web::Register(handle_, *this);
}

FormPeer::~FormPeer() {
  web::Unregister(handle_);
  qg58_window_destroy(handle_);
}

void FormPeer::DoFrame(std::string_view caption, int left, int top) {
  caption_ = caption;
  qg58_window_frame(handle_, caption_.c_str(), left, top);
}

void FormPeer::DoSetClientSize(int width, int height) {
  qg58_window_set_client_size(handle_, width, height);
}

ClientSize FormPeer::DoClientSize() const {
  int size[2] = {};
  qg58_window_client_size(handle_, size);
  return {size[0], size[1]};
}

// The page's pixels are CSS pixels, 96 to the inch: the description's height in pixels at its
// resolution is taken to them, whatever its sign, as the characters' height.
int FormPeer::DoFont(const TFontDescription& font, int pixelsPerInch) {
  return qg58_window_font(handle_, std::string(font.Name).c_str(),
                          FontPixelHeight(font.Height, pixelsPerInch, LayoutPixelsPerInch));
}

void FormPeer::DoTabOrder(const std::vector<TControl*>& order) {
  std::vector<int> handles;
  for (const TControl* control : order) handles.push_back(control->Peer().Handle());
  qg58_window_tab_order(handle_, handles.data(), static_cast<int>(handles.size()));
}

TBounds FormPeer::DoPlace() const {
  int place[4] = {};
  qg58_window_place(handle_, place);
  return {place[0], place[1], place[2], place[3]};
}

bool FormPeer::DoVisible() const {
  return qg58_window_visible(handle_) != 0;
}

void FormPeer::DoShow() {
  qg58_window_show(handle_);
}

void FormPeer::DoHide() {
  qg58_window_hide(handle_);
}

void FormPeer::DoActivate() {
  qg58_window_activate(handle_);
}

bool FormPeer::DoActive() const {
  return qg58_window_active(handle_) != 0;
}

bool FormPeer::DoEnabled() const {
  return qg58_window_enabled(handle_) != 0;
}

void FormPeer::DoSetEnabled(bool enabled) {
  qg58_window_set_enabled(handle_, enabled);
}

// A close by the program is handled now, as on the other systems; only the user's close box
// reaches it as an event.
void FormPeer::DoClose() {
  form_.CloseRequested();
}

TControl* FormPeer::DoFocusedControl() const {
  const int focused =
      focusAtDeactivation_ ? focusAtDeactivation_ : qg58_window_focused_control(handle_);
  for (const auto& control : form_.Controls()) {
    if (control->Peer().Handle() == focused) return control.get();
  }
  return nullptr;
}

bool FormPeer::DoFocus(TControl* control) {
  return qg58_window_focus(handle_, control ? control->Peer().Handle() : 0) != 0;
}

// The window is described by its labels and memos, the message first as the form has it.
void FormPeer::DoAnnounceAsAlert() {
  std::vector<int> texts;
  for (const auto& control : form_.Controls()) {
    if (dynamic_cast<const TLabel*>(control.get()) || dynamic_cast<const TMemo*>(control.get()))
      texts.push_back(control->Peer().Handle());
  }
  qg58_window_alert(handle_, texts.data(), static_cast<int>(texts.size()));
}

void FormPeer::Handle(web::EventKind kind, int arg) {
  switch (kind) {
    case web::EventKind::Activated:
      // A click that activated the window has put the focus into the control clicked by now: it
      // keeps it, as the press comes after the activation on the other systems.
      if (qg58_window_focused_control(handle_) == 0) form_.Activated();
      break;
    case web::EventKind::Deactivated:
      // The focus has left the window by now: the page tells which control had it.
      focusAtDeactivation_ = arg;
      form_.Deactivated();
      focusAtDeactivation_ = 0;
      break;
    case web::EventKind::CloseRequested:
      form_.CloseRequested();
      break;
    default:
      break;
  }
}

std::unique_ptr<FormSystem> MakeFormSystem(TForm& form) {
  return std::make_unique<FormPeer>(form);
}

}  // namespace qg58

// The button that Alt and a key reach in the window, asked by the page while the key's event is
// its own: a key that reaches none is left to the browser (Alt+F opens a browser's menu).
extern "C" EMSCRIPTEN_KEEPALIVE int qg58_access_key_target(int window, int typed, int place) {
  try {
    auto* form = dynamic_cast<qg58::FormPeer*>(qg58::web::Target(window));
    qg58::TButton* button = form ? form->Form().AccessKeyTarget(static_cast<char32_t>(typed),
                                                                static_cast<char32_t>(place))
                                 : nullptr;
    return button ? button->Peer().Handle() : 0;
  } catch (...) {
    qg58::ShowException(std::current_exception());
    return 0;
  }
}
