#include "platform/forms/Form.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/forms/Application.h"
#include "platform/forms/Backend.h"
#include "platform/forms/ErrorReport.h"
#include "platform/forms/Letters.h"

namespace qg58 {

namespace {

// A static inside a function exists from the first call on, so a window made during static
// initialisation finds the list ready.
std::vector<TForm*>& Forms() {
  static std::vector<TForm*> forms;
  return forms;
}

}  // namespace

const std::vector<TForm*>& AllForms() {
  return Forms();
}

TForm::TForm(std::string_view className) : className_(className) {
  system_ = MakeFormSystem(*this);
  Forms().push_back(this);
}

// The window leaves the list before anything is torn down, so a walk over AllForms never meets it
// half destroyed. The controls then go while the system window they were made in still exists.
TForm::~TForm() {
  std::erase(Forms(), this);
  controls_.clear();
  system_.reset();
}

std::string TForm::Caption() const {
  return system_->DoCaption();
}

int TForm::Left() const {
  return system_->DoPlace().left;
}
int TForm::Top() const {
  return system_->DoPlace().top;
}
int TForm::Width() const {
  return system_->DoPlace().width;
}
int TForm::Height() const {
  return system_->DoPlace().height;
}

int TForm::ClientWidth() const {
  return system_->DoClientSize().width;
}
int TForm::ClientHeight() const {
  return system_->DoClientSize().height;
}

bool TForm::Visible() const {
  return system_->DoVisible();
}

void TForm::SetVisible(bool visible) {
  if (visible == Visible()) return;
  if (visible) {
    system_->DoShow();
    return;
  }
  // Read before DoHide, because a hidden window no longer counts as active. Deactivated must also
  // run first, while the system can still name the focused control.
  const bool handsOverActivation = Active();
  if (handsOverActivation) Deactivated();
  system_->DoHide();
  // A hidden heir is passed over: activating is not meant to make it visible. Without an heir the
  // choice of the next active window is left to the system.
  if (handsOverActivation && activationHeir_ && activationHeir_->Visible())
    activationHeir_->Activate();
}

void TForm::Close() {
  system_->DoClose();
}

bool TForm::Active() const {
  return system_->DoActive();
}

bool TForm::Minimized() const {
  return system_->DoMinimized();
}

bool TForm::Enabled() const {
  return system_->DoEnabled();
}

void TForm::SetEnabled(bool enabled) {
  system_->DoSetEnabled(enabled);
}

void TForm::Activate() {
  system_->DoActivate();
}

TControl* TForm::ActiveControl() const {
  // The live focus counts only while the window is active. If it is inactive, or active with no
  // control focused, the remembered control is the answer.
  TControl* focused = Active() ? system_->DoFocusedControl() : nullptr;
  return focused ? focused : savedFocus_;
}

void TForm::AnnounceAsAlert() {
  system_->DoAnnounceAsAlert();
}

void TForm::Activated() {
  RestoreFocus();
}

void TForm::Deactivated() {
  // When no control has the focus, the earlier savedFocus_ stays, so one deactivation without
  // focus does not lose the user's place.
  if (TControl* focused = system_->DoFocusedControl()) savedFocus_ = focused;
}

void TForm::RestoreFocus() {
  // DoFocus reports whether the control took the focus; a refusal ends in the same fallback as
  // having nothing saved.
  if (!savedFocus_ || !system_->DoFocus(savedFocus_)) system_->DoFocus(nullptr);
}

TButton* TForm::AccessKeyTarget(char32_t typed, char32_t place) const {
  if (!Enabled()) return nullptr;
  const auto reached = [&](char32_t letter) -> TButton* {
    if (!letter) return nullptr;
    for (const auto& control : controls_) {
      auto* button = dynamic_cast<TButton*>(control.get());
      if (button && button->Enabled() && AccessKeyOf(button->Caption()) == ToLower(letter))
        return button;
    }
    return nullptr;
  };
  const char32_t upper = ToUpper(typed);
  if (TButton* button = reached(typed); button || (upper >= U'A' && upper <= U'Z')) return button;
  return reached(place);
}

void TForm::CloseRequested() {
  // The flag alone is not enough: with no application object there is no loop to end, and the
  // window just hides.
  if (closesApplication_ && Application) {
    Application->Terminate();
  } else {
    Hide();
  }
}

TControl* TForm::FindComponent(std::string_view name) const {
  for (const auto& control : controls_) {
    if (control->Name() == name) return control.get();
  }
  return nullptr;
}

// Makes the control with its text, but leaves a label's caption to ReadDescription. Position,
// enabled state, hint and events are also set there or in ScaleTo.
TControl& TForm::MakeControl(const TControlDescription& description) {
  std::unique_ptr<TControl> control;
  switch (description.Kind) {
    case TControlKind::Image:
      control = std::make_unique<TImage>(description.Name, *this);
      break;
    case TControlKind::Button: {
      auto button = std::make_unique<TButton>(description.Name, *this);
      button->SetCaption(description.Text);
      control = std::move(button);
      break;
    }
    case TControlKind::Edit: {
      auto edit = std::make_unique<TEdit>(description.Name, *this);
      edit->SetText(description.Text);
      control = std::move(edit);
      break;
    }
    case TControlKind::Label:
      control = std::make_unique<TLabel>(description.Name, *this);
      break;
    case TControlKind::Memo: {
      auto memo = std::make_unique<TMemo>(description.Name, *this);
      memo->SetLines(description.Lines);
      control = std::move(memo);
      break;
    }
  }
  // Appending keeps controls_ index for index with description.Controls, which ScaleTo relies on.
  controls_.push_back(std::move(control));
  return *controls_.back();
}

void TForm::ScaleTo(int textHeight) {
  const TFormDescription& description = FindFormDescription(className_);
  textHeight_ = textHeight;
  scaleFactor_ = static_cast<double>(textHeight) / description.TextHeight;
  const TWindowLayout layout = LayoutAt(description, textHeight);
  // The controls were made in the order of the description.
  for (std::size_t i = 0; i < controls_.size() && i < layout.Controls.size(); ++i) {
    TControl& control = *controls_[i];
    const TBounds& place = layout.Controls[i];
    const bool sizesItself = dynamic_cast<TLabel*>(&control) != nullptr;
    control.DoSetBounds(control.placeSet_ ? control.Left() : place.left,
                        control.placeSet_ ? control.Top() : place.top,
                        control.widthSet_ || sizesItself ? control.Width() : place.width,
                        control.heightSet_ || sizesItself ? control.Height() : place.height);
  }
  FitClientArea(layout);
}

void TForm::FitClientArea(const TWindowLayout& layout) {
  int width = layout.ClientWidth;
  int height = layout.ClientHeight;
  for (std::size_t i = 0; i < controls_.size() && i < layout.Controls.size(); ++i) {
    const TControl& control = *controls_[i];
    if (dynamic_cast<const TLabel*>(&control)) continue;
    const TBounds& place = layout.Controls[i];
    width = std::max(
        width, control.Left() + control.Width() + layout.ClientWidth - (place.left + place.width));
    height = std::max(height, control.Top() + control.Height() + layout.ClientHeight -
                                  (place.top + place.height));
  }
  system_->DoSetClientSize(width, height);
}

void TForm::ReadDescription(const std::function<void(std::string_view, TControl&)>& bindField,
                            const std::function<TNotifyEvent(std::string_view)>& bindMethod) {
  const TFormDescription& description = FindFormDescription(className_);
  if (description.TextHeight < 1) {
    throw EReadError("Text height " + std::to_string(description.TextHeight) + " of " + className_ +
                     " is not a height");
  }

  system_->DoFrame(description.Caption, description.Left, description.Top);
  const int textHeight = system_->DoFont(description.Font, description.PixelsPerInch);

  std::vector<std::pair<int, TControl*>> tabOrder;
  std::vector<std::pair<const TControlDescription*, TControl*>> made;
  for (const TControlDescription& controlDescription : description.Controls) {
    TControl& control = MakeControl(controlDescription);
    made.emplace_back(&controlDescription, &control);
    bindField(controlDescription.Name, control);
    if (auto* label = dynamic_cast<TLabel*>(&control)) label->SetCaption(controlDescription.Text);
    control.SetEnabled(controlDescription.Enabled);
    if (!controlDescription.Hint.empty()) control.SetHint(controlDescription.Hint);
    if (controlDescription.TabOrder >= 0)
      tabOrder.emplace_back(controlDescription.TabOrder, &control);
  }

  ScaleTo(textHeight);

  std::stable_sort(tabOrder.begin(), tabOrder.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<TControl*> order;
  // The first control in tab order that can take the focus gets it when the window is first
  // activated.
  TControl* first = nullptr;
  for (const auto& [position, control] : tabOrder) {
    order.push_back(control);
    if (!first && control->Enabled()) first = control;
  }
  system_->DoTabOrder(order);
  savedFocus_ = first;

  for (const auto& [controlDescription, control] : made) {
    if (!controlDescription->OnClick.empty()) {
      if (auto* button = dynamic_cast<TButton*>(control)) {
        button->OnClick = bindMethod(controlDescription->OnClick);
      } else if (auto* edit = dynamic_cast<TEdit*>(control)) {
        edit->OnClick = bindMethod(controlDescription->OnClick);
      } else {
        throw EReadError("Control " + control->Name() + " has no click event");
      }
    }
    if (!controlDescription->OnChange.empty()) {
      auto* edit = dynamic_cast<TEdit*>(control);
      if (!edit) throw EReadError("Control " + control->Name() + " has no change event");
      edit->OnChange = bindMethod(controlDescription->OnChange);
    }
  }
  if (!description.OnCreate.empty()) OnCreate = bindMethod(description.OnCreate);

  CallHandler(OnCreate, this);
  FitClientArea(LayoutAt(description, textHeight_));
}

}  // namespace qg58
