#pragma once

// The Qt backend's peers of the class library's objects, shared by the backend's files.
#include <string>
#include <string_view>
#include <vector>

#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "platform/forms/Backend.h"
#include "platform/forms/Form.h"

namespace qg58 {

namespace qt {

inline QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string ToUtf8(const QString& text) {
  return text.toUtf8().toStdString();
}

// Gives Qt the program's own accessible objects, where Qt's fail a screen reader; once Qt runs.
void InstallAccessibleObjects();

}  // namespace qt

// A window's Qt widget. It tells its form of the close box and the activation; once the window
// manager has framed it, it puts the frame's corner at the window's place; an alert is announced
// as it shows.
class FormPeer final : public QWidget, public FormSystem {
 public:
  explicit FormPeer(TForm& form) : form_(form) {
    setObjectName(QString::fromUtf8(form.ClassName().data(),
                                    static_cast<qsizetype>(form.ClassName().size())));
  }

  TForm& Form() const { return form_; }
  bool Alert() const { return alert_; }

  void DoFrame(std::string_view caption, int left, int top) override;
  int DoFont(const TFontDescription& font, int pixelsPerInch) override;
  void DoSetClientSize(int width, int height) override;
  ClientSize DoClientSize() const override;
  void DoTabOrder(const std::vector<TControl*>& order) override;
  std::string DoCaption() const override;
  TBounds DoPlace() const override;
  bool DoVisible() const override;
  void DoShow() override;
  void DoHide() override;
  void DoActivate() override;
  bool DoActive() const override;
  bool DoMinimized() const override;
  bool DoEnabled() const override;
  void DoSetEnabled(bool enabled) override;
  void DoClose() override;
  TControl* DoFocusedControl() const override;
  bool DoFocus(TControl* control) override;
  void DoAnnounceAsAlert() override;

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void PlaceFrame();

  TForm& form_;
  bool alert_ = false;
  // The place of the frame's top-left corner, which the window manager may have put elsewhere:
  // the window is moved there once the frame is known.
  QPoint place_;
  bool placePending_ = true;
};

// A control's widget, a child of its window's widget. A widget its window has destroyed first is
// left alone.
class ControlPeer final : public ControlSystem {
 public:
  explicit ControlPeer(QWidget* widget) : widget_(widget) {}
  ControlPeer(const ControlPeer&) = delete;
  ControlPeer& operator=(const ControlPeer&) = delete;
  ~ControlPeer() override { delete widget_; }

  QWidget& Widget() const { return *widget_; }

  TBounds DoBounds() const override {
    return {widget_->x(), widget_->y(), widget_->width(), widget_->height()};
  }
  void DoSetBounds(const TBounds& bounds) override {
    widget_->setGeometry(bounds.left, bounds.top, bounds.width, bounds.height);
  }
  void DoSetEnabled(bool enabled) override { widget_->setEnabled(enabled); }
  bool DoFocused() const override { return widget_->hasFocus(); }
  std::string DoHint() const override { return qt::ToUtf8(widget_->toolTip()); }
  void DoSetHint(std::string_view hint) override { widget_->setToolTip(qt::FromUtf8(hint)); }
  std::string DoAccessibleName() const override { return qt::ToUtf8(widget_->accessibleName()); }
  void DoSetAccessibleName(std::string_view name) override {
    widget_->setAccessibleName(qt::FromUtf8(name));
  }
  std::string DoAccessibleDescription() const override {
    return qt::ToUtf8(widget_->accessibleDescription());
  }
  void DoSetAccessibleDescription(std::string_view description) override {
    widget_->setAccessibleDescription(qt::FromUtf8(description));
  }
  // By the widget's class: a label sizes itself to its new caption.
  std::string DoText() const override;
  void DoSetText(std::string_view text) override;
  void DoInvalidate() override { widget_->update(); }

 private:
  QPointer<QWidget> widget_;
};

}  // namespace qg58
