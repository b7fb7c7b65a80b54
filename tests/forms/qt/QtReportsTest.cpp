// The default error report and the settings as Qt has them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QWindow>

#include "platform/arith/TextToFloat.h"
#include "platform/forms/ErrorReport.h"
#include "platform/forms/qt/QtWidgets.h"
#include "tests/driver/Driver.h"
#include "tests/forms/ShownSample.h"

namespace qg58::testing {
namespace {

TEST_F(ShownSample, TheReportBelongsToTheActiveWindowAndHasNoMinimiseOrMaximiseBox) {
  form_.whenFirstClicked_ = [] { throw EOverflow(); };
  Qt::WindowFlags flags;
  QWindow* transientParent = nullptr;
  driver::ReportWatcher watcher;
  // The box is looked at while it is up, and its flags and parent are copied out for the checks
  // after the click. The ASSERT inside leaves just this callback, not the test.
  watcher.WhileUp([&](const driver::Report&) {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_TRUE(box);
    flags = box->windowFlags();
    // A box without a native window gives null, which fails the comparison with the form's window
    // below.
    transientParent = box->windowHandle() ? box->windowHandle()->transientParent() : nullptr;
  });
  driver::Click(*form_.buFirst);
  ASSERT_EQ(watcher.Reports().size(), 1u);
  EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_EQ(transientParent, qt::WidgetOf(form_).windowHandle());
}

TEST(AChangeOfTheSystemsLocale, ReadsTheDecimalSeparatorAgain) {
  const char32_t separator = DecimalSeparator();
  // A made-up separator, so that finding the earlier one again shows it was read anew.
  SetDecimalSeparator(U'#');
  QEvent change(QEvent::LocaleChange);
  // sendEvent delivers the event before it returns, so no event loop has to run before the check.
  QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
  EXPECT_EQ(DecimalSeparator(), separator);
}

}  // namespace
}  // namespace qg58::testing
