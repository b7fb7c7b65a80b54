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

  bool Alert() const { return alert_; }

  void DoFrame(std::string_view caption, int left, int top) override;
  int DoFont(const TFontDescription& font, int pixelsPerInch) override;
  void DoSetClientSize(int width, int height) override;
  ClientSize DoClientSize() const override;
  void DoTabOrder(const std::vector<TControl*>& order) override;
  std::string DoCaption() const override;
  WindowPlace DoPlace() const override;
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
class ControlPeer {
 public:
  explicit ControlPeer(QWidget* widget) : widget_(widget) {}
  ControlPeer(const ControlPeer&) = delete;
  ControlPeer& operator=(const ControlPeer&) = delete;
  ~ControlPeer() { delete widget_; }

  QWidget& Widget() const { return *widget_; }

 private:
  QPointer<QWidget> widget_;
};

}  // namespace qg58
