#pragma once

// The Qt widgets behind the class library's objects, for tests and measurements that must look
// at Qt itself. The program's own code does not include this.
#include <QImage>
#include <QWidget>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/Graphics.h"
#include "platform/forms/qt/QtPeers.h"

namespace qg58::qt {

inline QWidget& WidgetOf(const TForm& form) {
  return form.Peer();
}

inline QWidget& WidgetOf(const TControl& control) {
  return control.Peer().Widget();
}

// The bitmap as the picture paints it.
QImage ImageOf(const TBitmap& bitmap);

}  // namespace qg58::qt
