#pragma once

#include <QCoreApplication>
#include <QTimer>

#include "platform/forms/Application.h"

namespace qg58::testing {

// Runs the application's event loop as the program does. True when the loop ended by itself; a
// loop still running after five seconds is stopped, so that a fault cannot hang the test.
inline bool RunEndsByItself() {
  QTimer failsafe;
  failsafe.setSingleShot(true);
  bool timedOut = false;
  QObject::connect(&failsafe, &QTimer::timeout, [&] {
    timedOut = true;
    QCoreApplication::exit(1);
  });
  failsafe.start(5000);
  Application->Run();
  return !timedOut;
}

}  // namespace qg58::testing
