#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QtTest>

#include "platform/forms/Graphics.h"
#include "platform/forms/qt/QtWidgets.h"
#include "tests/driver/Driver.h"
#include "tests/forms/FormsTests.h"
#include "tests/forms/SampleForm.h"

namespace qg58::testing {

// Something the user does to the sample window.
using UserAction = std::function<void(TSampleF&)>;
// The steps of a change of an entry text, one observed after the other.
using Steps = std::vector<std::function<void(TEdit&)>>;
using Lines = std::vector<std::string>;

}  // namespace qg58::testing

Q_DECLARE_METATYPE(qg58::testing::UserAction)
Q_DECLARE_METATYPE(qg58::testing::Steps)
Q_DECLARE_METATYPE(qg58::testing::Lines)

namespace qg58::testing {

namespace {

// Counts the paint events of a widget.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
  int Paints() const { return paints_; }

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints_;
    return false;
  }

 private:
  int paints_ = 0;
};

void ShowActive(TSampleF& form) {
  form.Show();
  QVERIFY(driver::WaitActive(form));
}

// Notes whether the control's widget was already gone when the event it is wired into went.
class GoneFirst {
 public:
  GoneFirst(const TControl& control, bool& gone) : widget_(&qt::WidgetOf(control)), gone_(gone) {}
  GoneFirst(const GoneFirst&) = delete;
  GoneFirst& operator=(const GoneFirst&) = delete;
  ~GoneFirst() { gone_ = widget_.isNull(); }

 private:
  QPointer<QWidget> widget_;
  bool& gone_;
};

TNotifyEvent WatchedHandler(const TControl& control, bool& gone) {
  return [watch = std::make_shared<GoneFirst>(control, gone)](TObject*) {};
}

}  // namespace

class ControlsTest : public QObject {
  Q_OBJECT

 private slots:
  // What every backend must do for the plot command's cache of entry values: every change of the
  // text moves the change count (counting too often does no harm, too seldom plots a stale value)
  // and raises OnChange, and a step that leaves the text as it was raises no OnChange.
  void everyChangeOfAnEntryTextIsCountedAndRaisesOnChange_data() {
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<QString>("after");
    auto type = [](const char* keys) { return [keys](TEdit& e) { driver::Type(e, keys); }; };
    auto key = [](const char* name) { return [name](TEdit& e) { driver::Key(e, name); }; };
    auto paste = [](const char* text) { return [text](TEdit& e) { driver::Paste(e, text); }; };
    auto set = [](const char* text) { return [text](TEdit& e) { e.SetText(text); }; };
    QTest::addRow("typing a character") << Steps{type("5")} << "start5";
    QTest::addRow("typing three characters, one after the other")
        << Steps{type("1"), type("."), type("5")} << "start1.5";
    QTest::addRow("deleting a character") << Steps{key("Backspace")} << "star";
    QTest::addRow("pasting") << Steps{paste("42")} << "start42";
    QTest::addRow("selecting all, then cutting") << Steps{key("Ctrl+A"), key("Ctrl+X")} << "";
    QTest::addRow("selecting all, then typing over it") << Steps{key("Ctrl+A"), type("7")} << "7";
    QTest::addRow("selecting all, then pasting over it")
        << Steps{key("Ctrl+A"), paste("-2.5")} << "-2.5";
    QTest::addRow("typing, then undoing") << Steps{type("x"), key("Ctrl+Z")} << "start";
    QTest::addRow("moving the cursor and selecting")
        << Steps{key("Home"), key("Shift+End"), key("End")} << "start";
    QTest::addRow("setting another text") << Steps{set("other")} << "other";
    QTest::addRow("setting the text it already has") << Steps{set("start")} << "start";
  }

