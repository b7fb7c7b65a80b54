#include <cstdint>
#include <functional>
#include <memory>

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include "platform/forms/Graphics.h"
#include "tests/forms/FormsTests.h"
#include "tests/forms/SampleForm.h"

namespace qg58::testing {

// Something the user does to the sample window.
using UserAction = std::function<void(TSampleF&)>;

}  // namespace qg58::testing

Q_DECLARE_METATYPE(qg58::testing::UserAction)

namespace qg58::testing {

namespace {

// Counts the paint events of a widget.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
  int paints = 0;

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

void ShowActive(TSampleF& form) {
  form.Show();
  QVERIFY(QTest::qWaitForWindowActive(&form.Window()));
}

}  // namespace

class ControlsTest : public QObject {
  Q_OBJECT

 private slots:
  void everyChangeOfAnEntryTextRaisesOnChange_data() {
    QTest::addColumn<UserAction>("action");
    QTest::addColumn<int>("changes");
    auto edit = [](TSampleF& form) -> QLineEdit& { return form.eText->LineEdit(); };
    QTest::addRow("typing a character changes it once")
        << UserAction([=](TSampleF& f) { QTest::keyClick(&edit(f), '5'); }) << 1;
    QTest::addRow("typing three characters changes it three times")
        << UserAction([=](TSampleF& f) { QTest::keyClicks(&edit(f), "1.5"); }) << 3;
    QTest::addRow("deleting a character changes it once")
        << UserAction([=](TSampleF& f) { QTest::keyClick(&edit(f), Qt::Key_Backspace); }) << 1;
    QTest::addRow("pasting changes it once") << UserAction([=](TSampleF& f) {
      QGuiApplication::clipboard()->setText("42");
      QTest::keySequence(&edit(f), QKeySequence::Paste);
    }) << 1;
    QTest::addRow("cutting the whole text changes it once") << UserAction([=](TSampleF& f) {
      QTest::keySequence(&edit(f), QKeySequence::SelectAll);
      QTest::keySequence(&edit(f), QKeySequence::Cut);
    }) << 1;
    QTest::addRow("typing and undoing changes it twice") << UserAction([=](TSampleF& f) {
      QTest::keyClick(&edit(f), 'x');
      QTest::keySequence(&edit(f), QKeySequence::Undo);
    }) << 2;
    QTest::addRow("moving the cursor and selecting change nothing") << UserAction([=](TSampleF& f) {
      QTest::keyClick(&edit(f), Qt::Key_Home);
      QTest::keyClick(&edit(f), Qt::Key_End, Qt::ShiftModifier);
    }) << 0;
    QTest::addRow("setting the text it already has changes nothing")
        << UserAction([](TSampleF& f) { f.eText->SetText("start"); }) << 0;
  }

  void everyChangeOfAnEntryTextRaisesOnChange() {
    QFETCH(UserAction, action);
    QFETCH(int, changes);
    TSampleF form;
    ShowActive(form);
    form.eText->LineEdit().setFocus();
    const std::uint64_t counted = form.eText->ChangeCount();
    action(form);
    QCOMPARE(form.changes, changes);
    QCOMPARE(form.eText->ChangeCount() - counted, static_cast<std::uint64_t>(changes));
    QCOMPARE(form.textClicks, 0);
  }

