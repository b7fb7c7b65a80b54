// Writes the application icon as a PNG of the icon theme at one size:
//   qg58-icon-png MAINICON.xpm SIZE OUT.png
// The build runs it for every size the package installs, so the XPM stays the one source.
#include <QImage>
#include <QString>
#include <cstdio>

#include "app/IconPng.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: qg58-icon-png ICON SIZE OUT.png\n");
    return 2;
  }
  const QImage icon(QString::fromLocal8Bit(argv[1]));
  if (icon.isNull()) {
    std::fprintf(stderr, "qg58-icon-png: cannot read the icon %s\n", argv[1]);
    return 1;
  }
  bool isNumber = false;
  const int size = QString::fromLocal8Bit(argv[2]).toInt(&isNumber);
  if (!isNumber || size < 1) {
    std::fprintf(stderr, "qg58-icon-png: the size %s is not a whole number above 0\n", argv[2]);
    return 2;
  }
  if (!qg58::ScaleByWholePixels(icon, size).save(QString::fromLocal8Bit(argv[3]), "PNG")) {
    std::fprintf(stderr, "qg58-icon-png: cannot write %s\n", argv[3]);
    return 1;
  }
  return 0;
}
