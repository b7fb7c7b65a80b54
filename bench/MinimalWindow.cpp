// The smallest Qt Widgets program with a window like the main window: one top-level window of
// the same size with one push button. The start-up figures of qg58 are measured against it.
#include <QApplication>
#include <QPushButton>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("MinimalWindow"));
  window.move(251, 131);
  window.resize(470, 285);
  QPushButton button(QStringLiteral("&Do It"), &window);
  button.setGeometry(264, 256, 75, 25);
  window.show();
  return QApplication::exec();
}
