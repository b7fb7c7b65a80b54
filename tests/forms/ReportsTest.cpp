#include <iostream>
#include <regex>
#include <sstream>
#include <stdexcept>

#include <QApplication>
#include <QMessageBox>
#include <QWindow>
#include <QtTest>

#include "platform/arith/TextToFloat.h"
#include "platform/forms/Application.h"
#include "platform/forms/ErrorReport.h"
#include "platform/forms/qt/QtWidgets.h"
#include "tests/driver/Driver.h"
#include "tests/forms/FormsTests.h"
#include "tests/forms/SampleForm.h"

namespace qg58::testing {

// How a handler fails.
using Failure = std::function<void()>;

}  // namespace qg58::testing

Q_DECLARE_METATYPE(qg58::testing::Failure)

namespace qg58::testing {

namespace {

std::exception_ptr Thrown(const Failure& failure) {
  try {
    failure();
  } catch (...) {
    return std::current_exception();
  }
  return nullptr;
}

}  // namespace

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
    form.whenFirstClicked_ = failure;
    form.Show();
    QVERIFY(driver::WaitActive(form));
    driver::ReportWatcher watcher;
    driver::Click(*form.buFirst);
    QCOMPARE(watcher.Reports().size(), 1u);
    const driver::Report& report = watcher.Reports()[0];
    QCOMPARE(QString::fromStdString(report.text), text);
    QCOMPARE(report.caption, Application->Title());
    QVERIFY(report.icon == driver::ReportIcon::Stop);
    QCOMPARE(report.buttons, 1);
    QVERIFY(report.applicationModal);

