// The windows as Qt widgets: the icon and the accessibility roles as Qt carries them.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QIcon>
#include <QImage>

#include "platform/forms/qt/QtWidgets.h"
#include "tests/app/WindowsFixture.h"

namespace qg58::testing {
namespace {

// The icon resource the windows name, as the Qt backend carries it.
TEST(TheApplication, HasTheIconA32By32PictureIn16Colours) {
  const QImage icon(":/MAINICON");
  EXPECT_EQ(icon.width(), 32);
  EXPECT_EQ(icon.height(), 32);
  EXPECT_EQ(icon.colorCount(), 16);
  EXPECT_TRUE(QApplication::windowIcon().availableSizes().contains(QSize(32, 32)));
}

// Only the error window is an alert; the screen reader reads the event its show sends on a
// display with an accessibility bus (e2e.a_screen_reader_reads_...).
TEST(TheErrorWindow, AScreenReaderTakesTheErrorWindowAloneForAnAlert) {
  WindowsFixture windows;
  const auto roleOf = [](TForm& form) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&qt::WidgetOf(form));
    return accessible ? accessible->role() : QAccessible::NoRole;
  };
  EXPECT_EQ(roleOf(windows.error()), QAccessible::AlertMessage);
  EXPECT_TRUE(roleOf(windows.main()) != QAccessible::AlertMessage);
}

}  // namespace
}  // namespace qg58::testing
