#include "platform/forms/Controls.h"

#include <utility>

#include "platform/forms/Backend.h"
#include "platform/forms/ErrorReport.h"

namespace qg58 {

TControl::TControl(std::string_view name) : name_(name) {}

TControl::~TControl() {
  DestroyPeer();
}

void TControl::DestroyPeer() noexcept {
  peer_.reset();
}

int TControl::Left() const {
  return peer_->DoBounds().left;
}
int TControl::Top() const {
  return peer_->DoBounds().top;
}
int TControl::Width() const {
  return peer_->DoBounds().width;
}
int TControl::Height() const {
  return peer_->DoBounds().height;
}

void TControl::DoSetBounds(int left, int top, int width, int height) {
  peer_->DoSetBounds({left, top, width, height});
}

void TControl::SetBounds(int left, int top, int width, int height) {
  placeSet_ = widthSet_ = heightSet_ = true;
  DoSetBounds(left, top, width, height);
}

void TControl::SetWidth(int width) {
  widthSet_ = true;
  DoSetBounds(Left(), Top(), width, Height());
}

void TControl::SetHeight(int height) {
  heightSet_ = true;
  DoSetBounds(Left(), Top(), Width(), height);
}

void TControl::SetEnabled(bool enabled) {
  enabled_ = enabled;
  peer_->DoSetEnabled(enabled);
}

bool TControl::Focused() const {
  return peer_->DoFocused();
}

std::string TControl::Hint() const {
  return peer_->DoHint();
}

void TControl::SetHint(std::string_view hint) {
  peer_->DoSetHint(hint);
  SetAccessibleName(hint);
}

std::string TControl::AccessibleName() const {
  return peer_->DoAccessibleName();
}

void TControl::SetAccessibleName(std::string_view name) {
  peer_->DoSetAccessibleName(name);
}

std::string TControl::AccessibleDescription() const {
  return peer_->DoAccessibleDescription();
}

void TControl::SetAccessibleDescription(std::string_view description) {
  peer_->DoSetAccessibleDescription(description);
}

TButton::TButton(std::string_view name, TForm& owner) : TControl(name) {
  peer_ = MakeControlSystem(*this, owner);
}
TEdit::TEdit(std::string_view name, TForm& owner) : TControl(name) {
  peer_ = MakeControlSystem(*this, owner);
}
TLabel::TLabel(std::string_view name, TForm& owner) : TControl(name) {
  peer_ = MakeControlSystem(*this, owner);
}
TMemo::TMemo(std::string_view name, TForm& owner) : TControl(name) {
  peer_ = MakeControlSystem(*this, owner);
}
TImage::TImage(std::string_view name, TForm& owner) : TControl(name) {
  peer_ = MakeControlSystem(*this, owner);
}

std::string TButton::Caption() const {
  return peer_->DoText();
}
void TButton::SetCaption(std::string_view caption) {
  peer_->DoSetText(caption);
}

void TButton::Clicked() {
  CallHandler(OnClick, this);
}

std::string TEdit::Text() const {
  return peer_->DoText();
}

void TEdit::SetText(std::string_view text) {
  peer_->DoSetText(text);
  TextChanged();
}

std::string TLabel::Caption() const {
  return peer_->DoText();
}
void TLabel::SetCaption(std::string_view caption) {
  peer_->DoSetText(caption);
}

std::string TMemo::Text() const {
  return peer_->DoText();
}
void TMemo::SetText(std::string_view text) {
  peer_->DoSetText(text);
}

TButton::~TButton() {
  DestroyPeer();
}
TEdit::~TEdit() {
  DestroyPeer();
}
TLabel::~TLabel() {
  DestroyPeer();
}
TMemo::~TMemo() {
  DestroyPeer();
}
TImage::~TImage() {
  DestroyPeer();
}

void TEdit::TextChanged() {
  std::string text = Text();
  if (text == text_) return;
  text_ = std::move(text);
  ++changeCount_;
  CallHandler(OnChange, this);
}

void TEdit::MouseReleased(bool leftButton, bool inside) {
  if (clicks_.Released(leftButton, inside)) CallHandler(OnClick, this);
}

std::vector<std::string> TMemo::Lines() const {
  std::vector<std::string> lines;
  const std::string text = Text();
  std::size_t start = 0;
  // "a\n\nb" gives "a", "" and "b"; after a closing '\n' start equals the size, so no extra empty
  // line follows.
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      // Typed text may end without a line end; its last line counts all the same.
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

void TMemo::SetLines(const std::vector<std::string_view>& lines) {
  std::string text;
  for (std::string_view line : lines) {
    text += line;
    text += '\n';
  }
  SetText(text);
}

void TImage::SetBitmap(std::unique_ptr<TBitmap> bitmap) {
  bitmap_ = std::move(bitmap);
  if (bitmap_) bitmap_->OnChange = [this] { Invalidate(); };
  // Needed for a null bitmap too, as the old picture is gone.
  Invalidate();
}

void TImage::Invalidate() {
  if (peer_) peer_->DoInvalidate();
}

}  // namespace qg58
