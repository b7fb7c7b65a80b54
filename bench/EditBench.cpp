// Pasting a text of a million characters into an entry box of the real main window, offscreen:
// the time from Ctrl+V until the change event and the repaint it asks for are done, and of a click
// on "&Do It" with the events it brings, each against the same on a bare QLineEdit and push button
// in a window of their own, as a minimal Qt program has them; and the time of the plot command on
// the text against one conversion of it. The median of several runs; prints one "row|..." line per
// measurement.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <QtTest>

#include "app/forms/QG58u1.h"
#include "app/forms/QG58uErrMsg.h"
#include "bench/BenchRows.h"
#include "platform/forms/Application.h"
#include "platform/forms/qt/QtWidgets.h"
#include "plotting/CurvePlot.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int Runs = 7;

double Seconds(Clock::duration duration) {
  return std::chrono::duration<double>(duration).count();
}

double Median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// The times of every run, in seconds.
struct Times {
  std::vector<double> paste;
  std::vector<double> command;
  std::vector<double> click;
};

// One run: replaces the text of `edit` by `text` through the clipboard, runs `command` and clicks
// `button`.
template <class Command>
void PasteAndClick(QLineEdit& edit, QPushButton& button, const QString& text, Command command,
                   Times& times) {
  edit.window()->activateWindow();
  if (!QTest::qWaitForWindowActive(edit.window()))
    std::fprintf(stderr, "edit_bench: the window of the box did not become active\n");
  edit.setFocus();
  edit.selectAll();
  QGuiApplication::clipboard()->setText(text);
  QCoreApplication::processEvents();

  const Clock::time_point start = Clock::now();
  QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
  QCoreApplication::processEvents();
  const Clock::time_point pasted = Clock::now();
  command();
  const Clock::time_point commanded = Clock::now();
  QTest::mouseClick(&button, Qt::LeftButton);
  QCoreApplication::processEvents();
  const Clock::time_point clicked = Clock::now();

  if (edit.text().size() != text.size()) {
    std::fprintf(stderr, "edit_bench: the paste left %lld characters, not %lld\n",
                 static_cast<long long>(edit.text().size()), static_cast<long long>(text.size()));
  }
  times.paste.push_back(Seconds(pasted - start));
  times.command.push_back(Seconds(commanded - pasted));
  times.click.push_back(Seconds(clicked - commanded));
}

// A QLineEdit as it comes, but for the length limit the entry boxes lift, and a button beside it
// in a window of the main window's size; its command is one conversion of the pasted text.
class BareWindow {
 public:
  BareWindow() : edit_(&window_), button_(QStringLiteral("&Do It"), &window_) {
    window_.move(251, 131);
    window_.resize(470, 285);
    edit_.setGeometry(32, 16, 65, 21);
    edit_.setMaxLength(std::numeric_limits<int>::max());
    button_.setGeometry(264, 256, 75, 25);
    window_.show();
  }
  bool Exposed() { return QTest::qWaitForWindowExposed(&window_); }

  void PasteAndConvert(const QString& text, Times& times) {
    PasteAndClick(
        edit_, button_, text,
        [this] {
          volatile float value = qg58::StrToNum(edit_.text().toUtf8().toStdString());
          (void)value;
        },
        times);
  }

 private:
  QWidget window_;
  QLineEdit edit_;
  QPushButton button_;
};

QLineEdit& LineEditOf(const qg58::TEdit& box) {
  return static_cast<QLineEdit&>(qg58::qt::WidgetOf(box));
}

QPushButton& ButtonOf(const qg58::TButton& button) {
  return static_cast<QPushButton&>(qg58::qt::WidgetOf(button));
}

// The box of the main window and the bare window in turns, the same text in both; the plot
// command stands against one conversion. Prints the box's three rows.
void Compare(qg58::TEdit& box, const QString& text, const QString& before, BareWindow& bare,
             const std::string& what, const std::string& use) {
  Times ours;
  Times theirs;
  for (int run = 0; run < Runs; ++run) {
    PasteAndClick(
        LineEditOf(box), ButtonOf(*qg58::QG58f1->buDoIt), text,
        [] { qg58::QG58f1->buDoItClick(qg58::QG58f1->buDoIt); }, ours);
    bare.PasteAndConvert(text, theirs);
  }
  Times scratch;
  PasteAndClick(
      LineEditOf(box), ButtonOf(*qg58::QG58f1->buDoIt), before, [] {}, scratch);

  using qg58::bench::Milliseconds;
  using qg58::bench::PrintRow;
  PrintRow("paste of 1,000,000 characters into " + what +
               " (change event, repaint) vs a bare "
               "QLineEdit",
           Median(ours.paste), Median(theirs.paste), Milliseconds);
  PrintRow("the plot command with them in " + what + " (" + use + ") vs one conversion of them",
           Median(ours.command), Median(theirs.command), Milliseconds);
  PrintRow("a click on \"&Do It\" after them (focus leaves " + what +
               ", repaints) vs the same on the bare QLineEdit",
           Median(ours.click), Median(theirs.click), Milliseconds);
}

}  // namespace

int main(int, char** argv) {
  qg58::TApplication application(argv[0]);
  qg58::Application->Initialize();
  qg58::Application->CreateForm(qg58::QG58f1);
  qg58::Application->CreateForm(qg58::QG58ErrMsgF);
  qg58::QG58f1->Show();
  if (!QTest::qWaitForWindowExposed(&qg58::qt::WidgetOf(*qg58::QG58f1))) return 1;

  BareWindow bare;
  if (!bare.Exposed()) return 1;

  // Both texts are numbers, so every command draws: "0...010" reads as 10.
  Compare(*qg58::QG58f1->eYHi, QString(999998, QLatin1Char('0')) + QStringLiteral("10"),
          QStringLiteral("10"), bare, "eYHi", "used by the range set-up");
  Compare(*qg58::QG58f1->eYLo, QString(1000000, QLatin1Char('0')), QStringLiteral("0"), bare,
          "eYLo", "used at every point");
  return 0;
}
