/*
 * Checks the plot command from the texts in the entry boxes to what reaches the window: pixel
 * writes, an error message or an exception. A CurvePlot works on a RecordingWindows, which
 * supplies the texts and records reads, writes and messages, so each test enters texts, runs DoIt
 * and compares the records. The records grow from run to run, and a test that looks at one run
 * alone has to clear them first. The last suite runs the same texts through a plot that has
 * converted nothing yet, to show that remembered conversions never go stale.
 */
#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/arith/Exceptions.h"
#include "platform/arith/TextToFloat.h"
#include "platform/arith/X87State.h"
#include "plotting/CurvePlot.h"
#include "plotting/RecordingWindows.h"
#include "tests/DefaultCurve.h"

namespace qg58 {
namespace {

using Entries = std::vector<std::pair<EntryBox, std::string>>;

// Blue sits in the third byte, as in a TColor; read as RRGGBB the number would be red.
constexpr std::uint32_t Blue = 0x00FF0000;

void PrintEntries(const Entries& entries, std::ostream* os) {
  for (const auto& [box, text] : entries) *os << NameOf(box) << " \"" << text << "\" ";
}

using Pixel = std::pair<std::int32_t, std::int32_t>;

// A main window on the default entries, set up as its creation leaves it.
class PlotCommand {
 protected:
  // This already asks for and reads the axis boxes, so tests that count reads must clear the
  // records before their own run.
  PlotCommand() { plot.SetUpRanges(); }

  // Entries are applied in order, so for a box named twice the last text stands. Change also moves
  // the box's count, which tells the plot to convert the text again.
  void Enter(const Entries& entries) {
    for (const auto& [box, text] : entries) windows.Change(box, text);
  }
  std::vector<Pixel> Pixels() const {
    std::vector<Pixel> out;
    for (const auto& w : windows.writes) out.emplace_back(w.col, w.row);
    return out;
  }
  // The message, or the class name of the exception that ended the command, or "".
  std::string Outcome() {
    try {
      plot.DoIt();
    } catch (const Exception& e) {
      return std::string(e.ClassName());
    }
    // A command that ends in a message returns the empty string as well; the message is then in
    // windows.shown, where FaultyEntry looks for it.
    return "";
  }

