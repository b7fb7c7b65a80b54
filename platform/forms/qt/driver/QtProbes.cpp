/*
 * Observes widgets from outside for the tests: event filters note what a control showed at each
 * paint and count a window's shows, hides and moves, and other probes measure fonts, focus and a
 * widget's end. The filters return false, so the widgets behave as if unwatched. Destroying a
 * probe destroys its peer, and Qt then drops the filter.
 */
#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

#include "platform/forms/qt/QtWidgets.h"
#include "tests/driver/Probes.h"

namespace qg58::driver {

namespace {

std::string TextOf(const QWidget& widget) {
  if (const auto* label = qobject_cast<const QLabel*>(&widget)) return label->text().toStdString();
  if (const auto* edit = qobject_cast<const QLineEdit*>(&widget)) return edit->text().toStdString();
  return {};
}

}  // namespace

class PaintWatcher::Peer : public QObject {
 public:
  Peer(PaintWatcher& watcher, QWidget& widget) : watcher_(watcher), widget_(widget) {
    widget.installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* event) override {
    // The filter runs before the widget handles the event, so this is the text about to be
    // painted; a repaint of unchanged text adds it again.
    if (event->type() == QEvent::Paint) watcher_.painted_.push_back(TextOf(widget_));
    return false;
  }

 private:
  PaintWatcher& watcher_;
  QWidget& widget_;
};

PaintWatcher::PaintWatcher(const TControl& control)
    : peer_(std::make_unique<Peer>(*this, qt::WidgetOf(control))) {}
PaintWatcher::~PaintWatcher() = default;

class WindowEvents::Peer : public QObject {
 public:
  Peer(WindowEvents& events, QWidget& window) : events_(events) { window.installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show) ++events_.shows_;
    if (event->type() == QEvent::Hide) ++events_.hides_;
    if (event->type() == QEvent::Move) ++events_.moves_;
    return false;
  }

 private:
  WindowEvents& events_;
};

WindowEvents::WindowEvents(const TForm& form)
    : peer_(std::make_unique<Peer>(*this, qt::WidgetOf(form))) {}
WindowEvents::~WindowEvents() = default;

class ControlWatch::Peer {
 public:
  explicit Peer(QWidget& widget) : widget_(&widget) {}
  // QPointer turns null when the widget is destroyed, which lets Gone be asked after the control
  // has ceased to exist.
  QPointer<QWidget> widget_;
};

ControlWatch::ControlWatch(const TControl& control)
    : peer_(std::make_unique<Peer>(qt::WidgetOf(control))) {}
ControlWatch::~ControlWatch() = default;
bool ControlWatch::Gone() const {
  return peer_->widget_.isNull();
}

TextExtent ExtentOf(const TControl& control, const std::string& text) {
  const QFontMetrics metrics(qt::WidgetOf(control).font());
  return {metrics.horizontalAdvance(QString::fromStdString(text)), metrics.height(),
          metrics.averageCharWidth()};
}

int TextHeightOf(const TForm& form) {
  return QFontMetrics(qt::WidgetOf(form).font()).height();
}

// True when the window's own widget has the focus; a focused control inside it gives false.
bool HasTheFocusItself(const TForm& form) {
  return QApplication::focusWidget() == &form.Peer();
}

}  // namespace qg58::driver
