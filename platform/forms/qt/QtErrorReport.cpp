#include <QApplication>
#include <QMessageBox>
#include <QWidget>
#include <QWindow>

#include "platform/forms/Backend.h"
#include "platform/forms/qt/QtPeers.h"

namespace qg58 {

void ShowReportBox(TForm* owner, const std::string& caption, const std::string& text,
                   std::function<void()> dismissed) {
  QMessageBox box(QMessageBox::Critical, qt::FromUtf8(caption), qt::FromUtf8(text),
                  QMessageBox::Ok);
  box.setWindowModality(Qt::ApplicationModal);
  // No minimise or maximise box: a report that could be minimised would leave every window of
  // the program disabled with nothing to dismiss on the screen.
  box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                     Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  if (owner) {
    // The report stays above the window it interrupts and is not a window of its own on the
    // task bar.
    box.winId();
    box.windowHandle()->setTransientParent(owner->Peer().windowHandle());
  }
  box.exec();
  dismissed();
}

bool ReportBoxDisablesItsOwner() {
  return false;
}

void ShowApplicationErrorBox(const std::string& caption, const std::string& text) {
  QMessageBox box(QMessageBox::Critical, qt::FromUtf8(caption), qt::FromUtf8(text),
                  QMessageBox::Ok);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

}  // namespace qg58