  void everyChangeOfAnEntryTextIsCountedAndRaisesOnChange() {
    QFETCH(Steps, steps);
    QFETCH(QString, after);
    TSampleF form;
    ShowActive(form);
    TEdit& edit = *form.eText;
    driver::Focus(edit);
    for (std::size_t i = 0; i < steps.size(); ++i) {
      const std::string textBefore = edit.Text();
      const std::uint64_t countBefore = edit.ChangeCount();
      const int changesBefore = form.changes_;
      steps[i](edit);
      const std::string where = "step " + std::to_string(i + 1) + ", text \"" + textBefore +
                                "\" to \"" + edit.Text() + "\"";
      if (edit.Text() != textBefore) {
        QVERIFY2(edit.ChangeCount() > countBefore, where.c_str());
        QVERIFY2(form.changes_ > changesBefore, where.c_str());
      } else {
        QVERIFY2(form.changes_ == changesBefore, where.c_str());
      }
    }
    QCOMPARE(QString::fromStdString(edit.Text()), after);
    QCOMPARE(form.textClicks_, 0);
  }

  void onlyAClickOfTheMouseClicksAnEntryBox_data() {
    QTest::addColumn<UserAction>("action");
    QTest::addColumn<int>("clicks");
    QTest::addRow("a click of the left button clicks it")
        << UserAction([](TSampleF& f) { driver::Click(*f.eText); }) << 1;
    QTest::addRow("two clicks click it twice") << UserAction([](TSampleF& f) {
      driver::Click(*f.eText);
      driver::Click(*f.eText);
    }) << 2;
    QTest::addRow("a double click clicks it twice")
        << UserAction([](TSampleF& f) { driver::DoubleClick(*f.eText); }) << 2;
    QTest::addRow("a click of the right button does not")
        << UserAction([](TSampleF& f) { driver::Click(*f.eText, driver::MouseButton::Right); })
        << 0;
    QTest::addRow("a press released outside the box does not")
        << UserAction([](TSampleF& f) { driver::PressAndReleaseOutside(*f.eText); }) << 0;
    QTest::addRow("moving the focus in with Tab does not") << UserAction([](TSampleF& f) {
      driver::Focus(*f.buFirst);
      driver::Key(*f.buFirst, "Tab");
      QVERIFY(f.eText->Focused());
    }) << 0;
  }

  void onlyAClickOfTheMouseClicksAnEntryBox() {
    QFETCH(UserAction, action);
    QFETCH(int, clicks);
    TSampleF form;
    ShowActive(form);
    action(form);
    QCOMPARE(form.textClicks_, clicks);
    QCOMPARE(form.changes_, 0);
  }

  void aButtonClicksByMouseAccessKeyEnterAndSpace_data() {
    QTest::addColumn<UserAction>("action");
    auto focused = [](const char* key) {
      return UserAction([key](TSampleF& f) {
        driver::Focus(*f.buFirst);
        driver::Key(*f.buFirst, key);
      });
    };
    QTest::addRow("a mouse click") << UserAction([](TSampleF& f) { driver::Click(*f.buFirst); });
    QTest::addRow("Alt and its underlined letter, from another control")
        << UserAction([](TSampleF& f) {
             driver::Focus(*f.eOther);
             driver::Key(*f.eOther, "Alt+F");
           });
    QTest::addRow("Enter while it has the focus") << focused("Enter");
    QTest::addRow("Return while it has the focus") << focused("Return");
    QTest::addRow("Space while it has the focus") << focused("Space");
  }

  void aButtonClicksByMouseAccessKeyEnterAndSpace() {
    QFETCH(UserAction, action);
    TSampleF form;
    ShowActive(form);
    action(form);
    QVERIFY(driver::WaitUntil([&] { return form.firstClicks_ == 1; }));
    driver::ProcessEvents(50);
    QCOMPARE(form.firstClicks_, 1);
    QCOMPARE(form.secondClicks_, 0);
  }

  void theAccessKeyIsTheLetterAfterTheAmpersand() {
    TSampleF form;
    ShowActive(form);
    driver::Key(form, "Alt+C");
    QVERIFY(driver::WaitUntil([&] { return form.secondClicks_ == 1; }));
    QCOMPARE(form.firstClicks_, 0);
  }

