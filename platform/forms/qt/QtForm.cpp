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
  return QWidget::event(event);
}

void FormPeer::setVisible(bool visible) {
  const bool handsOverActivation = !visible && isActiveWindow();
  QWidget::setVisible(visible);
  TForm* heir = form_.activationHeir_;
  if (handsOverActivation && heir && heir->Visible()) heir->Peer().activateWindow();
}

void FormPeer::closeEvent(QCloseEvent* event) {
  if (form_.closesApplication_) {
    // The window stays until the application takes it down after the loop.
    event->ignore();
    QCoreApplication::exit(0);
  } else {
    event->accept();
  }
}

// Without a window manager the frame stays empty and the client area is the outer size.
void FormPeer::FitOuterSize() {
  if (!isVisible() || !windowHandle()) return;
  const QMargins frame = windowHandle()->frameMargins();
  if (frame.isNull()) return;
  outerSizePending_ = false;
  resize(form_.outerWidth_ - frame.left() - frame.right(),
         form_.outerHeight_ - frame.top() - frame.bottom());
}

TForm::TForm(std::string_view className)
    : className_(className), peer_(std::make_unique<FormPeer>(*this)) {
  peer_->setObjectName(qt::FromUtf8(className));
}

TForm::~TForm() {
  controls_.clear();
  peer_.reset();
}

int TForm::Left() const {
  return peer_->frameGeometry().left();
}
int TForm::Top() const {
  return peer_->frameGeometry().top();
}
int TForm::Width() const {
  return peer_->frameGeometry().width();
}
int TForm::Height() const {
  return peer_->frameGeometry().height();
}

std::string TForm::Caption() const {
  return qt::ToUtf8(peer_->windowTitle());
}

bool TForm::Visible() const {
  return peer_->isVisible();
}

void TForm::SetVisible(bool visible) {
  if (visible == Visible()) return;
  if (visible) {
    // A window hidden while minimised comes back restored, at the place and size it had.
    peer_->setWindowState(peer_->windowState() & ~Qt::WindowMinimized);
    peer_->show();
    peer_->raise();
    peer_->activateWindow();
  } else {
    peer_->hide();
  }
}

void TForm::Close() {
  peer_->close();
}

bool TForm::Active() const {
  return peer_->isActiveWindow();
}

bool TForm::Minimized() const {
  return peer_->isMinimized();
}

bool TForm::Enabled() const {
  return peer_->isEnabled();
}

TControl* TForm::ActiveControl() const {
  const QWidget* focus = peer_->focusWidget();
  for (const auto& control : controls_) {
    if (&control->Peer().Widget() == focus) return control.get();
  }
  return nullptr;
}

void TForm::AnnounceAsAlert() {
  [[maybe_unused]] static const bool factoryInstalled =
      (QAccessible::installFactory(AlertAccessible), true);
  peer_->SetAlert();
}

void TForm::ApplyFrame(const TFormDescription& description) {
  peer_->setWindowTitle(qt::FromUtf8(description.Caption));
  // A top-level's position is that of its frame; its size is the client area's until the frame
  // is known.
  peer_->move(description.Left, description.Top);
  peer_->resize(outerWidth_, outerHeight_);
}

int TForm::ApplyFont(const TFontDescription& font, int pixelsPerInch) {
  const QFont chosen = DescriptionFont(font, pixelsPerInch, peer_->logicalDpiY());
  peer_->setFont(chosen);
  return QFontMetrics(chosen).height();
}

void TForm::ApplyTabOrder(const std::vector<TControl*>& order, TControl* first) {
  for (std::size_t i = 1; i < order.size(); ++i) {
    QWidget::setTabOrder(&order[i - 1]->Peer().Widget(), &order[i]->Peer().Widget());
  }
  if (first) first->Peer().Widget().setFocus(Qt::OtherFocusReason);
}

}  // namespace qg58
