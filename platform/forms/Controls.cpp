#include "platform/forms/Controls.h"

#include <limits>

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/forms/ErrorReport.h"

namespace qg58 {

namespace {

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToUtf8(const QString& text) {
  return text.toUtf8().toStdString();
}

// Turns a press and release of the left mouse button inside a widget into one click. The second
// press of a double click is a press too: every click of the user counts.
class ClickFilter : public QObject {
 public:
  ClickFilter(QWidget& widget, TNotifyEvent& event, TObject& sender)
      : QObject(&widget), widget_(widget), event_(event), sender_(sender) {
    widget.installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &widget_) return false;
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
      pressed_ = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    } else if (event->type() == QEvent::MouseButtonRelease) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::LeftButton && pressed_) {
        pressed_ = false;
        if (widget_.rect().contains(mouse->position().toPoint())) CallHandler(event_, &sender_);
      }
    }
    return false;
  }

 private:
  QWidget& widget_;
  TNotifyEvent& event_;
  TObject& sender_;
  bool pressed_ = false;
};

// Paints the bitmap of a picture control, unscaled, from the top-left corner.
class ImageView : public QWidget {
 public:
  explicit ImageView(QWidget& parent) : QWidget(&parent) {}

  const TBitmap* bitmap = nullptr;

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!bitmap) return;
    QPainter painter(this);
    painter.drawImage(0, 0, bitmap->Image());
  }
};

}  // namespace

TControl::TControl(std::string_view name, QWidget* widget) : name_(name), widget_(widget) {
  widget_->setObjectName(FromUtf8(name));
}

TControl::~TControl() {
  delete widget_;
}

QWidget& TControl::Widget() const {
  return *widget_;
}

int TControl::Left() const {
  return widget_->x();
}
int TControl::Top() const {
  return widget_->y();
}
int TControl::Width() const {
  return widget_->width();
}
int TControl::Height() const {
  return widget_->height();
}

void TControl::SetBounds(int left, int top, int width, int height) {
  widget_->setGeometry(left, top, width, height);
}

void TControl::SetWidth(int width) {
  widget_->resize(width, widget_->height());
}
void TControl::SetHeight(int height) {
  widget_->resize(widget_->width(), height);
}

bool TControl::Enabled() const {
  return widget_->isEnabledTo(widget_->window());
}
void TControl::SetEnabled(bool enabled) {
  widget_->setEnabled(enabled);
}

void TControl::SetHint(std::string_view hint) {
  widget_->setToolTip(FromUtf8(hint));
  SetAccessibleName(hint);
}

void TControl::SetAccessibleName(std::string_view name) {
  widget_->setAccessibleName(FromUtf8(name));
}

void TControl::SetAccessibleDescription(std::string_view description) {
  widget_->setAccessibleDescription(FromUtf8(description));
}

TButton::TButton(std::string_view name, QWidget& parent)
    : TControl(name, new QPushButton(&parent)) {
  // Enter on the focused button clicks it, also outside a dialog.
  Button().setAutoDefault(true);
  QObject::connect(&Button(), &QPushButton::clicked, &Button(),
                   [this] { CallHandler(OnClick, this); });
}

QPushButton& TButton::Button() const {
  return static_cast<QPushButton&>(Widget());
}
std::string TButton::Caption() const {
  return ToUtf8(Button().text());
}
void TButton::SetCaption(std::string_view caption) {
  Button().setText(FromUtf8(caption));
}

TEdit::TEdit(std::string_view name, QWidget& parent) : TControl(name, new QLineEdit(&parent)) {
  LineEdit().setMaxLength(std::numeric_limits<int>::max());
  QObject::connect(&LineEdit(), &QLineEdit::textChanged, &LineEdit(), [this] {
    ++changeCount_;
    CallHandler(OnChange, this);
  });
  new ClickFilter(LineEdit(), OnClick, *this);
}

QLineEdit& TEdit::LineEdit() const {
  return static_cast<QLineEdit&>(Widget());
}
std::string TEdit::Text() const {
  return ToUtf8(LineEdit().text());
}
void TEdit::SetText(std::string_view text) {
  LineEdit().setText(FromUtf8(text));
}

TLabel::TLabel(std::string_view name, QWidget& parent) : TControl(name, new QLabel(&parent)) {
  Label().setTextFormat(Qt::PlainText);
}

QLabel& TLabel::Label() const {
  return static_cast<QLabel&>(Widget());
}
std::string TLabel::Caption() const {
  return ToUtf8(Label().text());
}

void TLabel::SetCaption(std::string_view caption) {
  Label().setText(FromUtf8(caption));
  Label().adjustSize();
}

TMemo::TMemo(std::string_view name, QWidget& parent) : TControl(name, new QPlainTextEdit(&parent)) {
  TextEdit().setLineWrapMode(QPlainTextEdit::WidgetWidth);
  TextEdit().setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  TextEdit().setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

QPlainTextEdit& TMemo::TextEdit() const {
  return static_cast<QPlainTextEdit&>(Widget());
}

std::vector<std::string> TMemo::Lines() const {
  std::vector<std::string> lines;
  const QString text = TextEdit().toPlainText();
  if (text.isEmpty()) return lines;
  for (const QString& line : text.split(QChar('\n'))) {
    lines.push_back(ToUtf8(line));
  }
  return lines;
}

void TMemo::SetLines(const std::vector<std::string_view>& lines) {
  QStringList text;
  for (std::string_view line : lines) text.append(FromUtf8(line));
  TextEdit().setPlainText(text.join(QChar('\n')));
}

TImage::TImage(std::string_view name, QWidget& parent) : TControl(name, new ImageView(parent)) {}

void TImage::SetBitmap(std::unique_ptr<TBitmap> bitmap) {
  auto& view = static_cast<ImageView&>(Widget());
  bitmap_ = std::move(bitmap);
  view.bitmap = bitmap_.get();
  if (bitmap_)
    bitmap_->OnChange = [view = QPointer<ImageView>(&view)] {
      if (view) view->update();
    };
  view.update();
}

}  // namespace qg58
