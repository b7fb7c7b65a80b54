#include <QAccessible>
#include <QAccessibleEvent>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QWindow>

#include "platform/forms/Backend.h"
#include "platform/forms/Form.h"
#include "platform/forms/qt/QtPeers.h"

namespace qg58 {

namespace {

// The description's font where the system has it; otherwise DejaVu Sans, whose text at the
// description's usual 11 pixels is 13 pixels high, the height such layouts are drawn for.
QFont DescriptionFont(const TFontDescription& description, int pixelsPerInch, int displayDpi) {
  const QString family = qt::FromUtf8(description.Name);
  QFont font(QFontDatabase::hasFamily(family) ? family : QStringLiteral("DejaVu Sans"));
  font.setPixelSize(FontPixelHeight(description.Height, pixelsPerInch, displayDpi));
  return font;
}

// A window that announces itself as an alert is one to screen readers too.
QAccessibleInterface* AlertAccessible(const QString&, QObject* object) {
  auto* peer = dynamic_cast<FormPeer*>(object);
  if (!peer || !peer->Alert()) return nullptr;
  return new QAccessibleWidget(peer, QAccessible::AlertMessage);
}

}  // namespace

bool FormPeer::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::Show:
      if (alert_) {
        QAccessibleEvent shown(this, QAccessible::Alert);
        QAccessible::updateAccessibility(&shown);
      }
      [[fallthrough]];
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowActivate:
    case QEvent::UpdateRequest:
      if (placePending_) PlaceFrame();
      break;
    default:
      break;
  }
  if (event->type() == QEvent::WindowActivate) form_.Activated();
  if (event->type() == QEvent::WindowDeactivate) form_.Deactivated();
  return QWidget::event(event);
}

void FormPeer::closeEvent(QCloseEvent* event) {
  // The form hides the window or ends the loop itself.
  event->ignore();
  form_.CloseRequested();
}

// A window manager that honours the window's gravity puts the frame's corner where it was asked
// to, so that the move, if any, comes before the first paint of the window; without a window
// manager the frame stays empty and the window stands where it was put. A Wayland compositor
// places the windows itself.
void FormPeer::PlaceFrame() {
  if (!isVisible() || !windowHandle() || windowHandle()->frameMargins().isNull()) return;
  placePending_ = false;
  if (frameGeometry().topLeft() != place_) move(place_);
}

void FormPeer::DoFrame(std::string_view caption, int left, int top) {
  setWindowTitle(qt::FromUtf8(caption));
  // A minimised window goes by its icon text, for screen readers too: the caption as well.
  setWindowIconText(windowTitle());
  place_ = QPoint(left, top);
  placePending_ = !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
  // A top-level's position is that of its frame.
  if (placePending_) move(place_);
}

void FormPeer::DoSetClientSize(int width, int height) {
  resize(width, height);
}

ClientSize FormPeer::DoClientSize() const {
  return {width(), height()};
}

int FormPeer::DoFont(const TFontDescription& font, int pixelsPerInch) {
  const QFont chosen = DescriptionFont(font, pixelsPerInch, logicalDpiY());
  setFont(chosen);
  return QFontMetrics(chosen).height();
}

void FormPeer::DoTabOrder(const std::vector<TControl*>& order) {
  for (std::size_t i = 1; i < order.size(); ++i) {
    QWidget::setTabOrder(&order[i - 1]->Peer().Widget(), &order[i]->Peer().Widget());
  }
}

std::string FormPeer::DoCaption() const {
  return qt::ToUtf8(windowTitle());
}

TBounds FormPeer::DoPlace() const {
  const QRect frame = frameGeometry();
  return {frame.left(), frame.top(), frame.width(), frame.height()};
}

bool FormPeer::DoVisible() const {
  return isVisible();
}

void FormPeer::DoShow() {
  // A window hidden while minimised comes back restored, at the place and size it had.
  setWindowState(windowState() & ~Qt::WindowMinimized);
  show();
  raise();
  activateWindow();
}

void FormPeer::DoHide() {
  hide();
}

void FormPeer::DoActivate() {
  activateWindow();
}

bool FormPeer::DoActive() const {
  return isActiveWindow();
}

bool FormPeer::DoMinimized() const {
  return isMinimized();
}

bool FormPeer::DoEnabled() const {
  return isEnabled();
}

void FormPeer::DoSetEnabled(bool enabled) {
  setEnabled(enabled);
}

void FormPeer::DoClose() {
  close();
}

TControl* FormPeer::DoFocusedControl() const {
  const QWidget* focus = focusWidget();
  for (const auto& control : form_.Controls()) {
    if (&control->Peer().Widget() == focus) return control.get();
  }
  return nullptr;
}

bool FormPeer::DoFocus(TControl* control) {
  QWidget& widget = control ? control->Peer().Widget() : *this;
  if (!widget.isEnabled()) return false;
  widget.setFocus(Qt::OtherFocusReason);
  return true;
}

void FormPeer::DoAnnounceAsAlert() {
  [[maybe_unused]] static const bool factoryInstalled =
      (QAccessible::installFactory(AlertAccessible), true);
  alert_ = true;
}

std::unique_ptr<FormSystem> MakeFormSystem(TForm& form) {
  return std::make_unique<FormPeer>(form);
}

}  // namespace qg58
