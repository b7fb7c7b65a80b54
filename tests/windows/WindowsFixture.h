#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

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
    main_->eA->SetText("8");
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

// The blue pixels on the 300 x 200 surface that the plot command gives for the window's entries.
class PlotOf : public PlotWindows {
 public:
  explicit PlotOf(const TQG58f1& window) : window_(window) {
    CurvePlot plot(*this);
    plot.DoIt();
  }

  Pixels pixels;

  std::string EntryText(EntryBox box) const override { return window_.EntryText(box); }
  void SetPixel(std::int32_t col, std::int32_t row, std::uint32_t colour) override {
    QCOMPARE(colour, clBlue);
    if (col >= 0 && col < 300 && row >= 0 && row < 200) pixels.emplace(col, row);
  }
  void ShowErrMsg(const std::string& message) override {
    QFAIL(("the entries are faulty: " + message).c_str());
  }
  void HideErrMsg() override {}

 private:
  const TQG58f1& window_;
};

}  // namespace qg58::testing
