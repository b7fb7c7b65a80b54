/*
 * Throws from event handlers and checks what the user gets to see: the text and caption of the
 * report's box, which windows are disabled while it is up, and how focus and input come back.
 * Usually a failure is stored in a hook of the sample form, the driver clicks or types to set it
 * off, and a ReportWatcher made beforehand records the box. The later tests cover the default
 * title taken from a program's path and the last-resort report, which names the exception's type,
 * the module and an address. The report's title and its box function are shared by the whole
 * process, so a test that replaces one puts it back.
 */
#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <regex>
#include <stdexcept>
#include <string>

#include "platform/forms/Application.h"
#include "platform/forms/ErrorReport.h"
#include "tests/RowName.h"
#include "tests/driver/Driver.h"
#include "tests/forms/SampleForm.h"
#include "tests/forms/ShownSample.h"

namespace qg58::testing {
namespace {

// This program's file name without its folder, as the system names it.
#if defined(_WIN32)
constexpr const char* ThisExecutable = "forms_tests.exe";
#elif defined(__EMSCRIPTEN__)
// In a page the program is its script.
constexpr const char* ThisExecutable = "forms_tests.js";
#else
constexpr const char* ThisExecutable = "forms_tests";
#endif

// How a handler fails.
using Failure = std::function<void()>;

// Turns a failure into an exception_ptr, which keeps the exception alive after the catch block
// ends. Null means that nothing was thrown, which the caller has to check.
std::exception_ptr Thrown(const Failure& failure) {
  try {
    failure();
  } catch (...) {
    return std::current_exception();
  }
  return nullptr;
}

struct Reported {
  const char* sentence;
  Failure failure;
  const char* text;
};

// ShownSample is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class AnExceptionLeavingAHandler : public ShownSample,
                                   public ::testing::WithParamInterface<Reported> {};

TEST_P(AnExceptionLeavingAHandler, IsReportedWithAFullStop) {
  form_.whenFirstClicked_ = GetParam().failure;
  // Has to be in place before the click, which brings up the box.
  driver::ReportWatcher watcher;
  driver::Click(*form_.buFirst);
  ASSERT_EQ(watcher.Reports().size(), 1u);
  const driver::Report& report = watcher.Reports()[0];
  EXPECT_EQ(report.text, GetParam().text);
  EXPECT_EQ(report.caption, Application->Title());
  EXPECT_EQ(report.icon, driver::ReportIcon::Stop);
  EXPECT_EQ(report.buttons, 1);
  EXPECT_TRUE(report.applicationModal);

  // The program goes on: the next event is handled and reported again.
  driver::Click(*form_.buFirst);
  // The click is counted although its handler throws both times.
  EXPECT_EQ(form_.firstClicks_, 2);
  EXPECT_EQ(watcher.Reports().size(), 2u);
}

// The full stop is added without looking at the message: "went wrong" gives "went wrong.", "Done."
// gives "Done.." and an empty message gives "." alone. A thrown int carries no message, so a fixed
// text is expected.
INSTANTIATE_TEST_SUITE_P(
    Failures, AnExceptionLeavingAHandler,
    ::testing::Values(Reported{"a run-time error shows its message", [] { throw EZeroDivide(); },
                               "Floating point division by zero."},
                      Reported{"a standard exception shows what it says",
                               [] { throw std::runtime_error("went wrong"); }, "went wrong."},
                      Reported{"a message with its own full stop gets one more",
                               [] { throw Exception("Done."); }, "Done.."},
                      Reported{"an empty message is a full stop", [] { throw Exception(""); }, "."},
                      Reported{"anything else thrown is an unknown exception", [] { throw 42; },
                               "Unknown exception."}),
    RowName<Reported>);

TEST_F(ShownSample, TheReportIsCaptionedWithTheTitleItWasHanded) {
  form_.whenFirstClicked_ = [] { throw EOverflow(); };
  SetReportTitle("Handed title");
  driver::ReportWatcher watcher;
  driver::Click(*form_.buFirst);
  // Put back before the assertions, because a failing ASSERT leaves the test at once and later
  // tests would see the handed title.
  SetReportTitle(Application->Title());
  ASSERT_EQ(watcher.Reports().size(), 1u);
  EXPECT_EQ(watcher.Reports()[0].caption, "Handed title");
}

TEST(WhileTheReportIsUp, EveryOtherWindowIsDisabled) {
  TSampleF form;
  TSampleF other;
  TSampleF hidden;
  other.Show();
  form.Show();
  ASSERT_TRUE(driver::WaitActive(form));
  form.whenFirstClicked_ = [] { throw EOverflow(); };
  std::vector<bool> enabledWhileUp;
  driver::ReportWatcher watcher;
  watcher.WhileUp([&](const driver::Report&) {
    // Has to be read while the box is up, as the windows are enabled again once it closes.
    enabledWhileUp = {form.Enabled(), other.Enabled(), hidden.Enabled(), form.eText->Enabled()};
  });
  driver::Click(*form.buFirst);
  ASSERT_EQ(watcher.Reports().size(), 1u);
  // In the order they were read: both shown windows are disabled, while the hidden one is left
  // alone. The entry box keeps its own enabled state although its window is disabled.
  EXPECT_EQ(enabledWhileUp, (std::vector<bool>{false, false, true, true}));
  EXPECT_TRUE(form.Enabled());
  EXPECT_TRUE(other.Enabled());
  // The description disables the memo, and enabling the windows again must not enable it as well.
  EXPECT_FALSE(form.Memo1->Enabled());
  EXPECT_TRUE(driver::WaitUntil([&] { return form.Active(); }));
}

TEST(WhileTheReportIsUp, AClickOrAKeyOnAnotherWindowDoesNothing) {
  TSampleF form;
  TSampleF other;
  other.Show();
  form.Show();
  ASSERT_TRUE(driver::WaitActive(form));
  form.whenFirstClicked_ = [] { throw EOverflow(); };
  driver::ReportWatcher watcher;
  watcher.WhileUp([&](const driver::Report&) {
    driver::Click(*other.buSecond);
    driver::Click(*form.buSecond);
    driver::Key(form, "Alt+C");
  });
  driver::Click(*form.buFirst);
  ASSERT_EQ(watcher.Reports().size(), 1u);
  EXPECT_EQ(other.secondClicks_, 0);
  EXPECT_EQ(form.secondClicks_, 0);
  // Just the click that raised the report; the clicks and the key sent meanwhile reached neither
  // window.
  EXPECT_EQ(form.firstClicks_, 1);
}

// A handler that ran while the box was up may have destroyed the window the report interrupts:
// the report enables again only the windows that are left.
TEST(WhileTheReportIsUp, TheWindowItInterruptsMayGo) {
  // Held by pointer, so that it can be destroyed in the middle of the test.
  auto form = std::make_unique<TSampleF>();
  TSampleF other;
  other.Show();
  form->Show();
  ASSERT_TRUE(driver::WaitActive(*form));
  driver::ReportWatcher watcher;
  watcher.WhileUp([&](const driver::Report&) { form.reset(); });
  // Called directly rather than through a click, so that no handler of the form is running when
  // the form is destroyed.
  ShowException(std::make_exception_ptr(EOverflow()));
  ASSERT_TRUE(driver::WaitUntil([&] { return watcher.Reports().size() == 1u; }));
  // Shows that the callback really ran and destroyed the form while the box was up.
  EXPECT_FALSE(form);
  EXPECT_TRUE(driver::WaitUntil([&] { return other.Enabled(); }));
}

// A report's box that cannot show, as when there is no memory for it.
void BoxThatCannotShow(TForm*, const std::string&, const std::string&, std::function<void()>) {
  throw std::bad_alloc();
}

TEST(AReportWhoseBoxCannotShow, LeavesEveryWindowEnabledAndItsTextOnStandardError) {
  TSampleF form;
  TSampleF other;
  other.Show();
  form.Show();
  ASSERT_TRUE(driver::WaitActive(form));
  form.whenFirstClicked_ = [] { throw EOverflow(); };
  // The earlier box function is kept, so that it can be put back as soon as the click is done,
  // ahead of any assertion.
  const ReportBox box = SetReportBox(&BoxThatCannotShow);
  ::testing::internal::CaptureStderr();
  driver::Click(*form.buFirst);
  const std::string captured = ::testing::internal::GetCapturedStderr();
  SetReportBox(box);
  // The same text the box would have shown, full stop included, followed by a line break.
  EXPECT_EQ(captured, "Floating point overflow.\n");
  EXPECT_TRUE(form.Enabled());
  EXPECT_TRUE(other.Enabled());

  // The windows take input again: the active one, and the other once it is in front, as the two
  // stand one over the other.
  driver::Click(*form.buSecond);
  EXPECT_EQ(form.secondClicks_, 1);
  ASSERT_TRUE(driver::Activate(other));
  driver::Click(*other.buSecond);
  EXPECT_EQ(other.secondClicks_, 1);
}

TEST_F(ShownSample, AfterTheReportTheControlThatHadTheFocusHasItAgain) {
  driver::Focus(*form_.eText);
  ASSERT_TRUE(form_.eText->Focused());
  // Fails on a change of the text, so the report interrupts the typing while the entry box has the
  // focus.
  form_.whenTextChanged_ = [] { throw EOverflow(); };
  // Starts as true, so that the check below also fails if the callback never ran.
  bool focusedWhileUp = true;
  driver::ReportWatcher watcher;
  watcher.WhileUp([&](const driver::Report&) { focusedWhileUp = form_.eText->Focused(); });
  driver::Type(*form_.eText, "1");
  ASSERT_EQ(watcher.Reports().size(), 1u);
  EXPECT_FALSE(focusedWhileUp);
  EXPECT_TRUE(driver::WaitUntil([&] { return form_.Active(); }));
  EXPECT_TRUE(form_.eText->Focused());
  // The form's own record of its active control has to agree with the real focus.
  EXPECT_EQ(form_.ActiveControl(), form_.eText);
}

struct Title {
  const char* sentence;
  const char* path;
  const char* title;
};

class TheTitle : public ::testing::TestWithParam<Title> {};

// The folder is dropped first, then everything from the first dot, and only then is the case
// changed: "/home/u/QG58.tar.EXE" gives "QG58.tar.EXE", then "QG58", then "Qg58".
TEST_P(TheTitle, IsTheFileNameUpToItsFirstDotCapitalised) {
  EXPECT_EQ(DefaultTitle(GetParam().path), GetParam().title);
}

// The literals of the row with stray bytes are split because a hexadecimal escape takes in every
// hexadecimal digit after it: "\xffAB" would be a single escape. In that row the stray byte counts
// as the first character, so the A and B after it go to lower case. In the last row the name
// begins with its first dot, which leaves nothing for a title.
INSTANTIATE_TEST_SUITE_P(
    Paths, TheTitle,
    ::testing::Values(
        Title{"a plain name gets its first letter in upper case", "/usr/bin/qg58", "Qg58"},
        Title{"the letters after the first go to lower case", "/opt/QG58", "Qg58"},
        Title{"everything from the first dot on goes", "/home/u/QG58.tar.EXE", "Qg58"},
        Title{"a Windows folder goes too", "C:\\Program Files\\QG58.EXE", "Qg58"},
        Title{"a name without folder", "forms_tests", "Forms_tests"},
        Title{"Latin letters beyond ASCII change case too", "/x/éCLAIR", "Éclair"},
        Title{"Latin Extended A letters too", "/x/łÓDŹ", "Łódź"},
        Title{"Greek letters too", "/x/αΛΦΑ", "Αλφα"},
        Title{"Cyrillic letters too", "/x/мИР", "Мир"},
        Title{"characters without case stay", "/x/1ÄB_€", "1äb_€"},
        Title{"a byte of no character keeps its place",
              "/x/\xff"
              "AB\xc3",
              "\xff"
              "ab\xc3"},
        Title{"a name that starts with a dot has none", "/x/.hidden", ""}),
    RowName<Title>);

TEST(TheApplicationsTitle, ComesFromThisExecutableAndCaptionsTheReport) {
  // One expected value fits all platforms, because the suffix ".exe" or ".js" is cut off at the
  // dot.
  EXPECT_EQ(Application->Title(), "Forms_tests");
  EXPECT_EQ(ReportTitle(), "Forms_tests");
}

// The pattern is a regular expression, so a literal full stop in it is written with an escaped
// backslash.
struct LastResort {
  const char* sentence;
  Failure failure;
  // "ADDRESS" stands for the address 0x1234 in as many hexadecimal digits as a pointer has.
  const char* pattern;
};

std::string WithAddress(std::string pattern) {
  // Two digits for each byte, four of which are "1234": a pointer of 8 bytes gives 12 zeros before
  // it, one of 4 bytes gives 4.
  const std::string address = std::string(2 * sizeof(void*) - 4, '0') + "1234";
  // The pattern must contain "ADDRESS"; without it, find gives npos and replace throws
  // std::out_of_range.
  return pattern.replace(pattern.find("ADDRESS"), 7, address);
}

class TheLastResortText : public ::testing::TestWithParam<LastResort> {};

TEST_P(TheLastResortText, NamesClassModuleAndAddress) {
  const std::exception_ptr e = Thrown(GetParam().failure);
  // Stops here if the row threw nothing, as the text would then be made from a null pointer.
  ASSERT_TRUE(e) << "nothing was thrown";
  const std::string text = LastResortText(e, "qg58", reinterpret_cast<const void*>(0x1234));
  // The whole text has to match, so anything extra before or after it fails the row.
  EXPECT_TRUE(std::regex_match(text, std::regex(WithAddress(GetParam().pattern)))) << text;
}

// Unlike the ordinary report, this text gets a full stop only where one is missing: "no such box."
// keeps its single one. The type is named even for a thrown int, which has no message of its own.
INSTANTIATE_TEST_SUITE_P(
    Failures, TheLastResortText,
    ::testing::Values(
        LastResort{"a run-time error by its class name with a full stop added",
                   [] { throw EResNotFound("TQG58f1"); },
                   "Exception EResNotFound in module qg58 at ADDRESS\\.\n"
                   "Resource TQG58f1 not found\\."},
        LastResort{"a standard exception by its type its own full stop kept",
                   [] { throw std::out_of_range("no such box."); },
                   "Exception std::out_of_range in module qg58 at ADDRESS\\.\n"
                   "no such box\\."},
        LastResort{"no memory by the standard s type", [] { throw std::bad_alloc(); },
                   "Exception std::bad_alloc in module qg58 at ADDRESS\\.\n"
                   "std::bad_alloc\\."},
        LastResort{"anything else thrown by its type as an unknown exception", [] { throw 42; },
                   "Exception int in module qg58 at ADDRESS\\.\nUnknown exception\\."}),
    RowName<LastResort>);

TEST(TheLastResortReport, ShowsABoxAndWritesTheSameText) {
  driver::ReportWatcher watcher;
  ::testing::internal::CaptureStderr();
  ShowLastResortReport(std::make_exception_ptr(EResNotFound("TQG58f1")));
  const std::string captured = ::testing::internal::GetCapturedStderr();
  // A page's box shows in the browser's loop.
  driver::ProcessEvents();
  ASSERT_EQ(watcher.Reports().size(), 1u);
  const driver::Report& report = watcher.Reports()[0];
  // A fixed caption, not the application's title that ordinary reports carry.
  EXPECT_EQ(report.caption, "Application Error");
  EXPECT_EQ(report.icon, driver::ReportIcon::Stop);
  EXPECT_EQ(report.buttons, 1);
  // Searching backwards from position 0 can only match at the very start, so this checks the
  // beginning of the text. The address that follows is not known in advance, so the check picks up
  // again at the end of the text.
  EXPECT_EQ(report.text.rfind(
                "Exception EResNotFound in module " + std::string(ThisExecutable) + " at ", 0),
            0u)
      << report.text;
  EXPECT_TRUE(report.text.ends_with(".\nResource TQG58f1 not found.")) << report.text;
  // Written before the box shows; the window system may write of the box after it.
  EXPECT_TRUE(captured.starts_with(report.text + "\n")) << captured;
}

}  // namespace
}  // namespace qg58::testing
