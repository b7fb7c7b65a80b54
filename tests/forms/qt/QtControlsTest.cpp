// The controls as Qt widgets.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "platform/forms/Graphics.h"
#include "platform/forms/qt/QtWidgets.h"
#include "tests/forms/SampleForm.h"

namespace qg58::testing {
namespace {

// Parents are compared by address: the controls must sit directly in the form's widget, with no
// container between.
TEST(TheDescription, GivesTheWidgetsTheirWindowTitleParentAndTooltip) {
  TSampleF form;
  EXPECT_EQ(qt::WidgetOf(form).windowTitle(), QString("Sample"));
  for (const auto& control : form.Controls())
    EXPECT_EQ(qt::WidgetOf(*control).parentWidget(), &qt::WidgetOf(form)) << control->Name();
  EXPECT_EQ(qt::WidgetOf(*form.eText).toolTip(), QString("the sample text"));
}

// Where the described font is installed nothing has to stand in for it, so the test is skipped
// there.
TEST(TheFont, StandsInAtTheDescriptionsTextHeight) {
  if (QFontDatabase::hasFamily("MS Sans Serif"))
    GTEST_SKIP() << "the description's own font is here";
  TSampleF form;
  const QFont font = qt::WidgetOf(form).font();
  EXPECT_EQ(QFontInfo(font).family(), QString("DejaVu Sans"));
  // A text height of 13 pixels goes with a scale factor of exactly 1; the scaled sample is drawn
  // for 26, twice as much.
  EXPECT_EQ(QFontMetrics(font).height(), 13);
  EXPECT_EQ(form.ScaleFactor(), 1.0);
  EXPECT_EQ(qt::WidgetOf(*form.buFirst).font(), font);
}

TEST(TheEntryBox, IsALineEditWithAFrame) {
  TSampleF form;
  // The cast is not checked at run time; it relies on the entry box being made as a QLineEdit.
  EXPECT_TRUE(static_cast<QLineEdit&>(qt::WidgetOf(*form.eOther)).hasFrame());
}

TEST(TheDisabledMemo, IsAPlainTextBoxWrappingAtItsWidthWithoutScrollBars) {
  TSampleF form;
  auto& memo = static_cast<QPlainTextEdit&>(qt::WidgetOf(*form.Memo1));
  EXPECT_FALSE(memo.isEnabled());
  EXPECT_EQ(memo.lineWrapMode(), QPlainTextEdit::WidgetWidth);
  EXPECT_EQ(memo.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(memo.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST(TheCanvas, PaintsRedFromTheLowByteAndBlueFromTheThird) {
  TBitmap bitmap(4, 3);
  bitmap.Canvas().SetPixel(1, 2, clBlue);
  // 0x00336699 has red 0x99 in its low byte, green 0x66 in the next and blue 0x33 in the third,
  // while qRgb takes red first.
  bitmap.Canvas().SetPixel(3, 0, 0x00336699);
  const QImage painted = qt::ImageOf(bitmap);
  EXPECT_EQ(painted.pixel(1, 2), qRgb(0, 0, 255));
  EXPECT_EQ(painted.pixel(3, 0), qRgb(0x99, 0x66, 0x33));
  // A pixel that was never set is white.
  EXPECT_EQ(painted.pixel(0, 0), qRgb(255, 255, 255));
}

}  // namespace
}  // namespace qg58::testing
