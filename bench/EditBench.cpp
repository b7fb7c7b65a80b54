// Pasting a text of a million characters into an entry box of the real main window, offscreen:
// the time from Ctrl+V until the change event and the repaint it asks for are done, the time of
// the plot command on it, and of a click on "&Do It" with the events it brings, each against the
// same with a short text. The median of several runs;
// prints one "row|..." line per measurement.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "platform/forms/Application.h"
#include "windows/QG58u1.h"
#include "windows/QG58uErrMsg.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRuns = 7;

double Milliseconds(Clock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

double Median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

struct Times {
  double paste;
  double command;
  double click;
};

// Replaces the box's text by `text` through the clipboard, then presses "&Do It".
Times PasteAndPlot(qg58::TEdit& box, const QString& text) {
  std::vector<double> paste;
  std::vector<double> command;
  std::vector<double> click;
  for (int run = 0; run < kRuns; ++run) {
    QLineEdit& edit = box.LineEdit();
    edit.setFocus();
    edit.selectAll();
    QGuiApplication::clipboard()->setText(text);
    QCoreApplication::processEvents();

    const Clock::time_point start = Clock::now();
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::processEvents();
    const Clock::time_point pasted = Clock::now();
    qg58::QG58f1->buDoItClick(qg58::QG58f1->buDoIt);
    const Clock::time_point commanded = Clock::now();
    QTest::mouseClick(&qg58::QG58f1->buDoIt->Button(), Qt::LeftButton);
    QCoreApplication::processEvents();
    const Clock::time_point clicked = Clock::now();

    if (edit.text().size() != text.size()) {
      std::fprintf(stderr, "edit_bench: the paste left %lld characters, not %lld\n",
                   static_cast<long long>(edit.text().size()), static_cast<long long>(text.size()));
    }
    paste.push_back(Milliseconds(pasted - start));
    command.push_back(Milliseconds(commanded - pasted));
    click.push_back(Milliseconds(clicked - commanded));
  }
  return {Median(paste), Median(command), Median(click)};
}

void Row(const std::string& what, double ours, double baseline) {
  std::printf("row|%s|%.2f ms|%.2f ms|%.1f\n", what.c_str(), ours, baseline, ours / baseline);
}

}  // namespace

int main(int, char** argv) {
  qg58::TApplication application(argv[0]);
  qg58::Application->Initialize();
  qg58::Application->CreateForm(qg58::QG58f1);
  qg58::Application->CreateForm(qg58::QG58ErrMsgF);
  qg58::QG58f1->Show();
  if (!QTest::qWaitForWindowExposed(&qg58::QG58f1->Window())) return 1;

  // Both texts are numbers, so every command draws: "0...010" reads as 10.
  const QString shortText = QStringLiteral("10");
  const QString longText = QString(999998, QLatin1Char('0')) + QStringLiteral("10");
  const QString shortLow = QStringLiteral("0");
  const QString longLow = QString(1000000, QLatin1Char('0'));

  const Times yHighShort = PasteAndPlot(*qg58::QG58f1->eYHi, shortText);
  const Times yHighLong = PasteAndPlot(*qg58::QG58f1->eYHi, longText);
  PasteAndPlot(*qg58::QG58f1->eYHi, shortText);
  const Times yLowShort = PasteAndPlot(*qg58::QG58f1->eYLo, shortLow);
  const Times yLowLong = PasteAndPlot(*qg58::QG58f1->eYLo, longLow);
  PasteAndPlot(*qg58::QG58f1->eYLo, shortLow);

  Row("paste of 1,000,000 characters into eYHi (change event, repaint) vs 2 characters",
      yHighLong.paste, yHighShort.paste);
  Row("the plot command with them in eYHi (read once, by the range set-up) vs 2 characters",
      yHighLong.command, yHighShort.command);
  Row("a click on \"&Do It\" after them (focus leaves eYHi, repaints) vs 2 characters",
      yHighLong.click, yHighShort.click);
  Row("paste of 1,000,000 characters into eYLo vs 1 character", yLowLong.paste, yLowShort.paste);
  Row("the plot command with them in eYLo (read again for every point) vs 1 character",
      yLowLong.command, yLowShort.command);
  Row("a click on \"&Do It\" after them in eYLo vs 1 character", yLowLong.click, yLowShort.click);
  return 0;
}
