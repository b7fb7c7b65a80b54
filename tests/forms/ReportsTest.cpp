#include <iostream>
#include <regex>
#include <sstream>
#include <stdexcept>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QWindow>
#include <QtTest>

#include "platform/arith/TextToFloat.h"
#include "platform/forms/Application.h"
#include "platform/forms/ErrorReport.h"
#include "tests/forms/FormsTests.h"
#include "tests/forms/ReportWatcher.h"
#include "tests/forms/SampleForm.h"

namespace qg58::testing {

// How a handler fails.
using Failure = std::function<void()>;

}  // namespace qg58::testing

Q_DECLARE_METATYPE(qg58::testing::Failure)

namespace qg58::testing {

class ReportsTest : public QObject {
  Q_OBJECT

 private slots:
  void anExceptionLeavingAHandlerIsReportedWithAFullStop_data() {
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<QString>("text");
    QTest::addRow("a run-time error shows its message")
        << Failure([] { throw EZeroDivide(); }) << "Floating point division by zero.";
    QTest::addRow("a standard exception shows what() it says")
        << Failure([] { throw std::runtime_error("went wrong"); }) << "went wrong.";
    QTest::addRow("a message with its own full stop gets one more")
        << Failure([] { throw Exception("Done."); }) << "Done..";
    QTest::addRow("an empty message is a full stop") << Failure([] { throw Exception(""); }) << ".";
    QTest::addRow("anything else thrown is an unknown exception")
        << Failure([] { throw 42; }) << "Unknown exception.";
  }

  void anExceptionLeavingAHandlerIsReportedWithAFullStop() {
    QFETCH(Failure, failure);
    QFETCH(QString, text);
    TSampleF form;
    form.whenFirstClicked = failure;
    form.Show();
    QVERIFY(QTest::qWaitForWindowActive(&form.Window()));
    ReportWatcher watcher;
    QTest::mouseClick(&form.buFirst->Button(), Qt::LeftButton);
    QCOMPARE(watcher.boxes.size(), 1u);
    const SeenBox& box = watcher.boxes[0];
    QCOMPARE(box.text, text);
    QCOMPARE(box.caption, QString::fromStdString(Application->Title()));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, 1);
    QVERIFY(box.applicationModal);

    // The program goes on: the next event is handled and reported again.
    QTest::mouseClick(&form.buFirst->Button(), Qt::LeftButton);
    QCOMPARE(form.firstClicks, 2);
    QCOMPARE(watcher.boxes.size(), 2u);
  }

  void whileTheReportIsUpEveryOtherWindowIsDisabled() {
    TSampleF form;
    TSampleF other;
    TSampleF hidden;
    other.Show();
    form.Show();
    QVERIFY(QTest::qWaitForWindowActive(&form.Window()));
    form.whenFirstClicked = [] { throw EOverflow(); };
    std::vector<bool> enabledWhileUp;
    ReportWatcher watcher;
    watcher.whileUp = [&](QMessageBox& box) {
      enabledWhileUp = {form.Window().isEnabled(), other.Window().isEnabled(),
                        hidden.Window().isEnabled(), box.isEnabled()};
    };
    QTest::mouseClick(&form.buFirst->Button(), Qt::LeftButton);
    QCOMPARE(watcher.boxes.size(), 1u);
    QCOMPARE(enabledWhileUp, (std::vector<bool>{false, false, true, true}));
    QVERIFY(form.Window().isEnabled());
    QVERIFY(other.Window().isEnabled());
    QVERIFY(!form.Memo1->Enabled());
    QTRY_COMPARE(QApplication::activeWindow(), &form.Window());
  }

  void afterTheReportTheControlThatHadTheFocusHasItAgain() {
    TSampleF form;
    form.Show();
    QVERIFY(QTest::qWaitForWindowActive(&form.Window()));
    form.eText->LineEdit().setFocus(Qt::OtherFocusReason);
    QCOMPARE(QApplication::focusWidget(), &form.eText->LineEdit());
    form.whenFirstClicked = [] { throw EOverflow(); };
    QWidget* focusWhileUp = &form.eText->LineEdit();
    ReportWatcher watcher;
    watcher.whileUp = [&](QMessageBox&) { focusWhileUp = form.Window().focusWidget(); };
    // As the access key does: the click takes no focus.
    form.buFirst->Button().click();
    QCOMPARE(watcher.boxes.size(), 1u);
    QVERIFY(focusWhileUp != &form.eText->LineEdit());
    QTRY_COMPARE(QApplication::activeWindow(), &form.Window());
    QCOMPARE(QApplication::focusWidget(), &form.eText->LineEdit());
  }

