#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <QAccessible>
#include <QAccessibleEvent>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QWindow>

#include "platform/forms/Backend.h"
#include "platform/forms/Form.h"
#include "platform/forms/qt/QtPeers.h"

namespace qg58 {

namespace {

// The description's font where the system has it; otherwise DejaVu Sans, whose text at the
// description's usual 11 pixels is 13 pixels high, the height such layouts are drawn for. The
// height's magnitude, in pixels at the description's resolution, is taken to the display's
// resolution as the characters' height whatever its sign: the descriptions here give negative
// heights, and a text-cell height would need the font's metrics before the font is chosen.
QFont DescriptionFont(const TFontDescription& description, int pixelsPerInch, int displayDpi) {
  const QString family = qt::FromUtf8(description.Name);
  QFont font(QFontDatabase::hasFamily(family) ? family : QStringLiteral("DejaVu Sans"));
  const int size = std::abs(description.Height);
  font.setPixelSize(std::max(
      1, static_cast<int>(std::lround(static_cast<double>(size) * displayDpi / pixelsPerInch))));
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
      if (outerSizePending_) FitOuterSize();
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

// Without a window manager the frame stays empty and the client area is the outer size.
void FormPeer::FitOuterSize() {
  if (!isVisible() || !windowHandle()) return;
  const QMargins frame = windowHandle()->frameMargins();
  if (frame.isNull()) return;
  outerSizePending_ = false;
  resize(outerWidth_ - frame.left() - frame.right(), outerHeight_ - frame.top() - frame.bottom());
}

void FormPeer::DoFrame(const TFormDescription& description) {
  setWindowTitle(qt::FromUtf8(description.Caption));
  // A minimised window goes by its icon text, for screen readers too: the caption as well.
  setWindowIconText(windowTitle());
  outerWidth_ = description.Width;
  outerHeight_ = description.Height;
  // A top-level's position is that of its frame; its size is the client area's until the frame
  // is known.
  move(description.Left, description.Top);
  resize(outerWidth_, outerHeight_);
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

WindowPlace FormPeer::DoPlace() const {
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

FormPeer& TForm::Peer() const {
  return static_cast<FormPeer&>(*system_);
}

}  // namespace qg58
