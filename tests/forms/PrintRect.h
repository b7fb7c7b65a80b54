#pragma once

#include <ostream>

#include <QRect>

// How a failing check shows a rectangle: "left,top width x height".
inline void PrintTo(const QRect& rect, std::ostream* os) {
  *os << rect.x() << "," << rect.y() << " " << rect.width() << " x " << rect.height();
}
