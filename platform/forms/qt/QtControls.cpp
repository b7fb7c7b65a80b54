/*
 * Builds the Qt widget behind each kind of control and wraps it in a ControlPeer, through which
 * the control's text is read and written. Each MakeControlSystem overload creates its widget as a
 * child of the owner form's peer, connects what the control must hear of, and ends in MakePeer.
 * Clicks, edits and mouse buttons travel back by direct calls on the control, which the
 * connections and the filter hold by reference, so it must outlive its widget. Pictures go the
 * other way: the view reads the control's bitmap at each paint.
 */
#include <cstddef>
#include <limits>
#include <memory>

#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/forms/Controls.h"
#include "platform/forms/qt/QtPeers.h"
#include "platform/forms/qt/QtWidgets.h"

namespace qg58 {

namespace {

// Tells an entry box of each press and release of a mouse button on its widget.
class MouseFilter : public QObject {
 public:
  MouseFilter(QWidget& widget, TEdit& edit) : QObject(&widget), widget_(widget), edit_(edit) {
    widget.installEventFilter(this);
  }

  // Returns false on every path, so the widget still handles the event itself. Qt delivers the
  // second press of a double click as MouseButtonDblClick; counting it as a press keeps each
  // release paired with one.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &widget_) return false;
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
      edit_.MousePressed(static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton);
    } else if (event->type() == QEvent::MouseButtonRelease) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      // Qt sends the release to the widget that took the press even when the pointer has left it,
      // hence the test against the widget's rectangle.
      edit_.MouseReleased(mouse->button() == Qt::LeftButton,
                          widget_.rect().contains(mouse->position().toPoint()));
    }
    return false;
  }

 private:
  QWidget& widget_;
  TEdit& edit_;
};

// The pixels of an area inside the bitmap as Qt paints them.
QImage ImageOfArea(const TBitmap& bitmap, const QRect& area) {
  QImage image(area.size(), QImage::Format_RGB32);
  for (int y = 0; y < area.height(); ++y) {
    // Rows lie top first, Width() pixels apart: in a bitmap 100 wide, row 2 of an area at left 10,
    // top 20 starts at pixel 22 * 100 + 10 = 2210. The area must lie inside the bitmap, as nothing
    // here checks it.
    const TColor* pixels = bitmap.Pixels() +
                           static_cast<std::ptrdiff_t>(area.top() + y) * bitmap.Width() +
                           area.left();
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < area.width(); ++x) {
      // TColor keeps red in bits 0-7 and blue in 16-23; a QRgb keeps blue in 0-7, red in 16-23.
      const TColor colour = pixels[x];
      // For example 0x332211 has red 0x11, green 0x22 and blue 0x33, and becomes 0xFF112233, since
      // qRgb sets full alpha.
      line[x] = qRgb(static_cast<int>(colour & 0xFF), static_cast<int>(colour >> 8 & 0xFF),
                     static_cast<int>(colour >> 16 & 0xFF));
    }
  }
  return image;
}

// Paints the picture control's bitmap, unscaled, from the top-left corner.
class ImageView : public QWidget {
 public:
  ImageView(QWidget& parent, const TImage& image) : QWidget(&parent), image_(image) {}

 protected:
  void paintEvent(QPaintEvent* event) override {
    const TBitmap* bitmap = image_.Bitmap();
    if (!bitmap) return;
    QPainter painter(this);
    // Clipping keeps ImageOfArea within the pixels and converts only what needs repainting: a 200
    // by 100 view of a 120 by 80 bitmap draws at most 120 by 80.
    const QRect area = event->rect() & QRect(0, 0, bitmap->Width(), bitmap->Height());
    if (area.isEmpty()) return;
    painter.drawImage(area.topLeft(), ImageOfArea(*bitmap, area));
  }

 private:
  const TImage& image_;
};

std::unique_ptr<ControlSystem> MakePeer(QWidget* widget, const TControl& control) {
  widget->setObjectName(qt::FromUtf8(control.Name()));
  return std::make_unique<ControlPeer>(widget);
}

}  // namespace

QImage qt::ImageOf(const TBitmap& bitmap) {
  return ImageOfArea(bitmap, QRect(0, 0, bitmap.Width(), bitmap.Height()));
}

std::string ControlPeer::DoText() const {
  if (const auto* button = qobject_cast<const QPushButton*>(widget_))
    return qt::ToUtf8(button->text());
  if (const auto* edit = qobject_cast<const QLineEdit*>(widget_)) return qt::ToUtf8(edit->text());
  if (const auto* label = qobject_cast<const QLabel*>(widget_)) return qt::ToUtf8(label->text());
  if (const auto* memo = qobject_cast<const QPlainTextEdit*>(widget_))
    return qt::ToUtf8(memo->toPlainText());
  return {};
}

void ControlPeer::DoSetText(std::string_view text) {
  if (auto* button = qobject_cast<QPushButton*>(widget_)) {
    button->setText(qt::FromUtf8(text));
  } else if (auto* edit = qobject_cast<QLineEdit*>(widget_)) {
    // A text that differs from the present one emits textChanged, so the control's TextChanged
    // runs for the program's own changes too.
    edit->setText(qt::FromUtf8(text));
  } else if (auto* label = qobject_cast<QLabel*>(widget_)) {
    label->setText(qt::FromUtf8(text));
    label->adjustSize();
  } else if (auto* memo = qobject_cast<QPlainTextEdit*>(widget_)) {
    memo->setPlainText(qt::FromUtf8(text));
  }
}

std::unique_ptr<ControlSystem> MakeControlSystem(TButton& control, TForm& owner) {
  auto* button = new QPushButton(&owner.Peer());
  // Enter on the focused button clicks it, also outside a dialog.
  button->setAutoDefault(true);
  // The button as context ends the connection with the widget.
  QObject::connect(button, &QPushButton::clicked, button, [&control] { control.Clicked(); });
  return MakePeer(button, control);
}

std::unique_ptr<ControlSystem> MakeControlSystem(TEdit& control, TForm& owner) {
  auto* edit = new QLineEdit(&owner.Peer());
  // Qt's default limit of 32767 characters would cut longer text.
  edit->setMaxLength(std::numeric_limits<int>::max());
  QObject::connect(edit, &QLineEdit::textChanged, edit, [&control] { control.TextChanged(); });
  // The edit is the filter's parent and deletes it.
  new MouseFilter(*edit, control);
  return MakePeer(edit, control);
}

std::unique_ptr<ControlSystem> MakeControlSystem(TLabel& control, TForm& owner) {
  auto* label = new QLabel(&owner.Peer());
  // Qt would otherwise guess the format and could render a caption such as "<b>x</b>" as markup.
  label->setTextFormat(Qt::PlainText);
  return MakePeer(label, control);
}

std::unique_ptr<ControlSystem> MakeControlSystem(TMemo& control, TForm& owner) {
  auto* memo = new QPlainTextEdit(&owner.Peer());
  memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  return MakePeer(memo, control);
}

std::unique_ptr<ControlSystem> MakeControlSystem(TImage& control, TForm& owner) {
  return MakePeer(new ImageView(owner.Peer(), control), control);
}

}  // namespace qg58
