#include "platform/forms/Form.h"

#include <algorithm>
#include <cmath>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QWidget>
#include <QWindow>

#include "platform/forms/ErrorReport.h"

namespace qg58 {

namespace {

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The description's font where the system has it; otherwise DejaVu Sans, whose text at the
// description's usual 11 pixels is 13 pixels high, the height such layouts are drawn for. The
// height's magnitude, in pixels at the description's resolution, is taken to the display's
// resolution as the characters' height whatever its sign: the descriptions here give negative
// heights, and a text-cell height would need the font's metrics before the font is chosen.
QFont DescriptionFont(const TFontDescription& description, int pixelsPerInch, int displayDpi) {
  const QString family = FromUtf8(description.Name);
  QFont font(QFontDatabase::hasFamily(family) ? family : QStringLiteral("DejaVu Sans"));
  const int size = std::abs(description.Height);
  font.setPixelSize(std::max(
      1, static_cast<int>(std::lround(static_cast<double>(size) * displayDpi / pixelsPerInch))));
  return font;
}

// Marks the Qt widget of a window that screen readers take for an alert.
constexpr const char* AlertProperty = "qg58Alert";

QAccessibleInterface* AlertAccessible(const QString& className, QObject* object) {
  // The window's widget declares no class of its own to Qt's meta-object system.
  if (className != QLatin1String("QWidget") || !object->property(AlertProperty).toBool())
    return nullptr;
  return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::AlertMessage);
}

}  // namespace

// The window's Qt widget. Its close box hides it or, for the main window, ends the event loop; and
// once the window manager has framed it, it gives the frame its share of the outer size.
class FormWindow : public QWidget {
 public:
  explicit FormWindow(TForm& form) : form_(form) {}

 protected:
  bool event(QEvent* event) override {
    switch (event->type()) {
      case QEvent::Show:
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::WindowActivate:
      case QEvent::UpdateRequest:
        if (outerSizePending_) FitOuterSize();
        break;
      default:
        break;
    }
    return QWidget::event(event);
  }

  // The application's other window, the main window, takes over the activation from a window
  // that hides.
  void setVisible(bool visible) override {
    const bool handsOverActivation = !visible && isActiveWindow();
    QWidget::setVisible(visible);
    TForm* heir = form_.activationHeir_;
    if (handsOverActivation && heir && heir->Visible()) heir->Window().activateWindow();
  }

  void closeEvent(QCloseEvent* event) override {
    if (form_.closesApplication_) {
      // The window stays until the application takes it down after the loop.
      event->ignore();
      QCoreApplication::exit(0);
    } else {
      event->accept();
    }
  }

 private:
  // Without a window manager the frame stays empty and the client area is the outer size.
  void FitOuterSize() {
    if (!isVisible() || !windowHandle()) return;
    const QMargins frame = windowHandle()->frameMargins();
    if (frame.isNull()) return;
    outerSizePending_ = false;
    resize(form_.outerWidth_ - frame.left() - frame.right(),
           form_.outerHeight_ - frame.top() - frame.bottom());
  }

  TForm& form_;
  bool outerSizePending_ = true;
};

TForm::TForm(std::string_view className)
    : className_(className), window_(std::make_unique<FormWindow>(*this)) {
  window_->setObjectName(FromUtf8(className));
}

TForm::~TForm() = default;

QWidget& TForm::Window() const {
  return *window_;
}

int TForm::Left() const {
  return window_->frameGeometry().left();
}
int TForm::Top() const {
  return window_->frameGeometry().top();
}
int TForm::Width() const {
  return window_->frameGeometry().width();
}
int TForm::Height() const {
  return window_->frameGeometry().height();
}

std::string TForm::Caption() const {
  return window_->windowTitle().toUtf8().toStdString();
}

bool TForm::Visible() const {
  return window_->isVisible();
}

void TForm::SetVisible(bool visible) {
  if (visible == Visible()) return;
  if (visible) {
    // A window hidden while minimised comes back restored, at the place and size it had.
    window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
    window_->show();
    window_->raise();
    window_->activateWindow();
  } else {
    window_->hide();
  }
}

