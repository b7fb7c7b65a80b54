#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "platform/arith/TextToFloat.h"
#include "tests/forms/ReportWatcher.h"
#include "tests/windows/WindowsFixture.h"
#include "tests/windows/WindowsTests.h"

namespace qg58::testing {

// Something the user does to an entry box of the main window.
enum class EntryAction { Type, Click, TabInto };

}  // namespace qg58::testing

Q_DECLARE_METATYPE(qg58::testing::EntryAction)

namespace qg58::testing {

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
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
    QVERIFY(control);
    QCOMPARE(control->Widget().geometry(), bounds);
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
    QTRY_COMPARE(windows.main().Window().frameGeometry(), QRect(251, 131, 478, 312));
    QCOMPARE(QFontMetrics(windows.main().Window().font()).height(), 13);
    QCOMPARE(windows.main()
                 .Window()
                 .findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)
                 .size(),
             10);
  }

  void eachEntryBoxIsNamedForAssistiveTechnology() {
    WindowsFixture windows;
    TQG58f1& main = windows.main();
    for (TEdit* box : {main.eYHi, main.eYLo, main.eXlo, main.eXHi, main.eA, main.eB, main.eC}) {
      QVERIFY2(!box->LineEdit().accessibleName().isEmpty(), box->Name().c_str());
      QCOMPARE(box->LineEdit().toolTip(), box->LineEdit().accessibleName());
    }
    QCOMPARE(main.eYHi->LineEdit().accessibleName(), QString("high value of the Y axis"));
  }

  void theFocusStartsOnDoItAndTabGoesThroughTheDescriptionsOrder() {
    WindowsFixture windows;
    windows.ShowMain();
    TQG58f1& main = windows.main();
    QCOMPARE(QApplication::focusWidget(), &main.buDoIt->Widget());
    for (TControl* next :
         std::initializer_list<TControl*>{main.buQuit, main.eYHi, main.eYLo, main.eXlo, main.eXHi,
                                          main.eA, main.eB, main.eC, main.buDoIt}) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), &next->Widget());
    }
  }

  void formCreateInstallsAWhiteSurfaceAndSetsUpTheRanges() {
    WindowsFixture windows;
    TQG58f1& main = windows.main();
    QVERIFY(main.Image1->Bitmap());
    QCOMPARE(main.Image1->Bitmap()->Width(), 300);
    QCOMPARE(main.Image1->Bitmap()->Height(), 200);
    QVERIFY(DrawnPixels(*main.Image1->Bitmap()).empty());
    QCOMPARE(main.Image1->Widget().size(), QSize(300, 200));
    QCOMPARE(main.Plot.XLo, 0);
    QCOMPARE(main.Plot.XHi, 10);
    QCOMPARE(main.Plot.YLo, 0);
    QCOMPARE(main.Plot.YHi, 10);
  }

  void enterRightAfterStartUpDrawsTheDefaultCurve() {
    WindowsFixture windows;
    windows.ShowMain();
    const PlotOf expected(windows.main());
    QVERIFY(!expected.pixels.empty());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(DrawnPixels(*windows.main().Image1->Bitmap()), expected.pixels);
    QVERIFY(!windows.error().Visible());
  }

  void curvesAccumulateAndThePictureShowsThemAll() {
    WindowsFixture windows;
    windows.ShowMain();
    TQG58f1& main = windows.main();
    Pixels expected = PlotOf(main).pixels;
    QTest::mouseClick(&main.buDoIt->Button(), Qt::LeftButton);
    main.eA->LineEdit().selectAll();
    QTest::keyClicks(&main.eA->LineEdit(), "4");
    main.eB->LineEdit().selectAll();
    QTest::keyClicks(&main.eB->LineEdit(), "6");
    const Pixels second = PlotOf(main).pixels;
    QVERIFY(!std::includes(expected.begin(), expected.end(), second.begin(), second.end()));
    expected.insert(second.begin(), second.end());
    QTest::keyClick(&main.buDoIt->Button(), Qt::Key_Space);
    QCOMPARE(DrawnPixels(*main.Image1->Bitmap()), expected);

    const QImage shown =
        main.Image1->Widget().grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown, main.Image1->Bitmap()->Image());
  }

  void onlyChangingOrClickingYHighHidesTheErrorWindow_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<EntryAction>("action");
    QTest::addColumn<bool>("stays");
    QTest::addRow("typing in Y high hides it") << "eYHi" << EntryAction::Type << false;
    QTest::addRow("clicking Y high hides it") << "eYHi" << EntryAction::Click << false;
    QTest::addRow("tabbing into Y high leaves it") << "eYHi" << EntryAction::TabInto << true;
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
    windows.main().Window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&windows.main().Window()));
    QLineEdit& edit =
        static_cast<TEdit*>(windows.main().FindComponent(box.toStdString()))->LineEdit();
    switch (action) {
      case EntryAction::Type:
        edit.setFocus();
        QTest::keyClick(&edit, Qt::Key_Backspace);
        break;
      case EntryAction::Click:
        QTest::mouseClick(&edit, Qt::LeftButton);
        break;
      case EntryAction::TabInto:
        windows.main().buQuit->Widget().setFocus();
        QTest::keyClick(&windows.main().buQuit->Widget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), &edit);
        break;
    }
    QCOMPARE(windows.error().Visible(), stays);
  }

  void changingYHighWhileTheErrorWindowIsHiddenChangesNothing() {
    WindowsFixture windows;
    windows.ShowMain();
    QTest::mouseClick(&windows.main().eYHi->LineEdit(), Qt::LeftButton);
    QTest::keyClicks(&windows.main().eYHi->LineEdit(), "5");
    QVERIFY(!windows.error().Visible());
    QCOMPARE(QApplication::activeWindow(), &windows.main().Window());
  }

  void anArithmeticFailureGoesToTheDefaultReport() {
    WindowsFixture windows;
    windows.ShowMain();
    windows.main().eXHi->SetText("0");
    ReportWatcher watcher;
    QTest::mouseClick(&windows.main().buDoIt->Button(), Qt::LeftButton);
    QCOMPARE(watcher.boxes.size(), 1u);
    QCOMPARE(watcher.boxes[0].text, QString("Floating point division by zero."));
    QCOMPARE(watcher.boxes[0].caption, QString("Windows_tests"));
    QVERIFY(!windows.error().Visible());
    QVERIFY(DrawnPixels(*windows.main().Image1->Bitmap()).empty());
    QVERIFY(windows.main().Window().isEnabled());
  }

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
    QTest::addRow("the comma as separator makes 1,5 a number") << "eXlo"
                                                               << "1,5"
                                                               << "" << uint(',');
    QTest::addRow("the comma as separator makes 0.5 faulty") << "eYLo"
                                                             << "0.5"
                                                             << "" << uint(',');
    QTest::addRow("a faulty A corrected plots") << "eA"
                                                << "x"
                                                << "4" << uint('.');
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
    const char32_t saved = DecimalSeparator();
    SetDecimalSeparator(U'.');
    WindowsFixture windows;
    windows.ShowMain();
    TQG58f1& main = windows.main();
    auto& edit = *static_cast<TEdit*>(main.FindComponent(box.toStdString()));
    edit.SetText(before.toStdString());
    ReportWatcher watcher;
    Pixels drawn;
    auto press = [&] {
      const CommandOf fresh(main);
      drawn.insert(fresh.pixels.begin(), fresh.pixels.end());
      const std::size_t reports = watcher.boxes.size();
      QTest::mouseClick(&main.buDoIt->Button(), Qt::LeftButton);
      QCOMPARE(DrawnPixels(*main.Image1->Bitmap()), drawn);
      QCOMPARE(windows.error().Visible(), fresh.message.has_value());
      if (fresh.message) QCOMPARE(windows.error().laErr->Caption(), *fresh.message);
      windows.error().Hide();
      QCOMPARE(watcher.boxes.size(), reports + (fresh.report ? 1 : 0));
      if (fresh.report) QCOMPARE(watcher.boxes.back().text, QString::fromStdString(*fresh.report));
    };
    press();
    press();
    if (!typed.isEmpty()) {
      edit.LineEdit().selectAll();
      QTest::keyClicks(&edit.LineEdit(), typed);
    }
    SetDecimalSeparator(separator);
    press();
    SetDecimalSeparator(saved);
  }

  void quitClosesTheWindow() {
    WindowsFixture windows;
    windows.ShowMain();
    QTest::keyClick(&windows.main().Window(), Qt::Key_Q, Qt::AltModifier);
    QTRY_VERIFY(!windows.main().Visible());
  }
};

}  // namespace qg58::testing

int RunMainWindowTests(int argc, char** argv) {
  qg58::testing::MainWindowTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "MainWindowTest.moc"
