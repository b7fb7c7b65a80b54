// The controls as Qt widgets.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolTip>

#include "platform/forms/Graphics.h"
#include "platform/forms/qt/QtWidgets.h"
#include "tests/driver/Driver.h"
#include "tests/forms/SampleForm.h"
#include "tests/forms/ShownSample.h"

namespace qg58::testing {
namespace {

// The hint shows when the pointer rests on the box: Qt then sends the box a tool-tip event.
TEST_F(ShownSample, TheHintShowsWhereThePointerRestsOnTheBox) {
  QWidget& box = qt::WidgetOf(*form_.eText);
  const QPoint inside(5, 5);
  QHelpEvent rest(QEvent::ToolTip, inside, box.mapToGlobal(inside));
  QCoreApplication::sendEvent(&box, &rest);
  EXPECT_TRUE(driver::WaitUntil([] { return QToolTip::isVisible(); }));
  EXPECT_EQ(QToolTip::text(), QString("the sample text"));
  QToolTip::hideText();
}

TEST(TheFont, StandsInAtTheDescriptionsTextHeight) {
  if (QFontDatabase::hasFamily("MS Sans Serif"))
    GTEST_SKIP() << "the description's own font is here";
  TSampleF form;
  const QFont font = qt::WidgetOf(form).font();
  EXPECT_EQ(QFontInfo(font).family(), QString("DejaVu Sans"));
  EXPECT_EQ(QFontMetrics(font).height(), 13);
  EXPECT_EQ(form.ScaleFactor(), 1.0);
  EXPECT_EQ(qt::WidgetOf(*form.buFirst).font(), font);
}

// Text longer than the memo is wide goes on in the next line, and more lines than it is high
// bring no scroll bar: the memo shows what fits, as the error window's does.
TEST_F(ShownSample, TheDisabledMemoWrapsALongLineAndShowsNoScrollBars) {
  const std::string longLine = "a line of many words that is far wider than the memo it stands in";
  form_.Memo1->SetLines({longLine, "2", "3", "4", "5", "6", "7", "8"});
  auto& memo = static_cast<QPlainTextEdit&>(qt::WidgetOf(*form_.Memo1));
  ASSERT_TRUE(driver::WaitExposed(form_));
  const QTextBlock first = memo.document()->firstBlock();
  ASSERT_TRUE(first.layout());
  EXPECT_GT(first.layout()->lineCount(), 1);
  EXPECT_LE(first.layout()->boundingRect().width(), memo.viewport()->width());
  EXPECT_FALSE(memo.horizontalScrollBar()->isVisible());
  EXPECT_FALSE(memo.verticalScrollBar()->isVisible());
}

TEST(TheCanvas, PaintsRedFromTheLowByteAndBlueFromTheThird) {
  TBitmap bitmap(4, 3);
  bitmap.Canvas().SetPixel(1, 2, clBlue);
  bitmap.Canvas().SetPixel(3, 0, 0x00336699);
  const QImage painted = qt::ImageOf(bitmap);
  EXPECT_EQ(painted.pixel(1, 2), qRgb(0, 0, 255));
  EXPECT_EQ(painted.pixel(3, 0), qRgb(0x99, 0x66, 0x33));
  EXPECT_EQ(painted.pixel(0, 0), qRgb(255, 255, 255));
}

}  // namespace
}  // namespace qg58::testing