    // The program goes on: the next event is handled and reported again.
    driver::Click(*form.buFirst);
    QCOMPARE(form.firstClicks_, 2);
    QCOMPARE(watcher.Reports().size(), 2u);
  }

  void theReportIsCaptionedWithTheTitleItWasHanded() {
    TSampleF form;
    form.whenFirstClicked_ = [] { throw EOverflow(); };
    SetReportTitle("Handed title");
    driver::ReportWatcher watcher;
    form.Show();
    QVERIFY(driver::WaitActive(form));
    driver::Click(*form.buFirst);
    SetReportTitle(Application->Title());
    QCOMPARE(watcher.Reports().size(), 1u);
    QCOMPARE(watcher.Reports()[0].caption, "Handed title");
  }

  void whileTheReportIsUpEveryOtherWindowIsDisabled() {
    TSampleF form;
    TSampleF other;
    TSampleF hidden;
    other.Show();
    form.Show();
    QVERIFY(driver::WaitActive(form));
    form.whenFirstClicked_ = [] { throw EOverflow(); };
    std::vector<bool> enabledWhileUp;
    driver::ReportWatcher watcher;
    watcher.WhileUp([&](const driver::Report&) {
      enabledWhileUp = {form.Enabled(), other.Enabled(), hidden.Enabled(), form.eText->Enabled()};
    });
    driver::Click(*form.buFirst);
    QCOMPARE(watcher.Reports().size(), 1u);
    QCOMPARE(enabledWhileUp, (std::vector<bool>{false, false, true, true}));
    QVERIFY(form.Enabled());
    QVERIFY(other.Enabled());
    QVERIFY(!form.Memo1->Enabled());
    QVERIFY(driver::WaitUntil([&] { return form.Active(); }));
  }

  void afterTheReportTheControlThatHadTheFocusHasItAgain() {
    TSampleF form;
    form.Show();
    QVERIFY(driver::WaitActive(form));
    driver::Focus(*form.eText);
    QVERIFY(form.eText->Focused());
    form.whenTextChanged_ = [] { throw EOverflow(); };
    bool focusedWhileUp = true;
    driver::ReportWatcher watcher;
    watcher.WhileUp([&](const driver::Report&) { focusedWhileUp = form.eText->Focused(); });
    driver::Type(*form.eText, "1");
    QCOMPARE(watcher.Reports().size(), 1u);
    QVERIFY(!focusedWhileUp);
    QVERIFY(driver::WaitUntil([&] { return form.Active(); }));
    QVERIFY(form.eText->Focused());
    QCOMPARE(form.ActiveControl(), form.eText);
  }

  void theReportBelongsToTheActiveWindowAndHasNoMinimiseOrMaximiseBox() {
    TSampleF form;
    form.Show();
    QVERIFY(driver::WaitActive(form));
    form.whenFirstClicked_ = [] { throw EOverflow(); };
    Qt::WindowFlags flags;
    QWindow* transientParent = nullptr;
    driver::ReportWatcher watcher;
    watcher.WhileUp([&](const driver::Report&) {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box);
      flags = box->windowFlags();
      transientParent = box->windowHandle() ? box->windowHandle()->transientParent() : nullptr;
    });
    driver::Click(*form.buFirst);
    QCOMPARE(watcher.Reports().size(), 1u);
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(transientParent, qt::WidgetOf(form).windowHandle());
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
    QTest::addRow("a Windows folder goes too") << "C:\\Program Files\\QG58.EXE"
                                               << "Qg58";
    QTest::addRow("a name without folder") << "forms_tests"
                                           << "Forms_tests";
    QTest::addRow("Latin letters beyond ASCII change case too") << "/x/éCLAIR"
                                                                << "Éclair";
    QTest::addRow("Latin Extended-A letters too") << "/x/łÓDŹ"
                                                  << "Łódź";
    QTest::addRow("Greek letters too") << "/x/αΛΦΑ"
                                       << "Αλφα";
    QTest::addRow("Cyrillic letters too") << "/x/мИР"
                                          << "Мир";
    QTest::addRow("characters without case stay") << "/x/1ÄB_€"
                                                  << "1äb_€";
    QTest::addRow("a name that starts with a dot has none") << "/x/.hidden"
                                                            << "";
  }

  void theTitleIsTheFileNameUpToItsFirstDotCapitalised() {
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(QString::fromStdString(DefaultTitle(path.toStdString())), title);
  }

  void aByteThatIsNoUtf8KeepsItsPlaceInTheTitle() {
    QVERIFY(DefaultTitle("/x/\xff"
                         "AB\xc3") ==
            "\xff"
            "ab\xc3");
  }

  void theApplicationsTitleComesFromThisExecutable() {
    QCOMPARE(Application->Title(), "Forms_tests");
    QCOMPARE(ReportTitle(), "Forms_tests");
  }

  void theLastResortTextNamesClassModuleAndAddress_data() {
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<QString>("pattern");
    QTest::addRow("a run-time error by its class name, with a full stop added")
        << Failure([] { throw EResNotFound("TQG58f1"); })
        << "Exception EResNotFound in module qg58 at 0000000000001234\\.\nResource TQG58f1 not "
           "found\\.";
    QTest::addRow("a standard exception by its type, its own full stop kept")
        << Failure([] { throw std::out_of_range("no such box."); })
        << "Exception std::out_of_range in module qg58 at 0000000000001234\\.\nno such box\\.";
    QTest::addRow("no memory by the standard's type")
        << Failure([] { throw std::bad_alloc(); })
        << "Exception std::bad_alloc in module qg58 at 0000000000001234\\.\nstd::bad_alloc\\.";
    QTest::addRow("anything else thrown by its type, as an unknown exception")
        << Failure([] { throw 42; })
        << "Exception int in module qg58 at 0000000000001234\\.\nUnknown exception\\.";
  }

  void theLastResortTextNamesClassModuleAndAddress() {
    QFETCH(Failure, failure);
    QFETCH(QString, pattern);
    const std::exception_ptr e = Thrown(failure);
    QVERIFY2(e, "nothing was thrown");
    const std::string text = LastResortText(e, "qg58", reinterpret_cast<const void*>(0x1234));
    QVERIFY2(std::regex_match(text, std::regex(pattern.toStdString())), text.c_str());
  }

  void theLastResortReportShowsABoxAndWritesTheSameText() {
    std::ostringstream captured;
    std::streambuf* original = std::cerr.rdbuf(captured.rdbuf());
    driver::ReportWatcher watcher;
    ShowLastResortReport(std::make_exception_ptr(EResNotFound("TQG58f1")));
    std::cerr.rdbuf(original);
    QCOMPARE(watcher.Reports().size(), 1u);
    const driver::Report& report = watcher.Reports()[0];
    QCOMPARE(report.caption, "Application Error");
    QVERIFY(report.icon == driver::ReportIcon::Stop);
    QCOMPARE(report.buttons, 1);
    const QString text = QString::fromStdString(report.text);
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
