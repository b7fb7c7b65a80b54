#include "platform/forms/ErrorReport.h"

#include <vector>

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include "platform/arith/Exceptions.h"
#include "platform/forms/Application.h"

namespace qg58 {

std::string ExceptionMessage(const std::exception& e) {
  if (const auto* own = dynamic_cast<const Exception*>(&e)) return own->Message();
  return e.what();
}

std::string ExceptionMessage(std::exception_ptr e) {
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& error) {
    return ExceptionMessage(error);
  } catch (...) {
    return "Unknown exception";
  }
}

void ShowException(std::exception_ptr e) noexcept {
  try {
    const std::string title =
        Application ? Application->Title()
                    : DefaultTitle(QCoreApplication::applicationFilePath().toStdString());
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(title),
                    QString::fromStdString(ExceptionMessage(e) + "."), QMessageBox::Ok);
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

}  // namespace qg58
