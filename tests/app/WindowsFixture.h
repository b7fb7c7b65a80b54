#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "app/forms/QG58u1.h"
#include "app/forms/QG58uErrMsg.h"
#include "platform/forms/ErrorReport.h"
#include "plotting/CurvePlot.h"
#include "tests/CommandOutcome.h"
#include "tests/DefaultCurve.h"
#include "tests/driver/Driver.h"

namespace qg58::testing {

using Pixels = std::set<std::pair<int, int>>;

// Both windows, made as start-up makes them and reachable through their global references.
class WindowsFixture {
 public:
  WindowsFixture(const WindowsFixture&) = delete;
  WindowsFixture& operator=(const WindowsFixture&) = delete;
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
    ASSERT_TRUE(driver::WaitActive(*main_));
  }

  // Makes the plot command find a faulty entry, so that the error window shows.
  void ShowError() {
    main_->eA->SetText("x");
    driver::Click(*main_->buDoIt);
    ASSERT_TRUE(error_->Visible());
    main_->eA->SetText(std::string(DefaultText(EntryBox::eA)));
  }

 private:
  std::unique_ptr<TQG58f1> main_;
  std::unique_ptr<TQG58ErrMsgF> error_;
};

// The pixels of the default curve.
inline Pixels DefaultCurvePixels() {
  return Pixels(DefaultCurve.begin(), DefaultCurve.end());
}

// Selects the box's text and types the new one over it.
inline void Enter(TEdit& box, std::string_view text) {
  driver::Focus(box);
  driver::Key(box, "Ctrl+A");
  driver::Type(box, text);
}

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
class CommandOf {
 public:
  explicit CommandOf(const TQG58f1& window) : outcome_(OutcomeOf(EntryTexts(window))) {
    for (const RecordingWindows::PixelWrite& write : outcome_.writes)
      EXPECT_EQ(write.colour, clBlue);
    pixels_.insert(outcome_.pixels.begin(), outcome_.pixels.end());
  }

  const Pixels& BluePixels() const { return pixels_; }
  const std::optional<std::string>& Message() const { return outcome_.message; }
  const std::optional<std::string>& Report() const { return outcome_.report; }

 private:
  CommandOutcome outcome_;
  Pixels pixels_;
};

// The blue pixels of a command on entries that must plot.
class PlotOf : public CommandOf {
 public:
  explicit PlotOf(const TQG58f1& window) : CommandOf(window) {
    if (Message()) ADD_FAILURE() << "the entries are faulty: " << *Message();
    if (Report()) ADD_FAILURE() << "the command fails: " << *Report();
  }
};

}  // namespace qg58::testing
