// Start-up, a curve, a faulty entry, a division by zero and an overflow, each reported as the
// program reports it, then "&Quit" and shutdown. Built with AddressSanitizer, the leak check at
// exit fails the run on any block the program did not free.
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "platform/forms/Application.h"
#include "tests/DefaultCurve.h"
#include "tests/driver/Driver.h"
#include "tests/soak/SoakSupport.h"

namespace {

using qg58::QG58ErrMsgF;
using qg58::QG58f1;

bool Expect(bool holds, const char* what) {
  if (!holds) std::fprintf(stderr, "leak check: %s\n", what);
  return holds;
}

void DoIt() {
  qg58::driver::Click(*QG58f1->buDoIt);
}

// The commands between start-up and shutdown; true when each did what it should.
bool Commands(const qg58::soak::ReportCloser& reports) {
  bool ok = true;
  DoIt();
  bool drawn = true;
  for (const auto& [col, row] : qg58::DefaultCurve)
    drawn &= QG58f1->Image1->Bitmap()->Canvas().Pixel(col, row) == qg58::clBlue;
  ok &= Expect(drawn, "the default curve is not blue on the picture");

  QG58f1->eXlo->SetText("abc");
  DoIt();
  ok &= Expect(QG58ErrMsgF->Visible() &&
                   QG58ErrMsgF->laErr->Caption() == "Problem is in the low value for the X axis",
               "X low \"abc\" does not show the error window with its message");
  QG58f1->eYHi->SetText("20");
  ok &= Expect(!QG58ErrMsgF->Visible(), "changing eYHi does not hide the error window");

  QG58f1->eXlo->SetText("5");
  QG58f1->eXHi->SetText("5");
  DoIt();
  QG58f1->eXlo->SetText("0");
  QG58f1->eXHi->SetText("10");
  QG58f1->eA->SetText("1e39");
  DoIt();
  const std::vector<std::string> expected = {"Floating point division by zero.",
                                             "Floating point overflow."};
  ok &= Expect(reports.Texts() == expected,
               "the reports are not the division by zero and the overflow");
  return ok;
}

}  // namespace

int main(int, char** argv) {
  qg58::driver::WatchForEscapedExceptions();
  qg58::TApplication application(argv[0]);
  qg58::Application->Initialize();
  qg58::Application->CreateForm(QG58f1);
  qg58::Application->CreateForm(QG58ErrMsgF);
  bool ok = false;
  {
    qg58::soak::ReportCloser reports;
    qg58::driver::Later(0, [&] {
      ok = Commands(reports);
      qg58::driver::Click(*QG58f1->buQuit);
    });
    // The loop as the program runs it, to its end also where it goes on after Run (a page's); a
    // run that hangs is the test's timeout's.
    ok &= Expect(qg58::driver::RunEndsByItself(std::numeric_limits<int>::max()),
                 "the loop did not end");
  }
  ok &= Expect(qg58::driver::EscapedExceptions().empty(), "an exception reached the event loop");
  return ok ? 0 : 1;
}