  void onlyAClickOfTheMouseClicksAnEntryBox_data() {
    QTest::addColumn<UserAction>("action");
    QTest::addColumn<int>("clicks");
    QTest::addRow("a click of the left button clicks it")
        << UserAction([](TSampleF& f) { QTest::mouseClick(&f.eText->LineEdit(), Qt::LeftButton); })
        << 1;
    QTest::addRow("two clicks click it twice") << UserAction([](TSampleF& f) {
      QTest::mouseClick(&f.eText->LineEdit(), Qt::LeftButton);
      QTest::mouseClick(&f.eText->LineEdit(), Qt::LeftButton);
    }) << 2;
    QTest::addRow("a double click clicks it twice") << UserAction([](TSampleF& f) {
      QLineEdit& edit = f.eText->LineEdit();
      QTest::mouseClick(&edit, Qt::LeftButton);
      QTest::mouseDClick(&edit, Qt::LeftButton);
      QTest::mouseRelease(&edit, Qt::LeftButton);
    }) << 2;
    QTest::addRow("a click of the right button does not")
        << UserAction([](TSampleF& f) { QTest::mouseClick(&f.eText->LineEdit(), Qt::RightButton); })
        << 0;
    QTest::addRow("a press released outside the box does not") << UserAction([](TSampleF& f) {
      QLineEdit& edit = f.eText->LineEdit();
      QTest::mousePress(&edit, Qt::LeftButton, {}, QPoint(5, 5));
      QTest::mouseRelease(&edit, Qt::LeftButton, {}, QPoint(edit.width() + 20, 5));
    }) << 0;
    QTest::addRow("moving the focus in with Tab does not") << UserAction([](TSampleF& f) {
      f.buFirst->Button().setFocus();
      QTest::keyClick(&f.buFirst->Button(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), &f.eText->LineEdit());
    }) << 0;
  }

  void onlyAClickOfTheMouseClicksAnEntryBox() {
    QFETCH(UserAction, action);
    QFETCH(int, clicks);
    TSampleF form;
    ShowActive(form);
    action(form);
    QCOMPARE(form.textClicks, clicks);
    QCOMPARE(form.changes, 0);
  }

  void aButtonClicksByMouseAccessKeyEnterAndSpace_data() {
    QTest::addColumn<UserAction>("action");
    auto focused = [](TSampleF& f) -> QPushButton& {
      f.buFirst->Button().setFocus();
      return f.buFirst->Button();
    };
    QTest::addRow("a mouse click")
        << UserAction([](TSampleF& f) { QTest::mouseClick(&f.buFirst->Button(), Qt::LeftButton); });
    QTest::addRow("Alt and its underlined letter, from another control")
        << UserAction([](TSampleF& f) {
             f.eOther->LineEdit().setFocus();
             QTest::keyClick(&f.eOther->LineEdit(), Qt::Key_F, Qt::AltModifier);
           });
    QTest::addRow("Enter while it has the focus")
        << UserAction([=](TSampleF& f) { QTest::keyClick(&focused(f), Qt::Key_Enter); });
    QTest::addRow("Return while it has the focus")
        << UserAction([=](TSampleF& f) { QTest::keyClick(&focused(f), Qt::Key_Return); });
    QTest::addRow("Space while it has the focus")
        << UserAction([=](TSampleF& f) { QTest::keyClick(&focused(f), Qt::Key_Space); });
  }

  void aButtonClicksByMouseAccessKeyEnterAndSpace() {
    QFETCH(UserAction, action);
    TSampleF form;
    ShowActive(form);
    action(form);
    QTRY_COMPARE(form.firstClicks, 1);
    QTest::qWait(50);
    QCOMPARE(form.firstClicks, 1);
    QCOMPARE(form.secondClicks, 0);
  }

  void theAccessKeyIsTheLetterAfterTheAmpersand() {
    TSampleF form;
    ShowActive(form);
    QTest::keyClick(&form.Window(), Qt::Key_C, Qt::AltModifier);
    QTRY_COMPARE(form.secondClicks, 1);
    QCOMPARE(form.firstClicks, 0);
  }

  void anEntryBoxTakesATextOfAnyLength() {
    TSampleF form;
    const std::string pasted(100000, '7');
    QGuiApplication::clipboard()->setText(QString::fromStdString(pasted));
    form.eOther->LineEdit().selectAll();
    form.eOther->LineEdit().paste();
    QCOMPARE(form.eOther->Text(), pasted);
    QVERIFY(form.eOther->LineEdit().hasFrame());
  }

