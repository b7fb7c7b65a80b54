#pragma once

#include <functional>
#include <vector>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <QTimer>

namespace qg58::testing {

// What a message box showed while it was up.
struct SeenBox {
  QString caption;
  QString text;
  QMessageBox::Icon icon;
  int buttons;
  bool applicationModal;
};

// Watches for application-modal message boxes, records each one and closes it with its first
// button, so that a test can go through a real report without a user.
class ReportWatcher {
 public:
  // Runs while a box is up, before it is closed.
  std::function<void(QMessageBox&)> whileUp;
  std::vector<SeenBox> boxes;

  ReportWatcher() {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start();
  }

 private:
  void Poll() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    boxes.push_back({box->windowTitle(), box->text(), box->icon(),
                     static_cast<int>(box->buttons().size()),
                     box->windowModality() == Qt::ApplicationModal});
    if (whileUp) whileUp(*box);
    box->buttons().front()->click();
  }

  QTimer timer_;
};

}  // namespace qg58::testing
