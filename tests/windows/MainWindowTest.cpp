/*
 * Tests the main window as a user meets it: the layout and focus order, the curves that Do It
 * draws, what hides the error window, and how faulty or failing entries are reported. Qt Test runs
 * the private slots of one class, and a slot with a partner ending in _data runs once for each row
 * of that partner's table. Every test builds its own fixture, so no window state passes between
 * them; the decimal separator is shared by the process and is put back by the test that changes
 * it.
 */
#include <QFontMetrics>
#include <QtTest>

#include "platform/arith/TextToFloat.h"
#include "platform/forms/qt/QtWidgets.h"
#include "tests/windows/WindowsFixture.h"
#include "tests/windows/WindowsTests.h"

namespace qg58::testing {

// Something the user does to an entry box of the main window.
enum class EntryAction { Type, Click, TabInto };

}  // namespace qg58::testing

// Lets QTest::addColumn and QFETCH carry the enum in a QVariant. The macro specialises a Qt
// template and so has to stand outside the namespace, which is closed and reopened around it, and
// before the first use of the type as a column.
Q_DECLARE_METATYPE(qg58::testing::EntryAction)

namespace qg58::testing {

// Q_OBJECT in a source file needs the matching .moc included at the end of that file, after the
// class.
class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // The rows pair a component's name with its left, top, width and height. The picture's text is
  // empty because the test reads a text from buttons and entry boxes only.
  void controlsStandAsTheDescriptionHasThem_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("bounds");
    QTest::addColumn<QString>("text");
    QTest::addRow("the picture at 136,12, 300 x 200") << "Image1" << QRect(136, 12, 300, 200) << "";
    QTest::addRow("\"&Do It\", 75 x 25") << "buDoIt" << QRect(264, 256, 75, 25) << "&Do It";
    QTest::addRow("\"&Quit\", 77 x 21") << "buQuit" << QRect(368, 256, 77, 21) << "&Quit";
    QTest::addRow("Y high left of the picture's top, 10")
        << "eYHi" << QRect(32, 16, 65, 21) << "10";
    QTest::addRow("Y low left of its bottom part, 0") << "eYLo" << QRect(32, 180, 65, 21) << "0";
    QTest::addRow("X low below its left end, 0") << "eXlo" << QRect(148, 216, 65, 21) << "0";
    QTest::addRow("X high below its right end, 10") << "eXHi" << QRect(364, 220, 65, 21) << "10";
    QTest::addRow("A at the bottom left, 8") << "eA" << QRect(16, 248, 57, 21) << "8";
    QTest::addRow("B beside it, 2") << "eB" << QRect(84, 248, 57, 21) << "2";
    QTest::addRow("C beside that, 1") << "eC" << QRect(152, 248, 57, 21) << "1";
  }

  void controlsStandAsTheDescriptionHasThem() {
    QFETCH(QString, name);
    QFETCH(QRect, bounds);
    QFETCH(QString, text);
    WindowsFixture windows;
    windows.ShowMain();
    TControl* control = windows.main().FindComponent(name.toStdString());
    // A failed QVERIFY returns from the test, so a misspelt name is reported here and the null
    // pointer is not dereferenced below.
    QVERIFY(control);
    QCOMPARE(QRect(control->Left(), control->Top(), control->Width(), control->Height()), bounds);
    if (auto* button = dynamic_cast<TButton*>(control)) {
      QCOMPARE(QString::fromStdString(button->Caption()), text);
    } else if (auto* edit = dynamic_cast<TEdit*>(control)) {
      QCOMPARE(QString::fromStdString(edit->Text()), text);
    }
  }

  void theWindowHasItsCaptionPlaceAndOuterSize() {
    WindowsFixture windows;
    QVERIFY(!windows.main().Visible());
    windows.ShowMain();
    QCOMPARE(windows.main().Caption(), "QG58f1");
    TQG58f1& main = windows.main();
    // Retries until the values match, as the size with the window's frame may be known only some
    // time after the show.
    QTRY_COMPARE(QRect(main.Left(), main.Top(), main.Width(), main.Height()),
                 QRect(251, 131, 478, 312));
    QCOMPARE(QFontMetrics(qt::WidgetOf(main).font()).height(), 13);
    // The picture, two buttons and seven entry boxes: 1 + 2 + 7 = 10.
    QCOMPARE(main.Controls().size(), 10u);
  }

  void eachEntryBoxIsNamedForAssistiveTechnology() {
    WindowsFixture windows;
    TQG58f1& main = windows.main();
    for (TEdit* box : {main.eYHi, main.eYLo, main.eXlo, main.eXHi, main.eA, main.eB, main.eC}) {
      // The box's name is the failure message, since the loop would otherwise not tell which box
      // lacks an accessible name.
      QVERIFY2(!box->AccessibleName().empty(), box->Name().c_str());
      QCOMPARE(box->Hint(), box->AccessibleName());
    }
    QCOMPARE(main.eYHi->AccessibleName(), "high value of the Y axis");
    QCOMPARE(main.Image1->AccessibleName(), "Curve picture");
  }

  void theFocusStartsOnDoItAndTabGoesThroughTheDescriptionsOrder() {
    WindowsFixture windows;
    windows.ShowMain();
    TQG58f1& main = windows.main();
    QCOMPARE(driver::Focused(main), main.buDoIt);
    // Nine presses make a full round: Quit, the seven boxes, then Do It again, which shows that
    // the order wraps. The list's type is spelled out because pointers to buttons and to edits
    // would not deduce to one type.
    for (TControl* next :
         std::initializer_list<TControl*>{main.buQuit, main.eYHi, main.eYLo, main.eXlo, main.eXHi,
                                          main.eA, main.eB, main.eC, main.buDoIt}) {
      driver::Key("Tab");
      QCOMPARE(driver::Focused(main), next);
    }
  }

  // The window is not shown here, so the surface and the ranges have to be there from its
  // creation. The ranges equal the boxes' initial texts, 0 to 10 on both axes.
  void formCreateInstallsAWhiteSurfaceAndSetsUpTheRanges() {
    WindowsFixture windows;
    TQG58f1& main = windows.main();
    QVERIFY(main.Image1->Bitmap());
    QCOMPARE(main.Image1->Bitmap()->Width(), 300);
    QCOMPARE(main.Image1->Bitmap()->Height(), 200);
    QVERIFY(DrawnPixels(*main.Image1->Bitmap()).empty());
    QCOMPARE(QSize(main.Image1->Width(), main.Image1->Height()), QSize(300, 200));
    QCOMPARE(main.Plot().XLo, 0);
    QCOMPARE(main.Plot().XHi, 10);
    QCOMPARE(main.Plot().YLo, 0);
    QCOMPARE(main.Plot().YHi, 10);
  }

  void enterRightAfterStartUpDrawsTheDefaultCurve() {
    WindowsFixture windows;
    windows.ShowMain();
    // Nothing is clicked or focused first: the key acts on the window just as it starts, with the
    // focus on Do It.
    driver::Key("Return");
    QCOMPARE(DrawnPixels(*windows.main().Image1->Bitmap()), DefaultCurvePixels());
    QVERIFY(!windows.error().Visible());
    QCOMPARE(windows.main().Image1->AccessibleDescription(),
             "The curves drawn so far: 1 curve with 80 points inside the picture");
  }

  void curvesAccumulateAndThePictureShowsThemAll() {
    WindowsFixture windows;
    windows.ShowMain();
    TQG58f1& main = windows.main();
    Pixels expected = DefaultCurvePixels();
    driver::Click(*main.buDoIt);
    // The same curve again: the description then counts 2 curves but still 80 points, because a
    // pixel drawn twice counts once.
    driver::Click(*main.buDoIt);
    QCOMPARE(main.Image1->AccessibleDescription(),
             "The curves drawn so far: 2 curves with 80 points inside the picture");
    Enter(*main.eA, "4");
    Enter(*main.eB, "6");
    const Pixels second = PlotOf(main).BluePixels();
    // Guards the test itself: if the second curve lay wholly on the first, the union would equal
    // the first curve and a lost second curve would go unnoticed. std::includes needs both ranges
    // sorted in the same order.
    QVERIFY(!std::includes(expected.begin(), expected.end(), second.begin(), second.end()));
    expected.insert(second.begin(), second.end());
    driver::Focus(*main.buDoIt);
    // Presses Do It by keyboard this time, after the focus was moved back from the entry box.
    driver::Key(*main.buDoIt, "Space");
    QCOMPARE(DrawnPixels(*main.Image1->Bitmap()), expected);
    QCOMPARE(main.Image1->AccessibleDescription(), "The curves drawn so far: 3 curves with " +
                                                       std::to_string(expected.size()) +
                                                       " points inside the picture");

    // The checks so far read the bitmap; this one compares what the control shows on screen with
    // it, all 300 x 200 = 60,000 colours in order.
    const driver::Picture shown = driver::Shown(*main.Image1);
    const TBitmap& surface = *main.Image1->Bitmap();
    QCOMPARE(shown.pixels, std::vector<TColor>(surface.Pixels(), surface.Pixels() + 300 * 200));
  }

  void onlyChangingOrClickingYHighHidesTheErrorWindow_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<EntryAction>("action");
    QTest::addColumn<bool>("stays");
    QTest::addRow("typing in Y high hides it") << "eYHi" << EntryAction::Type << false;
    QTest::addRow("clicking Y high hides it") << "eYHi" << EntryAction::Click << false;
    QTest::addRow("tabbing into Y high leaves it") << "eYHi" << EntryAction::TabInto << true;
    // Six boxes with two actions give 12 rows, 15 with the three for Y high. The row's name is
    // formatted as by printf, so it can include the box.
    for (const char* box : {"eYLo", "eXlo", "eXHi", "eA", "eB", "eC"}) {
      QTest::addRow("typing in %s leaves it", box) << box << EntryAction::Type << true;
      QTest::addRow("clicking %s leaves it", box) << box << EntryAction::Click << true;
    }
  }

  void onlyChangingOrClickingYHighHidesTheErrorWindow() {
    QFETCH(QString, box);
    QFETCH(EntryAction, action);
    QFETCH(bool, stays);
    WindowsFixture windows;
    windows.ShowMain();
    windows.ShowError();
    // The error window may have become the active one when it was shown; the main window has to be
    // active again for the keys below to reach its boxes.
    QVERIFY(driver::Activate(windows.main()));
    TEdit& edit = *static_cast<TEdit*>(windows.main().FindComponent(box.toStdString()));
    switch (action) {
      case EntryAction::Type:
        driver::Focus(edit);
        // The boxes start with a text, so Backspace has something to delete.
        driver::Key(edit, "Backspace");
        break;
      case EntryAction::Click:
        driver::Click(edit);
        break;
      case EntryAction::TabInto:
        // Quit stands just before Y high in the Tab order, so a single Tab gets there. That makes
        // this case fit Y high alone, the one row that uses it.
        driver::Focus(*windows.main().buQuit);
        driver::Key(*windows.main().buQuit, "Tab");
        // Without this check a Tab that went elsewhere would also leave the window shown, and the
        // row would pass for the wrong reason.
        QVERIFY(edit.Focused());
        break;
    }
    QCOMPARE(windows.error().Visible(), stays);
  }

  void changingYHighWhileTheErrorWindowIsHiddenChangesNothing() {
    WindowsFixture windows;
    windows.ShowMain();
    // Both actions that would hide a shown error window, done while it is hidden: they must
    // neither bring it up nor take the activation from the main window.
    driver::Click(*windows.main().eYHi);
    driver::Type(*windows.main().eYHi, "5");
    QVERIFY(!windows.error().Visible());
    QVERIFY(windows.main().Active());
  }

  void anArithmeticFailureGoesToTheDefaultReport() {
    WindowsFixture windows;
    windows.ShowMain();
    // X low is 0 as well, so the range is 0 - 0 = 0 wide and the plot divides by it. Both texts
    // are valid numbers, which is why the error window stays hidden and the failure is reported
    // separately.
    windows.main().eXHi->SetText("0");
    driver::ReportWatcher watcher;
    driver::Click(*windows.main().buDoIt);
    QCOMPARE(watcher.Reports().size(), 1u);
    QCOMPARE(watcher.Reports()[0].text, "Floating point division by zero.");
    QCOMPARE(watcher.Reports()[0].caption, "Windows_tests");
    QVERIFY(!windows.error().Visible());
    QVERIFY(DrawnPixels(*windows.main().Image1->Bitmap()).empty());
    // The main window must accept input again once the report is gone.
    QVERIFY(windows.main().Enabled());
  }

  // The text in "before" is in the box for the first two presses. "typed" replaces it for the
  // third, or leaves the box alone if empty, and "separator" is the decimal separator in force
  // from then on.
  void aChangedTextOrSeparatorIsConvertedAnew_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<uint>("separator");
    QTest::addRow("typing a new X low moves the curve") << "eXlo"
                                                        << "0"
                                                        << "1" << uint('.');
    QTest::addRow("typing a new Y low moves every row") << "eYLo"
                                                        << "0"
                                                        << "-5" << uint('.');
    // With the point as separator 1,5 is faulty, so the first two presses give a message; after
    // the change to the comma the same text is a number. The next row goes the other way, from
    // valid to faulty.
    QTest::addRow("the comma as separator makes 1,5 a number") << "eXlo"
                                                               << "1,5"
                                                               << "" << uint(',');
    QTest::addRow("the comma as separator makes 0.5 faulty") << "eYLo"
                                                             << "0.5"
                                                             << "" << uint(',');
    QTest::addRow("a faulty A corrected plots") << "eA"
                                                << "x"
                                                << "4" << uint('.');
    // 1e39 is a well-formed number but lies above the largest float, about 3.4e38.
    QTest::addRow("an overflowing C corrected plots") << "eC"
                                                      << "1e39"
                                                      << "1" << uint('.');
    QTest::addRow("typing an overflowing X high raises") << "eXHi"
                                                         << "10"
                                                         << "1e39" << uint('.');
  }

  // Two commands on the entries, then one after typing into the box or changing the separator:
  // each does what a command that converts every text anew does.
  void aChangedTextOrSeparatorIsConvertedAnew() {
    QFETCH(QString, box);
    QFETCH(QString, before);
    QFETCH(QString, typed);
    QFETCH(uint, separator);
    // The separator outlives the fixture, so it is saved here and put back at the end; otherwise
    // later tests would read their numbers with a comma.
    const char32_t saved = DecimalSeparator();
    SetDecimalSeparator(U'.');
    WindowsFixture windows;
    windows.ShowMain();
    TQG58f1& main = windows.main();
    auto& edit = *static_cast<TEdit*>(main.FindComponent(box.toStdString()));
    edit.SetText(before.toStdString());
    driver::ReportWatcher watcher;
    Pixels drawn;
    // One press of Do It checked against a fresh conversion of the entries: the pixels, the
    // message and the report must agree. A failed QCOMPARE in here returns from the lambda only,
    // so the test still reaches the line that restores the separator.
    auto press = [&] {
      // Has to be built before the click, from the texts and the separator that the click will
      // meet.
      const CommandOf fresh(main);
      // Curves stay on the picture, so the expected pixels are gathered over all the presses and
      // never reset.
      drawn.insert(fresh.BluePixels().begin(), fresh.BluePixels().end());
      const std::size_t reports = watcher.Reports().size();
      driver::Click(*main.buDoIt);
      QCOMPARE(DrawnPixels(*main.Image1->Bitmap()), drawn);
      QCOMPARE(windows.error().Visible(), fresh.Message().has_value());
      if (fresh.Message()) QCOMPARE(windows.error().laErr->Caption(), *fresh.Message());
      // Hidden after each press, so that its visibility after the next one tells of that press and
      // not of an earlier error.
      windows.error().Hide();
      // Counted from just before the click: a press adds one report if the fresh command has one,
      // otherwise none.
      QCOMPARE(watcher.Reports().size(), reports + (fresh.Report() ? 1 : 0));
      if (fresh.Report()) QCOMPARE(watcher.Reports().back().text, *fresh.Report());
    };
    press();
    // The second press meets unchanged texts, so a result kept from the first would be used here
    // and has to give the same outcome.
    press();
    if (!typed.isEmpty()) Enter(edit, typed.toStdString());
    // In the two comma rows nothing was typed, so no box has changed and the new separator alone
    // has to cause the texts to be converted again.
    SetDecimalSeparator(separator);
    press();
    SetDecimalSeparator(saved);
  }

  void quitClosesTheWindow() {
    WindowsFixture windows;
    windows.ShowMain();
    // The key comes from the & before the Q in the button's caption "&Quit".
    driver::Key(windows.main(), "Alt+Q");
    QVERIFY(driver::WaitUntil([&] { return !windows.main().Visible(); }));
  }
};

}  // namespace qg58::testing

// Returns what qExec returns, the number of failed tests, so 0 means that all passed.
int RunMainWindowTests(int argc, char** argv) {
  qg58::testing::MainWindowTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "MainWindowTest.moc"
