/*
 * Drives the error window through a windows fixture that each test builds for itself: its state at
 * creation, its appearance after a faulty entry, the fit of its message, and its place after being
 * moved or closed. Most tests show the main window first, then put a bad text into a box and press
 * Do It, the path by which a message reaches the label. PaintWatcher has to be constructed before
 * the press whose paints and shows it is to record.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QFontMetrics>
#include <QLabel>
#include <QRect>

#include "platform/forms/qt/QtWidgets.h"
#include "tests/forms/PrintRect.h"
#include "tests/windows/WindowsFixture.h"

namespace qg58::testing {

namespace {

// Notes the label's text at each of its paints, and the window's show events.
class PaintWatcher : public QObject {
 public:
  // Keeps a reference to the label, so it must not outlive the fixture; the tests declare it after
  // the fixture, which destroys it first.
  explicit PaintWatcher(TQG58ErrMsgF& error)
      : label_(static_cast<QLabel&>(qt::WidgetOf(*error.laErr))) {
    label_.installEventFilter(this);
    qt::WidgetOf(error).installEventFilter(this);
  }
  const QStringList& Painted() const { return painted_; }
  int Shows() const { return shows_; }

  bool eventFilter(QObject* watched, QEvent* event) override {
    // The filter runs before the label handles the paint, so the text noted is the one about to be
    // drawn, even if the caption changes soon after.
    if (watched == &label_ && event->type() == QEvent::Paint) painted_.append(label_.text());
    if (watched != &label_ && event->type() == QEvent::Show) ++shows_;
    // False passes the event on; true would swallow the paint or the show that is being watched.
    return false;
  }

 private:
  QLabel& label_;
  QStringList painted_;
  int shows_ = 0;
};

QRect PlaceOf(const TForm& form) {
  return QRect(form.Left(), form.Top(), form.Width(), form.Height());
}

TEST(TheErrorWindow, TheWindowIsCreatedHiddenAsItsDescriptionHasIt) {
  WindowsFixture windows;
  TQG58ErrMsgF& error = windows.error();
  EXPECT_FALSE(error.Visible());
  EXPECT_EQ(error.Caption(), "QG58ErrMsgF");
  EXPECT_EQ(PlaceOf(error), QRect(405, 165, 355, 195));
  EXPECT_EQ(
      QRect(error.Memo1->Left(), error.Memo1->Top(), error.Memo1->Width(), error.Memo1->Height()),
      QRect(52, 16, 245, 73));
  EXPECT_EQ(error.Memo1->Lines(),
            (std::vector<std::string>{"There's a non- number in one of the edit boxes.", "",
                                      "This message will go away as soon as you",
                                      "change the contents of an edit box."}));
  EXPECT_FALSE(error.Memo1->Enabled());
  // Before any error the label's caption is its own name; the next test checks that this text is
  // never painted.
  EXPECT_EQ(error.laErr->Caption(), "laErr");
  EXPECT_EQ(error.laErr->Left(), 40);
  EXPECT_EQ(error.laErr->Top(), 112);
}

TEST(TheErrorWindow, AFaultyEntryShowsTheWindowWithItsMessageAndDrawsNothing) {
  WindowsFixture windows;
  windows.ShowMain();
  PaintWatcher watcher(windows.error());
  Enter(*windows.main().eXlo, "abc");
  driver::Click(*windows.main().buDoIt);
  EXPECT_TRUE(windows.error().Visible());
  EXPECT_EQ(windows.error().laErr->Caption(), "Problem is in the low value for the X axis");
  ASSERT_TRUE(driver::WaitActive(windows.error()));
  // Paints arrive through the event loop after the click. Without this wait the list could still
  // be empty and the check for the placeholder text would pass without proving anything.
  EXPECT_TRUE(driver::WaitUntil([&] { return !watcher.Painted().isEmpty(); }));
  EXPECT_FALSE(watcher.Painted().contains("laErr")) << watcher.Painted().join(", ").toStdString();
  // The window system may settle the place after the show, so it is polled instead of read once.
  EXPECT_TRUE(
      driver::WaitUntil([&] { return PlaceOf(windows.error()) == QRect(405, 165, 355, 195); }));
  EXPECT_TRUE(DrawnPixels(*windows.main().Image1->Bitmap()).empty());
}

TEST(TheErrorWindow, TheLabelFitsTheWholeMessageOnOneLine) {
  WindowsFixture windows;
  windows.ShowMain();
  Enter(*windows.main().eB, "?");
  driver::Click(*windows.main().buDoIt);
  TLabel& label = *windows.error().laErr;
  const QFontMetrics metrics(qt::WidgetOf(label).font());
  const QString message = "Problem is in the value for the second constant";
  EXPECT_EQ(QString::fromStdString(label.Caption()), message);
  EXPECT_TRUE(label.Width() >= metrics.horizontalAdvance(message));
  // With the check above this bounds the width on both sides: for a message 230 pixels wide and an
  // average character of 6, widths from 230 to 235 pass. The corner stays at 40,112 as at
  // creation, so the label grows to the right.
  EXPECT_TRUE(label.Width() < metrics.horizontalAdvance(message) + metrics.averageCharWidth());
  EXPECT_EQ(label.Height(), metrics.height());
  EXPECT_EQ(label.Left(), 40);
  EXPECT_EQ(label.Top(), 112);
}

TEST(TheErrorWindow, ASecondErrorOnlyChangesTheMessage) {
  WindowsFixture windows;
  windows.ShowMain();
  windows.ShowError();
  // A place other than the initial one, so that a second error that put the window back would be
  // noticed.
  driver::Move(windows.error(), 600, 420);
  ASSERT_TRUE(driver::Activate(windows.main()));
  const QRect placed = PlaceOf(windows.error());
  // Made after the first show, so a count above zero can only come from the second error.
  PaintWatcher watcher(windows.error());
  Enter(*windows.main().eC, "c");
  driver::Click(*windows.main().buDoIt);
  EXPECT_EQ(windows.error().laErr->Caption(), "Problem is in the value for the third constant");
  // Gives a late show, move or activation time to happen before the checks that none did.
  driver::ProcessEvents(20);
  EXPECT_EQ(watcher.Shows(), 0);
  EXPECT_EQ(PlaceOf(windows.error()), placed);
  EXPECT_TRUE(windows.main().Active());
}

TEST(TheErrorWindow, CorrectingAnotherEntryAndPlottingLeavesTheWindowShown) {
  WindowsFixture windows;
  windows.ShowMain();
  Enter(*windows.main().eC, "c");
  driver::Click(*windows.main().buDoIt);
  Enter(*windows.main().eC, "1");
  driver::Click(*windows.main().buDoIt);
  // Correcting C and plotting draws the curve but neither hides the window nor clears its old
  // message.
  EXPECT_TRUE(windows.error().Visible());
  EXPECT_EQ(windows.error().laErr->Caption(), "Problem is in the value for the third constant");
  EXPECT_FALSE(DrawnPixels(*windows.main().Image1->Bitmap()).empty());
}

// Only the error window is an alert; the screen reader reads the event its show sends on a
// display with an accessibility bus (e2e.a_screen_reader_reads_...).
TEST(TheErrorWindow, AScreenReaderTakesTheErrorWindowAloneForAnAlert) {
  WindowsFixture windows;
  const auto roleOf = [](TForm& form) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&qt::WidgetOf(form));
    // A window without an accessible interface gives NoRole, which fails the first check below
    // instead of dereferencing null.
    return accessible ? accessible->role() : QAccessible::NoRole;
  };
  EXPECT_EQ(roleOf(windows.error()), QAccessible::AlertMessage);
  EXPECT_TRUE(roleOf(windows.main()) != QAccessible::AlertMessage);
}

TEST(TheErrorWindow, ItsCloseBoxHidesItAndTheNextErrorShowsItWhereItWas) {
  WindowsFixture windows;
  windows.ShowMain();
  windows.ShowError();
  driver::Move(windows.error(), 500, 300);
  // Read back after the move, so the comparison holds even if the window system did not place it
  // at exactly 500,300.
  const QRect placed = PlaceOf(windows.error());
  driver::CloseBox(windows.error());
  EXPECT_FALSE(windows.error().Visible());
  EXPECT_TRUE(windows.main().Visible());
  windows.ShowError();
  EXPECT_EQ(PlaceOf(windows.error()), placed);
  ASSERT_TRUE(driver::WaitActive(windows.error()));
}

}  // namespace
}  // namespace qg58::testing