void TForm::Close() {
  window_->close();
}

void TForm::AnnounceAsAlert() {
  [[maybe_unused]] static const bool factoryInstalled =
      (QAccessible::installFactory(AlertAccessible), true);
  window_->setProperty(AlertProperty, true);
}

TControl* TForm::FindComponent(std::string_view name) const {
  for (const auto& control : controls_) {
    if (control->Name() == name) return control.get();
  }
  return nullptr;
}

TControl& TForm::MakeControl(const TControlDescription& description) {
  QWidget& parent = *window_;
  std::unique_ptr<TControl> control;
  switch (description.Kind) {
    case TControlKind::Image:
      control = std::make_unique<TImage>(description.Name, parent);
      break;
    case TControlKind::Button: {
      auto button = std::make_unique<TButton>(description.Name, parent);
      button->SetCaption(description.Text);
      control = std::move(button);
      break;
    }
    case TControlKind::Edit: {
      auto edit = std::make_unique<TEdit>(description.Name, parent);
      edit->SetText(description.Text);
      control = std::move(edit);
      break;
    }
    case TControlKind::Label:
      control = std::make_unique<TLabel>(description.Name, parent);
      break;
    case TControlKind::Memo: {
      auto memo = std::make_unique<TMemo>(description.Name, parent);
      memo->SetLines(description.Lines);
      control = std::move(memo);
      break;
    }
  }
  controls_.push_back(std::move(control));
  return *controls_.back();
}

void TForm::ReadDescription(const std::function<void(std::string_view, TControl&)>& bindField,
                            const std::function<TNotifyEvent(std::string_view)>& bindMethod) {
  const TFormDescription& description = FindFormDescription(className_);

  window_->setWindowTitle(FromUtf8(description.Caption));
  const QFont font =
      DescriptionFont(description.Font, description.PixelsPerInch, window_->logicalDpiY());
  window_->setFont(font);
  const int textHeight = QFontMetrics(font).height();
  scaleFactor_ = static_cast<double>(textHeight) / description.TextHeight;
  auto scaled = [&](int value) {
    return textHeight == description.TextHeight
               ? value
               : static_cast<int>(std::lround(value * scaleFactor_));
  };

  // A top-level's position is that of its frame; its size is the client area's until the frame
  // is known.
  outerWidth_ = description.Width;
  outerHeight_ = description.Height;
  window_->move(description.Left, description.Top);
  window_->resize(outerWidth_, outerHeight_);

  std::vector<std::pair<int, TControl*>> tabOrder;
  std::vector<std::pair<const TControlDescription*, TControl*>> made;
  for (const TControlDescription& controlDescription : description.Controls) {
    TControl& control = MakeControl(controlDescription);
    made.emplace_back(&controlDescription, &control);
    bindField(controlDescription.Name, control);
    control.SetBounds(scaled(controlDescription.Left), scaled(controlDescription.Top),
                      scaled(controlDescription.Width), scaled(controlDescription.Height));
    // A label sizes itself to its caption from its place.
    if (auto* label = dynamic_cast<TLabel*>(&control)) label->SetCaption(controlDescription.Text);
    control.SetEnabled(controlDescription.Enabled);
    if (!controlDescription.Hint.empty()) control.SetHint(controlDescription.Hint);
    if (controlDescription.TabOrder >= 0)
      tabOrder.emplace_back(controlDescription.TabOrder, &control);
  }

  std::stable_sort(tabOrder.begin(), tabOrder.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 1; i < tabOrder.size(); ++i) {
    QWidget::setTabOrder(&tabOrder[i - 1].second->Widget(), &tabOrder[i].second->Widget());
  }
  // The first control in tab order that can take the focus gets it when the window is first
  // activated.
  for (const auto& [order, control] : tabOrder) {
    if (control->Enabled()) {
      control->Widget().setFocus(Qt::OtherFocusReason);
      break;
    }
  }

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
}

}  // namespace qg58
