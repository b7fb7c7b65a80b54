#include <bit>
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/forms/Controls.h"
#include "platform/forms/Letters.h"
#include "platform/forms/web/WebPeers.h"

namespace qg58 {

namespace {

// Pictures whose bitmap changed since the page last showed them.
std::unordered_set<ControlPeer*>& ChangedPictures() {
  static std::unordered_set<ControlPeer*> pictures;
  return pictures;
}

// The bitmap at the page's device pixels, as RGBA: each device pixel the colour of the bitmap's
// pixel under its centre.
void ShowPicture(const TImage& image) {
  const TBitmap* bitmap = image.Bitmap();
  if (!bitmap) return;
  const int width = bitmap->Width();
  const int height = bitmap->Height();
  const double ratio = qg58_device_pixel_ratio();
  const int deviceWidth = static_cast<int>(width * ratio + 0.5);
  const int deviceHeight = static_cast<int>(height * ratio + 0.5);
  // TColor keeps red in bits 0-7, green in 8-15 and blue in 16-23; with the opaque alpha in bits
  // 24-31, the word's bytes in WebAssembly's little-endian memory are R, G, B and A.
  static_assert(std::endian::native == std::endian::little);
  std::vector<TColor> rgba = DevicePixels(*bitmap, deviceWidth, deviceHeight);
  for (TColor& pixel : rgba) pixel |= 0xFF000000u;
  qg58_image_show(image.Peer().Handle(), width, height,
                  reinterpret_cast<const std::uint8_t*>(rgba.data()), deviceWidth, deviceHeight);
}

// The page's element for a control of the kind.
const char* TagOf(TControlKind kind) {
  switch (kind) {
    case TControlKind::Button:
      return "button";
    case TControlKind::Edit:
      return "input";
    case TControlKind::Label:
      return "span";
    case TControlKind::Memo:
      return "textarea";
    case TControlKind::Image:
      return "canvas";
  }
  return "span";
}

}  // namespace

void web::ShowChangedPictures() {
  std::unordered_set<ControlPeer*> pictures;
  pictures.swap(ChangedPictures());
  for (ControlPeer* picture : pictures) ShowPicture(static_cast<const TImage&>(picture->Control()));
}

ControlPeer::ControlPeer(TControl& control, TForm& owner, TControlKind kind, Events events)
    : control_(control),
      kind_(kind),
      handle_(qg58_control_new(owner.Peer().Handle(), TagOf(kind), control.Name().c_str())),
      events_(std::move(events)) {
  web::Register(handle_, *this);
}

ControlPeer::~ControlPeer() {
  ChangedPictures().erase(this);
  web::Unregister(handle_);
  qg58_control_destroy(handle_);
}

std::string ControlPeer::DoText() const {
  return web::PageText(
      [this](char* buffer, int size) { return qg58_control_text(handle_, buffer, size); });
}

// A button keeps its caption as the program set it and shows it with its access key underlined.
void ControlPeer::DoSetText(std::string_view text) {
  if (kind_ == TControlKind::Button) {
    const TShownCaption shown = ShownCaption(text);
    qg58_button_set_caption(handle_, std::string(text).c_str(), shown.before.c_str(),
                            shown.accessKey.c_str(), shown.after.c_str());
    return;
  }
  qg58_control_set_text(handle_, std::string(text).c_str());
}

std::string ControlPeer::Attribute(const char* name) const {
  return web::PageText([this, name](char* buffer, int size) {
    return qg58_control_attribute(handle_, name, buffer, size);
  });
}

void ControlPeer::SetAttribute(const char* name, std::string_view value) {
  qg58_control_set_attribute(handle_, name, std::string(value).c_str());
}

TBounds ControlPeer::DoBounds() const {
  int bounds[4] = {};
  qg58_control_bounds(handle_, bounds);
  return {bounds[0], bounds[1], bounds[2], bounds[3]};
}

void ControlPeer::DoSetBounds(const TBounds& bounds) {
  qg58_control_set_bounds(handle_, bounds.left, bounds.top, bounds.width, bounds.height);
}

void ControlPeer::DoSetEnabled(bool enabled) {
  qg58_control_set_enabled(handle_, enabled);
}

bool ControlPeer::DoFocused() const {
  return qg58_control_focused(handle_) != 0;
}

// The page paints its other elements itself.
void ControlPeer::DoInvalidate() {
  if (kind_ == TControlKind::Image) ChangedPictures().insert(this);
}

std::unique_ptr<ControlSystem> MakeControlSystem(TButton& button, TForm& owner) {
  return std::make_unique<ControlPeer>(button, owner, TControlKind::Button,
                                       [&button](web::EventKind kind, int) {
                                         if (kind == web::EventKind::Click) button.Clicked();
                                       });
}

std::unique_ptr<ControlSystem> MakeControlSystem(TEdit& edit, TForm& owner) {
  return std::make_unique<ControlPeer>(edit, owner, TControlKind::Edit,
                                       [&edit](web::EventKind kind, int arg) {
                                         if (kind == web::EventKind::Changed) {
                                           edit.TextChanged();
                                         } else if (kind == web::EventKind::Pressed) {
                                           edit.MousePressed(arg != 0);
                                         } else if (kind == web::EventKind::Released) {
                                           edit.MouseReleased((arg & 1) != 0, (arg & 2) != 0);
                                         }
                                       });
}

std::unique_ptr<ControlSystem> MakeControlSystem(TLabel& label, TForm& owner) {
  return std::make_unique<ControlPeer>(label, owner, TControlKind::Label);
}

std::unique_ptr<ControlSystem> MakeControlSystem(TMemo& memo, TForm& owner) {
  return std::make_unique<ControlPeer>(memo, owner, TControlKind::Memo);
}

// The bitmap is the picture: at another device-pixel ratio it is shown again from it, each of its
// pixels a block of whole device pixels again.
std::unique_ptr<ControlSystem> MakeControlSystem(TImage& image, TForm& owner) {
  return std::make_unique<ControlPeer>(image, owner, TControlKind::Image,
                                       [&image](web::EventKind kind, int) {
                                         if (kind == web::EventKind::Rescaled) image.Invalidate();
                                       });
}

}  // namespace qg58