  // Must stay declared before plot, which is constructed on it: members are built in this order
  // and destroyed in reverse.
  RecordingWindows windows;
  CurvePlot plot{windows};
};

// PlotCommand has no googletest base of its own, so it can be joined to Test here and to
// TestWithParam in the suites with parameters.
class DefaultRun : public PlotCommand, public ::testing::Test {};

#if defined(QG58_X87_LONG_DOUBLE) && !defined(QG58_SOFT_EXTENDED)
// Code that the system loads into the process may leave the unit in another state, here 53-bit
// precision rounding toward zero: the command computes in the start-up state all the same, and
// leaves that behind, also when it fails.
TEST_F(DefaultRun, ComputesInTheStartUpX87StateWhateverStateItFinds) {
  // Bits 8 and 9 hold binary 10 for 53-bit precision, bits 10 and 11 hold 11 for rounding toward
  // zero, and the six low bits mask all exceptions.
  constexpr std::uint16_t Other = 0x0E7F;
  const auto setControlWord = [](std::uint16_t word) { asm volatile("fldcw %0" : : "m"(word)); };
  setControlWord(Other);
  plot.DoIt();
  EXPECT_EQ(X87ControlWord(), StartUpX87ControlWord);
  ASSERT_EQ(windows.writes.size(), 81u);
  const std::vector<Pixel> pixels = Pixels();
  EXPECT_EQ(std::vector<Pixel>(pixels.begin(), pixels.begin() + 80),
            std::vector<Pixel>(DefaultCurve.begin(), DefaultCurve.end()));

  // Set again, since the first run has left the start-up state behind.
  setControlWord(Other);
  Enter({{EntryBox::eXHi, "0"}});
  EXPECT_EQ(Outcome(), "EZeroDivide");
  EXPECT_EQ(X87ControlWord(), StartUpX87ControlWord);
  setControlWord(StartUpX87ControlWord);
}
#endif

TEST_F(DefaultRun, Writes81BluePointsOneColumnStepOf3_75Apart) {
  plot.DoIt();
  ASSERT_EQ(windows.writes.size(), 81u);
  for (std::size_t k = 0; k < windows.writes.size(); ++k) {
    // The cast drops the fraction: point 1 at 3.75 lands in column 3, point 2 at 7.5 in column 7.
    EXPECT_EQ(windows.writes[k].col, static_cast<std::int32_t>(3.75 * static_cast<double>(k)))
        << "point " << k;
    EXPECT_EQ(windows.writes[k].colour, Blue) << "point " << k;
  }
}

TEST_F(DefaultRun, DrawsTheDefaultCurveAndItsLastPointRightOfThePicture) {
  plot.DoIt();
  ASSERT_EQ(windows.writes.size(), 81u);
  for (std::size_t k = 0; k < DefaultCurve.size(); ++k)
    EXPECT_EQ(Pixels()[k], DefaultCurve[k]) << "point " << k;
  // Point 80 lies at 80 * 3.75 = 300, beyond the points DefaultCurve holds, and is written all the
  // same.
  EXPECT_EQ(Pixels()[80], Pixel(300, 180));
}

TEST_F(DefaultRun, NeverTouchesTheErrorWindow) {
  plot.DoIt();
  EXPECT_TRUE(windows.shown.empty());
  // The command does not hide an earlier message either; ClearMsg does that.
  EXPECT_EQ(windows.hidden, 0);
}

// Every use of an entry asks its box for the change count: the set-up's eight uses, the five of
// the command, then eYLo and eXlo for every point. The text itself is read and converted once per
// change: the set-up on creation has read the four axis boxes already.
TEST_F(DefaultRun, AsksForEveryEntrysCountAtEachUseAndReadsATextOnlyWhenItHasMoved) {
  // Drops what the fixture's set-up recorded, so that only the uses made by DoIt are compared.
  windows.reads.clear();
  windows.countReads.clear();
  plot.DoIt();
  std::vector<EntryBox> uses{EntryBox::eXlo, EntryBox::eXHi, EntryBox::eXHi, EntryBox::eXlo,
                             EntryBox::eYLo, EntryBox::eYHi, EntryBox::eYHi, EntryBox::eYLo,
                             EntryBox::eXlo, EntryBox::eXHi, EntryBox::eA,   EntryBox::eB,
                             EntryBox::eC};
  for (int k = 0; k < 81; ++k) {
    uses.push_back(EntryBox::eYLo);
    uses.push_back(EntryBox::eXlo);
  }
  EXPECT_EQ(windows.countReads, uses);
  // The axis texts were converted during the set-up and have not changed since, so only the three
  // constants are read.
  EXPECT_EQ(windows.reads, (std::vector<EntryBox>{EntryBox::eA, EntryBox::eB, EntryBox::eC}));

  windows.reads.clear();
  windows.Change(EntryBox::eYLo, "-1");
  plot.DoIt();
  EXPECT_EQ(windows.reads, std::vector<EntryBox>{EntryBox::eYLo});
}

TEST_F(DefaultRun, AgainSetsTheSamePixelsAndWithA4AddsALowerBell) {
  plot.DoIt();
  const std::vector<Pixel> first = Pixels();
  plot.DoIt();
  const std::vector<Pixel> both = Pixels();
  // The records are not cleared between the runs: 2 * 81 writes.
  ASSERT_EQ(both.size(), 162u);
  EXPECT_EQ(std::vector<Pixel>(both.begin() + 81, both.end()), first);

  windows.writes.clear();
  Enter({{EntryBox::eA, "4"}});
  plot.DoIt();
  ASSERT_EQ(windows.writes.size(), 81u);
  // Point 16 is in column 16 * 3.75 = 60.
  EXPECT_EQ(Pixels()[16], Pixel(60, 100));
}

TEST(ClearMsg, HidesTheErrorWindowAndNothingElse) {
  // Built without the fixture, whose set-up reads the axis boxes and would spoil the check for no
  // reads.
  RecordingWindows windows;
  CurvePlot plot{windows};
  plot.ClearMsg();
  EXPECT_EQ(windows.hidden, 1);
  EXPECT_TRUE(windows.shown.empty());
  EXPECT_TRUE(windows.writes.empty());
  EXPECT_TRUE(windows.reads.empty());
}

struct Run {
  Entries entries;
  std::size_t points;
  // 0 where the columns follow no fixed step.
  double columnStep;
  std::int32_t lastCol;
};

// googletest finds PrintTo through the argument's namespace, so it must stay in the same one as
// Run; without it a failing case would be printed as raw bytes.
void PrintTo(const Run& r, std::ostream* os) {
  PrintEntries(r.entries, os);
  *os << "plots " << r.points << " points, the last in column " << r.lastCol;
}

class PlotRanges : public PlotCommand, public ::testing::TestWithParam<Run> {};

TEST_P(PlotRanges, PlotFromXLowWhileXStaysAtOrBelowXHigh) {
  Enter(GetParam().entries);
  plot.DoIt();
  ASSERT_EQ(windows.writes.size(), GetParam().points);
  EXPECT_EQ(windows.writes.back().col, GetParam().lastCol);
  // Runs without a fixed step are checked by their number of points and last column alone.
  if (GetParam().columnStep != 0) {
    for (std::size_t k = 0; k < windows.writes.size(); ++k)
      EXPECT_EQ(windows.writes[k].col,
                static_cast<std::int32_t>(GetParam().columnStep * static_cast<double>(k)))
          << "point " << k;
  }
  EXPECT_TRUE(windows.shown.empty());
}

// Eighty steps would give 81 points ending in column 300, but x gathers rounding errors. Up to 7
// it passes X high one point early, and the last is at 79 * 3.75 = 296.25, column 296; up to 1 it
// ends just short, in column 299. Singles near 200000 lie 1/64 apart, so x moves by 1/64: 65
// points, 300 / 64 = 4.6875 columns apart. A width of 1.75 is scaled as 2, which gives 150 / 64 =
// 2.34375, and 112 steps end at 262.5, column 262.
INSTANTIATE_TEST_SUITE_P(
    Steps, PlotRanges,
    ::testing::Values(
        Run{{{EntryBox::eXlo, "10"}, {EntryBox::eXHi, "0"}}, 1, 0, 0},
        // A falling step too small to move x (singles near 2e7 lie 2 apart) still plots only the
        // point at X low.
        Run{{{EntryBox::eXlo, "20000004"}, {EntryBox::eXHi, "20000002"}}, 1, 0, 0},
        Run{{{EntryBox::eXHi, "7"}}, 80, 0, 296}, Run{{{EntryBox::eXHi, "1"}}, 81, 0, 299},
        Run{{{EntryBox::eXlo, "200000"}, {EntryBox::eXHi, "200001"}}, 65, 4.6875, 300},
        Run{{{EntryBox::eXlo, "200000"}, {EntryBox::eXHi, "200001.75"}}, 113, 2.34375, 262},
        // The step is below half the spacing of the singles near 300000: x moves one single
        // (1/32) at a time, so the run still spans the range.
        Run{{{EntryBox::eXlo, "300000"}, {EntryBox::eXHi, "300001"}}, 33, 9.375, 300}));

struct Fault {
  Entries entries;
  std::string message;
};

void PrintTo(const Fault& f, std::ostream* os) {
  PrintEntries(f.entries, os);
  *os << "shows \"" << f.message << "\"";
}

class FaultyEntry : public PlotCommand, public ::testing::TestWithParam<Fault> {};

TEST_P(FaultyEntry, ShowsTheMessageOfTheLastFoundAndDrawsNothing) {
  Enter(GetParam().entries);
  EXPECT_EQ(Outcome(), "");
  // Exactly one message appears, however many entries are faulty.
  EXPECT_EQ(windows.shown, std::vector<std::string>{GetParam().message});
  EXPECT_EQ(windows.hidden, 0);
  EXPECT_TRUE(windows.writes.empty());
}

// The pairs and the triple fix the order of the checks: a constant's message wins over an axis's,
// and a later constant's over an earlier one's. The number 999999 counts as a fault too. So does
// 999999.01 for A, because singles there lie 1/16 apart and it becomes 999999.
INSTANTIATE_TEST_SUITE_P(
    Messages, FaultyEntry,
    ::testing::Values(
        Fault{{{EntryBox::eXlo, "abc"}}, "Problem is in the low value for the X axis"},
        Fault{{{EntryBox::eXHi, "abc"}}, "Problem is in the high value for the X axis"},
        Fault{{{EntryBox::eYLo, "abc"}}, "Problem is in the low value for the Y axis"},
        Fault{{{EntryBox::eYHi, "abc"}}, "Problem is in the high value for the Y axis"},
        Fault{{{EntryBox::eA, "abc"}}, "Problem is in the value for the first constant"},
        Fault{{{EntryBox::eB, "abc"}}, "Problem is in the value for the second constant"},
        Fault{{{EntryBox::eC, "abc"}}, "Problem is in the value for the third constant"},
        Fault{{{EntryBox::eXlo, "abc"}, {EntryBox::eC, "abc"}},
              "Problem is in the value for the third constant"},
        Fault{{{EntryBox::eYHi, "x"}, {EntryBox::eA, "x"}, {EntryBox::eB, "x"}},
              "Problem is in the value for the second constant"},
        Fault{{{EntryBox::eXHi, "x"}, {EntryBox::eYLo, "x"}},
              "Problem is in the low value for the Y axis"},
        Fault{{{EntryBox::eA, "999999"}}, "Problem is in the value for the first constant"},
        Fault{{{EntryBox::eA, "999999.01"}}, "Problem is in the value for the first constant"},
        Fault{{{EntryBox::eXlo, "999998.6"}}, "Problem is in the low value for the X axis"}));

struct Failure {
  Entries entries;
  std::string raises;
  std::vector<Pixel> pixels;
};

void PrintTo(const Failure& f, std::ostream* os) {
  PrintEntries(f.entries, os);
  *os << "raises " << f.raises << " after " << f.pixels.size() << " pixels";
}

class PlotFails : public PlotCommand, public ::testing::TestWithParam<Failure> {};

// A failure raises instead of showing a message, and the pixels already written stay.
TEST_P(PlotFails, WhereTheArithmeticFailsKeepingThePixelsBefore) {
  Enter(GetParam().entries);
  EXPECT_EQ(Outcome(), GetParam().raises);
  EXPECT_EQ(Pixels(), GetParam().pixels);
  EXPECT_TRUE(windows.shown.empty());
  EXPECT_EQ(windows.hidden, 0);
}

// A width of 0.5 divides by zero just as equal limits do. Two faulty X limits, or a faulty one
// beside an overflowing A, raise before a message is shown. With A at 2000000000 three points are
// written and the fourth fails.
INSTANTIATE_TEST_SUITE_P(
    Errors, PlotFails,
    ::testing::Values(
        Failure{{{EntryBox::eXlo, "5"}, {EntryBox::eXHi, "5"}}, "EZeroDivide", {}},
        Failure{{{EntryBox::eXHi, "0.5"}}, "EZeroDivide", {}},
        Failure{{{EntryBox::eXlo, "abc"}, {EntryBox::eXHi, "abc"}}, "EZeroDivide", {}},
        Failure{{{EntryBox::eXlo, "abc"}, {EntryBox::eA, "1e39"}}, "EOverflow", {}},
        Failure{{{EntryBox::eA, "2000000000"}}, "EInvalidOp", {{0, 0}, {3, 0}, {7, 0}}},
        Failure{{{EntryBox::eB, "1e20"}}, "EOverflow", {}},
        Failure{{{EntryBox::eA, "3e38"}, {EntryBox::eC, "3e38"}}, "EOverflow", {}},
        Failure{{{EntryBox::eA, "3e38"}, {EntryBox::eC, "3e38"}, {EntryBox::eXlo, "2"}},
                "EOverflow",
                {}}));

class PointsOffTheYRange : public PlotCommand, public ::testing::Test {};

TEST_F(PointsOffTheYRange, AboveYHighLandOnTheTopRow) {
  Enter({{EntryBox::eA, "20"}});
  plot.DoIt();
  ASSERT_EQ(windows.writes.size(), 81u);
  for (std::size_t k = 0; k < 81; ++k) {
    // The points are symmetrical about point 16. Outside them row 0 must not occur either, as the
    // comparison works both ways.
    const bool top = k >= 9 && k <= 23;
    EXPECT_EQ(windows.writes[k].row == 0, top) << "point " << k;
  }
  // 9 * 3.75 = 33.75 and 23 * 3.75 = 86.25, both cut to whole columns.
  EXPECT_EQ(windows.writes[9].col, 33);
  EXPECT_EQ(windows.writes[23].col, 86);
}

TEST_F(PointsOffTheYRange, BelowYLowAreAllWrittenToRow200) {
  Enter({{EntryBox::eC, "-10"}});
  plot.DoIt();
  ASSERT_EQ(windows.writes.size(), 81u);
  for (const auto& w : windows.writes) EXPECT_EQ(w.row, 200);
}

TEST_F(PointsOffTheYRange, AnANear999999ThatIsANumberIsPlotted) {
  // The nearest single is 999999.0625, one step above the 999999 that counts as a fault.
  Enter({{EntryBox::eA, "999999.05"}});
  plot.DoIt();
  EXPECT_TRUE(windows.shown.empty());
  ASSERT_EQ(windows.writes.size(), 81u);
  EXPECT_EQ(windows.writes[16].row, 0);
}

// Entries, then a second set of entries and a separator for the command after.
struct Rerun {
  std::string what;
  Entries before;
  Entries after;
  char32_t separatorAfter;
};

void PrintTo(const Rerun& r, std::ostream* os) {
  *os << r.what;
}

// Pixel writes, then the message or the class name of the exception that ended the command.
struct CommandResult {
  std::vector<Pixel> pixels;
  std::string outcome;
  // Compares the pixels in their order as well as the outcome, so a shifted curve differs even
  // when both runs end normally.
  bool operator==(const CommandResult&) const = default;
};

void PrintTo(const CommandResult& r, std::ostream* os) {
  *os << r.pixels.size() << " pixels, then \"" << r.outcome << "\"";
}

// Clears the writes and messages first, so the result covers this command alone. The texts and
// what the plot has converted stay, which is what the repeated calls rely on.
CommandResult Command(RecordingWindows& windows, CurvePlot& plot) {
  windows.writes.clear();
  windows.shown.clear();
  CommandResult result;
  try {
    plot.DoIt();
    if (!windows.shown.empty()) result.outcome = windows.shown.back();
  } catch (const Exception& e) {
    result.outcome = std::string(e.ClassName());
  }
  // Placed after the handler, so that the pixels written before an exception count as well.
  for (const auto& w : windows.writes) result.pixels.emplace_back(w.col, w.row);
  return result;
}

// What the command gives on these texts converted anew, by a plot that has converted nothing yet.
CommandResult FreshCommand(const std::map<EntryBox, std::string>& texts) {
  RecordingWindows fresh(texts);
  // Needs no SetUpRanges call, because DoIt sets up the ranges itself.
  CurvePlot plot{fresh};
  return Command(fresh, plot);
}

class ConvertedOnce : public ::testing::TestWithParam<Rerun> {
 protected:
  // The separator is shared by the whole program. It is put back in TearDown, which runs even when
  // the test body ends early, so that later tests convert as before.
  void SetUp() override { saved_ = DecimalSeparator(); }
  void TearDown() override { SetDecimalSeparator(saved_); }