  void anEntryBoxTakesATextOfAnyLength() {
    TSampleF form;
    ShowActive(form);
    const std::string pasted(100000, '7');
    driver::Focus(*form.eOther);
    driver::Key(*form.eOther, "Ctrl+A");
    driver::Paste(*form.eOther, pasted);
    QCOMPARE(form.eOther->Text(), pasted);
    QVERIFY(static_cast<QLineEdit&>(qt::WidgetOf(*form.eOther)).hasFrame());
  }

  void theDisabledMemoShowsFixedWrappedLinesAndTakesNoFocus() {
    TSampleF form;
    ShowActive(form);
    auto& memo = static_cast<QPlainTextEdit&>(qt::WidgetOf(*form.Memo1));
    QVERIFY(!memo.isEnabled());
    QCOMPARE(memo.lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(memo.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(memo.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    driver::Focus(*form.Memo1);
    QVERIFY(!form.Memo1->Focused());
    driver::Type(*form.Memo1, "typed");
    QCOMPARE(form.Memo1->Lines(), (Lines{"one", "", "three"}));
  }

  void aMemoGivesBackTheLinesItWasGiven_data() {
    QTest::addColumn<Lines>("lines");
    QTest::addRow("no lines are none") << Lines{};
    QTest::addRow("one empty line is one") << Lines{""};
    QTest::addRow("two empty lines are two") << Lines{"", ""};
    QTest::addRow("one line") << Lines{"one"};
    QTest::addRow("an empty line between two") << Lines{"one", "", "three"};
    QTest::addRow("an empty line last") << Lines{"one", ""};
    QTest::addRow("a line longer than the box, which wraps")
        << Lines{std::string(300, 'w'), "after"};
  }

  void aMemoGivesBackTheLinesItWasGiven() {
    QFETCH(Lines, lines);
    TSampleF form;
    const std::vector<std::string_view> given(lines.begin(), lines.end());
    form.Memo1->SetLines(given);
    QCOMPARE(form.Memo1->Lines(), lines);
  }

  void aNewBitmapIsWhite() {
    TBitmap bitmap(30, 20);
    QCOMPARE(bitmap.Width(), 30);
    QCOMPARE(bitmap.Height(), 20);
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 30; ++x) QCOMPARE(bitmap.Canvas().Pixel(x, y), clWhite);
    }
  }

  void aBitmapThatCannotBeMadeRaisesOutOfResources_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addRow("no width") << 0 << 20;
    QTest::addRow("no height") << 30 << 0;
    QTest::addRow("a negative width") << -1 << 20;
    QTest::addRow("more pixels than memory holds") << 2147483647 << 2147483647;
  }

  void aBitmapThatCannotBeMadeRaisesOutOfResources() {
    QFETCH(int, width);
    QFETCH(int, height);
    QVERIFY_THROWS_EXCEPTION(EOutOfResources, TBitmap(width, height));
  }

  void theCanvasSetsOnePixelFromBlueGreenRed() {
    TBitmap bitmap(4, 3);
    int changes = 0;
    bitmap.OnChange = [&] { ++changes; };
    bitmap.Canvas().SetPixel(1, 2, clBlue);
    bitmap.Canvas().SetPixel(3, 0, 0x00336699);
    QCOMPARE(changes, 2);
    QCOMPARE(bitmap.Canvas().Pixel(1, 2), clBlue);
    QCOMPARE(bitmap.Canvas().Pixel(3, 0), TColor{0x00336699});
    QCOMPARE(bitmap.Canvas().Pixel(0, 0), clWhite);
    // Qt paints red from the low byte and blue from the third.
    const QImage painted = qt::ImageOf(bitmap);
    QCOMPARE(painted.pixel(1, 2), qRgb(0, 0, 255));
    QCOMPARE(painted.pixel(3, 0), qRgb(0x99, 0x66, 0x33));
    QCOMPARE(painted.pixel(0, 0), qRgb(255, 255, 255));
  }

  void pixelsOutsideTheBitmapAreIgnoredSilently_data() {
    QTest::addColumn<QPoint>("pixel");
    QTest::addRow("left of it") << QPoint(-1, 1);
    QTest::addRow("above it") << QPoint(1, -1);
    QTest::addRow("right of it") << QPoint(4, 1);
    QTest::addRow("below it") << QPoint(1, 3);
    QTest::addRow("far away") << QPoint(-2147483647 - 1, 2147483647);
  }