  void theDisabledMemoShowsFixedWrappedLinesAndTakesNoFocus() {
    TSampleF form;
    ShowActive(form);
    QPlainTextEdit& memo = form.Memo1->TextEdit();
    QVERIFY(!memo.isEnabled());
    QCOMPARE(memo.lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(memo.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(memo.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    memo.setFocus();
    QVERIFY(!memo.hasFocus());
    QTest::keyClicks(&memo, "typed");
    QCOMPARE(form.Memo1->Lines(), (std::vector<std::string>{"one", "", "three"}));
  }

  void aNewBitmapIsWhiteInTheDisplaysFormat() {
    TBitmap bitmap(30, 20);
    QCOMPARE(bitmap.Width(), 30);
    QCOMPARE(bitmap.Height(), 20);
    QCOMPARE(bitmap.Image().format(), QImage::Format_RGB32);
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 30; ++x) QCOMPARE(bitmap.Canvas().Pixel(x, y), clWhite);
    }
  }

  void theCanvasSetsOnePixelFromBlueGreenRed() {
    TBitmap bitmap(4, 3);
    int changes = 0;
    bitmap.OnChange = [&] { ++changes; };
    bitmap.Canvas().SetPixel(1, 2, clBlue);
    bitmap.Canvas().SetPixel(3, 0, 0x00336699);
    QCOMPARE(changes, 2);
    QCOMPARE(bitmap.Image().pixel(1, 2), qRgb(0, 0, 255));
    QCOMPARE(bitmap.Image().pixel(3, 0), qRgb(0x99, 0x66, 0x33));
    QCOMPARE(bitmap.Canvas().Pixel(3, 0), TColor{0x00336699});
    QCOMPARE(bitmap.Image().pixel(0, 0), qRgb(255, 255, 255));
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
    const QImage before = bitmap.Image().copy();
    bitmap.Canvas().SetPixel(pixel.x(), pixel.y(), clBlue);
    QCOMPARE(changes, 0);
    QCOMPARE(bitmap.Image(), before);
  }

  void thePictureShowsItsBitmapUnscaledFromTheTopLeft() {
    TSampleF form;
    ShowActive(form);
    form.Picture->SetBitmap(std::make_unique<TBitmap>(50, 40));
    form.Picture->Bitmap()->Canvas().SetPixel(0, 0, clBlue);
    form.Picture->Bitmap()->Canvas().SetPixel(49, 39, 0x000000FF);
    const QImage shown = form.Picture->Widget().grab().toImage();
    QCOMPARE(shown.size(), QSize(100, 80));
    QCOMPARE(shown.pixel(0, 0), qRgb(0, 0, 255));
    QCOMPARE(shown.pixel(49, 39), qRgb(255, 0, 0));
    QCOMPARE(shown.pixel(48, 38), qRgb(255, 255, 255));
    QVERIFY(shown.pixel(50, 40) != qRgb(255, 255, 255));
  }

  void aChangedPixelRepaintsThePictureAfterwards() {
    TSampleF form;
    form.Picture->SetBitmap(std::make_unique<TBitmap>(50, 40));
    ShowActive(form);
    PaintCounter counter(form.Picture->Widget());
    QTest::qWait(20);
    const int before = counter.paints;
    form.Picture->Bitmap()->Canvas().SetPixel(5, 5, clBlue);
    form.Picture->Bitmap()->Canvas().SetPixel(6, 5, clBlue);
    QCOMPARE(counter.paints, before);
    QTRY_VERIFY(counter.paints > before);
  }

  void aControlTakesItsWidgetAlongWhicheverGoesFirst() {
    QWidget window;
    auto edit = std::make_unique<TEdit>("eGone", window);
    edit->OnChange = [](TObject*) { QFAIL("a destroyed control's handler ran"); };
    const QPointer<QLineEdit> widget = &edit->LineEdit();
    edit.reset();
    QVERIFY(widget.isNull());
    QVERIFY(window.findChildren<QLineEdit*>().isEmpty());

    // The window destroys the widget first; the control then has nothing left to destroy.
    auto parent = std::make_unique<QWidget>();
    auto button = std::make_unique<TButton>("buLeft", *parent);
    const QPointer<QPushButton> buttonWidget = &button->Button();
    parent.reset();
    QVERIFY(buttonWidget.isNull());
    button.reset();
  }
};

}  // namespace qg58::testing

int RunControlsTests(int argc, char** argv) {
  qg58::testing::ControlsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "ControlsTest.moc"