 private:
  char32_t saved_ = U'.';
};

TEST_P(ConvertedOnce, NeverOutlivesAChangeOfTheTextOrTheSeparator) {
  SetDecimalSeparator(U'.');
  RecordingWindows windows;
  CurvePlot plot{windows};
  for (const auto& [box, text] : GetParam().before) windows.Change(box, text);
  // Computed while the point is still the separator, since a fresh plot converts with the one in
  // force.
  const CommandResult before = FreshCommand(windows.Texts());
  EXPECT_EQ(Command(windows, plot), before) << "first command";
  // The first command converts the texts and this one can reuse them; a failed conversion has to
  // fail again.
  EXPECT_EQ(Command(windows, plot), before) << "the same command again";

  for (const auto& [box, text] : GetParam().after) windows.Change(box, text);
  SetDecimalSeparator(GetParam().separatorAfter);
  const CommandResult after = FreshCommand(windows.Texts());
  // Without a visible difference, a plot still using its old values would pass the last check.
  EXPECT_NE(after, before) << "the change must show in the outcome";
  EXPECT_EQ(Command(windows, plot), after) << "after the change";
}

// The two comma cases change no text, so only the separator can make the plot convert again. The
// last case changes X high twice between two commands, first to 70 and then to 10, and the second
// text must be the one that counts.
INSTANTIATE_TEST_SUITE_P(
    Reruns, ConvertedOnce,
    ::testing::Values(
        Rerun{"a new X low moves the curve", {}, {{EntryBox::eXlo, "1"}}, U'.'},
        Rerun{"a new Y low moves every row", {}, {{EntryBox::eYLo, "-5"}}, U'.'},
        Rerun{"the comma as separator makes 1,5 a number", {{EntryBox::eXlo, "1,5"}}, {}, U','},
        Rerun{"the comma as separator makes 0.5 faulty", {{EntryBox::eYLo, "0.5"}}, {}, U','},
        Rerun{"a faulty A corrected plots", {{EntryBox::eA, "x"}}, {{EntryBox::eA, "4"}}, U'.'},
        Rerun{"a B made faulty shows its message", {}, {{EntryBox::eB, "2x"}}, U'.'},
        Rerun{"an overflowing C raises at every command until corrected",
              {{EntryBox::eC, "1e39"}},
              {{EntryBox::eC, "1"}},
              U'.'},
        Rerun{"an X high made to overflow raises", {}, {{EntryBox::eXHi, "1e39"}}, U'.'},
        Rerun{"a text changed and changed back plots as before the first change",
              {{EntryBox::eXHi, "7"}},
              {{EntryBox::eXHi, "70"}, {EntryBox::eXHi, "10"}},
              U'.'}));

}  // namespace
}  // namespace qg58
