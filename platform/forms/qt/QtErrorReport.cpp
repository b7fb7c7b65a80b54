#include <vector>

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include "platform/forms/Backend.h"
#include "platform/forms/ErrorReport.h"
#include "platform/forms/qt/QtPeers.h"

namespace qg58 {

void ShowException(std::exception_ptr e) noexcept {
  try {
    QMessageBox box(QMessageBox::Critical, qt::FromUtf8(ReportTitle()),
                    qt::FromUtf8(ExceptionMessage(e) + "."), QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    // No minimise or maximise box: a report that could be minimised would leave every window of
    // the program disabled with nothing to dismiss on the screen.
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    QPointer<QWidget> active = QApplication::activeWindow();
    // Disabling the window takes the focus from its control; it goes back there afterwards.
    QPointer<QWidget> focus = active ? active->focusWidget() : nullptr;
    if (active) {
      // The report stays above the window it interrupts and is not a window of its own on the
      // task bar.
      box.winId();
      box.windowHandle()->setTransientParent(active->windowHandle());
    }
    std::vector<QPointer<QWidget>> disabled;
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window != &box && window->isVisible() && window->isEnabled()) {
        window->setEnabled(false);
        disabled.emplace_back(window);
      }
    }
    box.exec();
    for (const QPointer<QWidget>& window : disabled) {
      if (window) window->setEnabled(true);
    }
    if (active && active->isVisible()) {
      if (focus && focus->isEnabled()) focus->setFocus(Qt::OtherFocusReason);
      active->activateWindow();
    }
  } catch (...) {
    // The report itself failed (no memory for the box): the event goes unreported rather than
    // taking the event loop down.
  }
}

void ShowApplicationErrorBox(const std::string& caption, const std::string& text) {
  QMessageBox box(QMessageBox::Critical, qt::FromUtf8(caption), qt::FromUtf8(text),
                  QMessageBox::Ok);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

}  // namespace qg58