  void theReportBelongsToTheActiveWindowAndHasNoMinimiseOrMaximiseBox() {
    TSampleF form;
    form.Show();
    QVERIFY(QTest::qWaitForWindowActive(&form.Window()));
    form.whenFirstClicked = [] { throw EOverflow(); };
    Qt::WindowFlags flags;
    QWindow* transientParent = nullptr;
    ReportWatcher watcher;
    watcher.whileUp = [&](QMessageBox& box) {
      flags = box.windowFlags();
      transientParent = box.windowHandle() ? box.windowHandle()->transientParent() : nullptr;
    };
    form.buFirst->Button().click();
    QCOMPARE(watcher.boxes.size(), 1u);
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(transientParent, form.Window().windowHandle());
  }

  void theTitleIsTheFileNameUpToItsFirstDotCapitalised_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::addRow("a plain name gets its first letter in upper case") << "/usr/bin/qg58"
                                                                      << "Qg58";
    QTest::addRow("the letters after the first go to lower case") << "/opt/QG58"
                                                                  << "Qg58";
    QTest::addRow("everything from the first dot on goes") << "/home/u/QG58.tar.EXE"
                                                           << "Qg58";
    QTest::addRow("a name without folder") << "forms_tests"
                                           << "Forms_tests";
    QTest::addRow("letters beyond ASCII change case too") << "/x/éCLAIR"
                                                          << "Éclair";
    QTest::addRow("a name that starts with a dot has none") << "/x/.hidden"
                                                            << "";
  }

  void theTitleIsTheFileNameUpToItsFirstDotCapitalised() {
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(QString::fromStdString(DefaultTitle(path.toStdString())), title);
  }

  void theApplicationsTitleComesFromThisExecutable() {
    QCOMPARE(Application->Title(), "Forms_tests");
  }

  void theLastResortTextNamesClassModuleAndAddress_data() {
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<QString>("pattern");
    QTest::addRow("a run-time error by its class name, with a full stop added")
        << Failure([] { throw EResNotFound("TQG58f1"); })
        << "Exception EResNotFound in module qg58 at [0-9A-F]{16}\\.\nResource TQG58f1 not "
           "found\\.";
    QTest::addRow("a standard exception by its type, its own full stop kept")
        << Failure([] { throw std::out_of_range("no such box."); })
        << "Exception std::out_of_range in module qg58 at [0-9A-F]{16}\\.\nno such box\\.";
  }

  void theLastResortTextNamesClassModuleAndAddress() {
    QFETCH(Failure, failure);
    QFETCH(QString, pattern);
    try {
      failure();
    } catch (const std::exception& e) {
      const std::string text = LastResortText(e, "qg58", reinterpret_cast<const void*>(0x1234));
      QVERIFY2(std::regex_match(text, std::regex(pattern.toStdString())), text.c_str());
      QVERIFY(text.find(" at 0000000000001234.") != std::string::npos);
    }
  }

  void theLastResortReportShowsABoxAndWritesTheSameText() {
    std::ostringstream captured;
    std::streambuf* original = std::cerr.rdbuf(captured.rdbuf());
    ReportWatcher watcher;
    Application->ShowLastResortReport(EResNotFound("TQG58f1"));
    std::cerr.rdbuf(original);
    QCOMPARE(watcher.boxes.size(), 1u);
    QCOMPARE(watcher.boxes[0].caption, QString("Application Error"));
    QCOMPARE(watcher.boxes[0].icon, QMessageBox::Critical);
    QCOMPARE(watcher.boxes[0].buttons, 1);
    const QString text = watcher.boxes[0].text;
    QVERIFY2(text.startsWith("Exception EResNotFound in module forms_tests at "), qPrintable(text));
    QVERIFY(text.endsWith(".\nResource TQG58f1 not found."));
    QCOMPARE(QString::fromStdString(captured.str()), text + "\n");
  }

  void aChangeOfTheSystemsLocaleReadsTheDecimalSeparatorAgain() {
    const char32_t separator = DecimalSeparator();
    SetDecimalSeparator(U'#');
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    QCOMPARE(DecimalSeparator(), separator);
  }
};

}  // namespace qg58::testing

int RunReportsTests(int argc, char** argv) {
  qg58::testing::ReportsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "ReportsTest.moc"
