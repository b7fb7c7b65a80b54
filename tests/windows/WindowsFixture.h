#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "platform/forms/ErrorReport.h"
#include "plotting/CurvePlot.h"
#include "windows/QG58u1.h"
#include "windows/QG58uErrMsg.h"

namespace qg58::testing {

using Pixels = std::set<std::pair<int, int>>;

// Both windows, made as start-up makes them and reachable through their global references.
class WindowsFixture {
 public:
  WindowsFixture() {
    QG58f1 = new TQG58f1();
    QG58ErrMsgF = new TQG58ErrMsgF();
    main_.reset(QG58f1);
    error_.reset(QG58ErrMsgF);
  }
  ~WindowsFixture() {
    error_.reset();
    main_.reset();
    QG58ErrMsgF = nullptr;
    QG58f1 = nullptr;
  }

  TQG58f1& main() { return *main_; }
  TQG58ErrMsgF& error() { return *error_; }

  // Shows the main window as the event loop does at start-up.
  void ShowMain() {
    main_->Show();
    QVERIFY(QTest::qWaitForWindowActive(&main_->Window()));
  }

  // Makes the plot command find a faulty entry, so that the error window shows.
  void ShowError() {
    main_->eA->SetText("x");
    QTest::mouseClick(&main_->buDoIt->Button(), Qt::LeftButton);
    QVERIFY(error_->Visible());
    main_->eA->SetText(std::string(DefaultText(EntryBox::eA)));
  }

 private:
  std::unique_ptr<TQG58f1> main_;
  std::unique_ptr<TQG58ErrMsgF> error_;
};

// The drawing surface's pixels that are not white.
inline Pixels DrawnPixels(const TBitmap& surface) {
  Pixels drawn;
  for (int row = 0; row < surface.Height(); ++row) {
    for (int col = 0; col < surface.Width(); ++col) {
      if (surface.Canvas().Pixel(col, row) != clWhite) drawn.emplace(col, row);
    }
  }
  return drawn;
}

// What the plot command gives for the window's entries, each converted anew: the blue pixels on
// the surface, then the error window's message or the default report's text, if any.
class CommandOf : public PlotWindows {
 public:
  explicit CommandOf(const TQG58f1& window) : window_(window) {
    CurvePlot plot(*this);
    try {
      plot.DoIt();
    } catch (...) {
      report = ExceptionMessage(std::current_exception()) + ".";
    }
  }

  Pixels pixels;
  std::optional<std::string> message;
  std::optional<std::string> report;

  std::string EntryText(EntryBox box) const override { return window_.EntryText(box); }
  void SetPixel(std::int32_t col, std::int32_t row, std::uint32_t colour) override {
    QCOMPARE(colour, clBlue);
    if (col >= 0 && col < SurfaceWidth && row >= 0 && row < SurfaceHeight) pixels.emplace(col, row);
  }
  void ShowErrMsg(const std::string& text) override { message = text; }
  void HideErrMsg() override {}

 private:
  const TQG58f1& window_;
};

// The blue pixels of a command on entries that must plot.
class PlotOf : public CommandOf {
 public:
  explicit PlotOf(const TQG58f1& window) : CommandOf(window) {
    if (message) QFAIL(("the entries are faulty: " + *message).c_str());
    if (report) QFAIL(("the command fails: " + *report).c_str());
  }
};

}  // namespace qg58::testing