  void pixelsOutsideTheBitmapAreIgnoredSilently() {
    QFETCH(QPoint, pixel);
    TBitmap bitmap(4, 3);
    int changes = 0;
    bitmap.OnChange = [&] { ++changes; };
    const std::vector<TColor> before(bitmap.Pixels(), bitmap.Pixels() + 12);
    bitmap.Canvas().SetPixel(pixel.x(), pixel.y(), clBlue);
    QCOMPARE(changes, 0);
    QCOMPARE(std::vector<TColor>(bitmap.Pixels(), bitmap.Pixels() + 12), before);
    QCOMPARE(bitmap.Canvas().Pixel(pixel.x(), pixel.y()), clBlack);
  }

  void thePictureShowsItsBitmapUnscaledFromTheTopLeft() {
    TSampleF form;
    ShowActive(form);
    form.Picture->SetBitmap(std::make_unique<TBitmap>(50, 40));
    form.Picture->Bitmap()->Canvas().SetPixel(0, 0, clBlue);
    form.Picture->Bitmap()->Canvas().SetPixel(49, 39, 0x000000FF);
    const driver::Picture shown = driver::Shown(*form.Picture);
    QCOMPARE(shown.width, 100);
    QCOMPARE(shown.height, 80);
    QCOMPARE(shown.At(0, 0), clBlue);
    QCOMPARE(shown.At(49, 39), TColor{0x000000FF});
    QCOMPARE(shown.At(48, 38), clWhite);
    QVERIFY(shown.At(50, 40) != clWhite);
  }

  void aChangedPixelRepaintsThePictureAfterwards() {
    TSampleF form;
    form.Picture->SetBitmap(std::make_unique<TBitmap>(50, 40));
    ShowActive(form);
    PaintCounter counter(qt::WidgetOf(*form.Picture));
    driver::ProcessEvents(20);
    const int before = counter.Paints();
    form.Picture->Bitmap()->Canvas().SetPixel(5, 5, clBlue);
    form.Picture->Bitmap()->Canvas().SetPixel(6, 5, clBlue);
    QCOMPARE(counter.Paints(), before);
    QVERIFY(driver::WaitUntil([&] { return counter.Paints() > before; }));
  }

  void aControlsWidgetGoesBeforeItsEvents_data() {
    QTest::addColumn<UserAction>("wireAndDestroy");
    QTest::addRow("an entry box's change event") << UserAction([](TSampleF& f) {
      auto edit = std::make_unique<TEdit>("eGone", f);
      bool gone = false;
      edit->OnChange = WatchedHandler(*edit, gone);
      edit.reset();
      QVERIFY(gone);
    });
    QTest::addRow("an entry box's click event") << UserAction([](TSampleF& f) {
      auto edit = std::make_unique<TEdit>("eGone", f);
      bool gone = false;
      edit->OnClick = WatchedHandler(*edit, gone);
      edit.reset();
      QVERIFY(gone);
    });
    QTest::addRow("a button's click event") << UserAction([](TSampleF& f) {
      auto button = std::make_unique<TButton>("buGone", f);
      bool gone = false;
      button->OnClick = WatchedHandler(*button, gone);
      button.reset();
      QVERIFY(gone);
    });
  }

  void aControlsWidgetGoesBeforeItsEvents() {
    QFETCH(UserAction, wireAndDestroy);
    TSampleF form;
    wireAndDestroy(form);
  }

  void aControlWhoseWindowWentFirstHasNothingLeftToDestroy() {
    auto form = std::make_unique<TSampleF>();
    auto button = std::make_unique<TButton>("buLeft", *form);
    const QPointer<QWidget> widget = &qt::WidgetOf(*button);
    form.reset();
    QVERIFY(widget.isNull());
    button.reset();
  }
};

}  // namespace qg58::testing

int RunControlsTests(int argc, char** argv) {
  qg58::testing::ControlsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "ControlsTest.moc"
