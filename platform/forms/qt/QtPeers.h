#pragma once

// The Qt backend's peers of the class library's objects, shared by the backend's files.
#include <string>
#include <string_view>

#include <QPointer>
#include <QString>
#include <QWidget>

#include "platform/forms/Form.h"

namespace qg58 {

namespace qt {

inline QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string ToUtf8(const QString& text) {
  return text.toUtf8().toStdString();
}

}  // namespace qt

// A window's Qt widget. Its close box hides it or, for the main window, ends the event loop; once
// the window manager has framed it, it gives the frame its share of the outer size; a window
// that hides while active hands the activation to its heir; an alert is announced as it shows.
class FormPeer : public QWidget {
 public:
  explicit FormPeer(TForm& form) : form_(form) {}

  bool Alert() const { return alert_; }
  void SetAlert() { alert_ = true; }

 protected:
  bool event(QEvent* event) override;
  void setVisible(bool visible) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void FitOuterSize();

  TForm& form_;
  bool alert_ = false;
  bool outerSizePending_ = true;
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
