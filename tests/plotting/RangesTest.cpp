/*
 * Checks how a CurvePlot turns the four axis entries into whole bounds and scales, and how it then
 * turns a value into a column or a row. The tests run on RangesFixture, whose plot has already
 * been set up once on the default entries. The table tests then change the axis texts, set the
 * plot up again and compare the result with their row. Where a set-up is meant to fail, the first
 * one supplies the old values that must survive. A mapping uses the scale stored by the last
 * set-up but reads the low entry afresh at each call.
 */
#include <cstdint>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "platform/arith/Exceptions.h"
#include "plotting/CurvePlot.h"
#include "plotting/RecordingWindows.h"

namespace qg58 {
namespace {

// The scales are held as the hex text of their bytes, so two Fields are equal only when the scales
// agree bit for bit.
struct Fields {
  std::int32_t XLo, XHi, YLo, YHi;
  std::string XScale, YScale;
  friend bool operator==(const Fields&, const Fields&) = default;
};

// gtest finds this overload through the argument's namespace and prints both sides of a failed
// comparison with it. The overloads for SetUp and FailedSetUp call it too.
void PrintTo(const Fields& f, std::ostream* os) {
  *os << "XLo " << f.XLo << ", XHi " << f.XHi << ", YLo " << f.YLo << ", YHi " << f.YHi
      << ", XScale " << f.XScale << ", YScale " << f.YScale;
}

// As the main window's creation leaves them.
const Fields AtCreation{0, 10, 0, 10, "850000000070", "850000000020"};

struct Axes {
  std::string eXlo, eXHi, eYLo, eYHi;
};

// A plot on the default entries, set up as window creation does, whose axis texts a test then
// changes.
class RangesFixture {
 protected:
  // This first set-up gives the fields the values in AtCreation, which a later, failing set-up
  // must leave in the fields it did not reach.
  RangesFixture() { plot.SetUpRanges(); }

  void Enter(const Axes& axes) {
    windows.Change(EntryBox::eXlo, axes.eXlo);
    windows.Change(EntryBox::eXHi, axes.eXHi);
    windows.Change(EntryBox::eYLo, axes.eYLo);
    windows.Change(EntryBox::eYHi, axes.eYHi);
  }
  Fields Now() const {
    return {plot.XLo, plot.XHi, plot.YLo, plot.YHi, ToHex(plot.XScale), ToHex(plot.YScale)};
  }

  // Declared before plot because plot is built from it, and members are constructed in the order
  // of their declaration.
  RecordingWindows windows;
  CurvePlot plot{windows};
};

struct SetUp {
  Axes axes;
  Fields fields;
};

void PrintTo(const SetUp& s, std::ostream* os) {
  *os << "X \"" << s.axes.eXlo << "\" to \"" << s.axes.eXHi << "\", Y \"" << s.axes.eYLo
      << "\" to \"" << s.axes.eYHi << "\" sets ";
  PrintTo(s.fields, os);
}

// RangesFixture is not itself a gtest class, so it can be joined here to a parameterised test and
// further down to a plain one.
class SetUpRangesStores : public RangesFixture, public ::testing::TestWithParam<SetUp> {};

TEST_P(SetUpRangesStores, TheRoundedBoundsAndTheScalesByteForByte) {
  Enter(GetParam().axes);
  plot.SetUpRanges();
  EXPECT_EQ(Now(), GetParam().fields);
}

// Halves go to the even neighbour: "2.5" stores 2 and "3.5" stores 4. The scale does not come from
// the stored bounds but from the rounded difference of the entries: "1.5" to "2.5" stores 2 and 2,
// yet divides by 1 and does not fail. "abc" counts as 999999 and is used like any other number.
// 2147483520 is the largest single that still fits in a signed 32-bit integer.
INSTANTIATE_TEST_SUITE_P(
    Ranges, SetUpRangesStores,
    ::testing::Values(
        SetUp{{"0", "10", "0", "10"}, AtCreation},
        SetUp{{"0", "2.5", "0", "10"}, {0, 2, 0, 10, "880000000016", "850000000020"}},
        SetUp{{"0", "3.5", "0", "10"}, {0, 4, 0, 10, "870000000016", "850000000020"}},
        SetUp{{"-0.5", "0.5", "0", "10"}, {0, 0, 0, 10, "890000000016", "850000000020"}},
        SetUp{{"1.5", "2.5", "0", "10"}, {2, 2, 0, 10, "890000000016", "850000000020"}},
        SetUp{{"0.5", "10", "0", "10"}, {0, 10, 0, 10, "850000000070", "850000000020"}},
        SetUp{{"0", "7", "0", "10"}, {0, 7, 0, 10, "866edbb66d2b", "850000000020"}},
        SetUp{{"0", "10", "0", "3"}, {0, 10, 0, 3, "850000000070", "875555555505"}},
        SetUp{{"0", "10", "0.5", "10.5"}, {0, 10, 0, 10, "850000000070", "850000000020"}},
        SetUp{{"10", "0", "10", "0"}, {10, 0, 10, 0, "8500000000f0", "8500000000a0"}},
        SetUp{{"abc", "10", "0", "10"}, {999999, 10, 0, 10, "7517e6c2499d", "850000000020"}},
        SetUp{{"999998.6", "999999.4", "0", "10"},
              {999999, 999999, 0, 10, "890000000016", "850000000020"}},
        SetUp{{"0", "2147483520", "0", "10"},
              {0, 2147483520, 0, 10, "6a0096000016", "850000000020"}}));

struct FailedSetUp {
  Axes axes;
  std::string raises;
  Fields fields;
};

void PrintTo(const FailedSetUp& s, std::ostream* os) {
  *os << "X \"" << s.axes.eXlo << "\" to \"" << s.axes.eXHi << "\", Y \"" << s.axes.eYLo
      << "\" to \"" << s.axes.eYHi << "\" raises " << s.raises << " and leaves ";
  PrintTo(s.fields, os);
}

class SetUpRangesFails : public RangesFixture, public ::testing::TestWithParam<FailedSetUp> {};

// Fields written before the failure keep their new values, the others their values from creation.
TEST_P(SetUpRangesFails, LeavingTheFieldsWrittenSoFar) {
  Enter(GetParam().axes);
  try {
    plot.SetUpRanges();
    ADD_FAILURE() << "no exception";
  } catch (const Exception& e) {
    // The class name is compared exactly, so another arithmetic exception does not pass for the
    // expected one.
    EXPECT_EQ(e.ClassName(), GetParam().raises);
  }
  EXPECT_EQ(Now(), GetParam().fields);
}

// "0.4" to "0.6" stores 0 and 1, but the difference 0.2 rounds to 0 and the division fails; "3" to
// "3.5" fails too, as 0.5 rounds to the even 0. "3e9" fails at its own rounding, when XLo is
// already 1 and XHi still 10. "-2e9" to "2e9" stores both bounds and fails on the difference,
// 4000000000. "2147483600" becomes the single 2147483648, one more than a signed 32-bit integer
// holds. "1e39" does not even fit a single.
INSTANTIATE_TEST_SUITE_P(
    Failures, SetUpRangesFails,
    ::testing::Values(
        FailedSetUp{{"0.4", "0.6", "0", "10"},
                    "EZeroDivide",
                    {0, 1, 0, 10, "850000000070", "850000000020"}},
        FailedSetUp{
            {"3", "3.5", "0", "10"}, "EZeroDivide", {3, 4, 0, 10, "850000000070", "850000000020"}},
        FailedSetUp{{"abc", "abc", "0", "10"},
                    "EZeroDivide",
                    {999999, 999999, 0, 10, "850000000070", "850000000020"}},
        FailedSetUp{
            {"0", "7", "5", "5"}, "EZeroDivide", {0, 7, 5, 5, "866edbb66d2b", "850000000020"}},
        FailedSetUp{
            {"1", "3e9", "0", "10"}, "EInvalidOp", {1, 10, 0, 10, "850000000070", "850000000020"}},
        FailedSetUp{{"0", "2147483600", "0", "10"},
                    "EInvalidOp",
                    {0, 10, 0, 10, "850000000070", "850000000020"}},
        FailedSetUp{{"-2e9", "2e9", "0", "10"},
                    "EInvalidOp",
                    {-2000000000, 2000000000, 0, 10, "850000000070", "850000000020"}},
        FailedSetUp{{"0", "10", "-2147483648", "0"},
                    "EInvalidOp",
                    {0, 10, -2147483648, 0, "850000000070", "850000000020"}},
        FailedSetUp{{"5", "1e39", "0", "10"},
                    "EOverflow",
                    {5, 10, 0, 10, "850000000070", "850000000020"}}));

struct Mapping {
  Axes axes;
  float value;
  std::int32_t pixel;
};

void PrintTo(const Mapping& m, std::ostream* os) {
  *os << "with X \"" << m.axes.eXlo << "\" to \"" << m.axes.eXHi << "\", Y \"" << m.axes.eYLo
      << "\" to \"" << m.axes.eYHi << "\", " << m.value << " maps to " << m.pixel;
}

const Axes Default{"0", "10", "0", "10"};

class XToColMaps : public RangesFixture, public ::testing::TestWithParam<Mapping> {};

TEST_P(XToColMaps, TruncatingWithoutClamp) {
  Enter(GetParam().axes);
  plot.SetUpRanges();
  EXPECT_EQ(plot.XToCol(ToReal48(GetParam().value)), GetParam().pixel);
}

INSTANTIATE_TEST_SUITE_P(
    Columns, XToColMaps,
    ::testing::Values(
        Mapping{Default, 0.0f, 0}, Mapping{Default, 0.125f, 3}, Mapping{Default, 5.0f, 150},
        Mapping{Default, 9.99f, 299}, Mapping{Default, 10.0f, 300}, Mapping{Default, -0.03f, 0},
        Mapping{Default, -0.04f, -1}, Mapping{{"0.5", "10", "0", "10"}, 0.5f, 0},
        Mapping{{"0.5", "10", "0", "10"}, 10.0f, 285}, Mapping{{"0", "7", "0", "10"}, 7.0f, 300},
        Mapping{{"10", "0", "0", "10"}, 10.0f, 0}, Mapping{{"10", "0", "0", "10"}, 9.0f, 30},
        Mapping{{"10", "0", "0", "10"}, 0.0f, 300}));

class YToRowMaps : public RangesFixture, public ::testing::TestWithParam<Mapping> {};

TEST_P(YToRowMaps, RoundingFlippedAndClampedToTheSurface) {
  Enter(GetParam().axes);
  plot.SetUpRanges();
  EXPECT_EQ(plot.YToRow(ToReal48(GetParam().value)), GetParam().pixel);
}

// The row is 200 less the rounded height, at 20 rows a unit by default: 9.875 gives 197.5, rounded
// to the even 198, so row 2; 0.125 gives 2.5, rounded to 2, so row 198. A height of 240 for the
// value 12 is held at row 0. The value 107374176 gives 2147483520, which still fits in 32 bits and
// can therefore be clamped.
INSTANTIATE_TEST_SUITE_P(
    Rows, YToRowMaps,
    ::testing::Values(
        Mapping{Default, 9.0f, 20}, Mapping{Default, 9.75f, 5}, Mapping{Default, 9.875f, 2},
        Mapping{Default, 10.0f, 0}, Mapping{Default, 12.0f, 0}, Mapping{Default, 2.5f, 150},
        Mapping{Default, 0.375f, 192}, Mapping{Default, 0.125f, 198}, Mapping{Default, 0.025f, 199},
        Mapping{Default, 0.01f, 200}, Mapping{Default, 0.0f, 200}, Mapping{Default, -3.0f, 200},
        Mapping{Default, -107374176.0f, 200}, Mapping{Default, 107374176.0f, 0},
        Mapping{{"0", "10", "0", "3"}, 3.0f, 0}, Mapping{{"0", "10", "0", "3"}, 1.5f, 100},
        Mapping{{"0", "10", "0.5", "10.5"}, 0.5f, 200},
        Mapping{{"0", "10", "0.5", "10.5"}, 1.0f, 190},
        Mapping{{"0", "10", "0.5", "10.5"}, 10.5f, 0}, Mapping{{"0", "10", "10", "0"}, 10.0f, 200},
        Mapping{{"0", "10", "10", "0"}, 9.0f, 180}, Mapping{{"0", "10", "10", "0"}, 0.0f, 0}));

class PixelMappingFixture : public RangesFixture, public ::testing::Test {};

TEST_F(PixelMappingFixture, OutsideTheIntegerRangeRaisesEInvalidOp) {
  // 20 * 107374184 is 2147483680 and 30 * 71582792 is 2147483760, both above 2147483647, so the
  // conversion to an integer fails before any clamp can help.
  EXPECT_THROW(plot.YToRow(ToReal48(107374184.0f)), EInvalidOp);
  EXPECT_THROW(plot.YToRow(ToReal48(-107374184.0f)), EInvalidOp);
  EXPECT_THROW(plot.XToCol(ToReal48(71582792.0f)), EInvalidOp);
  EXPECT_THROW(plot.XToCol(ToReal48(-71582792.0f)), EInvalidOp);
}

// The low entry counts as its box holds it at the call, not as the set-up found it.
TEST_F(PixelMappingFixture, TheLowEntryIsTakenAsItIsAtEachCall) {
  // Drops what the set-up recorded, so that the lists checked below hold the reads of the two
  // mapping calls alone.
  windows.reads.clear();
  windows.countReads.clear();
  windows.Change(EntryBox::eXlo, "1");
  windows.Change(EntryBox::eYLo, "1");
  // (2 - 1) * 30 with the new low entry, where the old one would give 60. The scale stays at 30
  // because no set-up runs in between. In the same way the row is 200 - 20 = 180 and not 160.
  EXPECT_EQ(plot.XToCol(ToReal48(2.0f)), 30);
  EXPECT_EQ(plot.YToRow(ToReal48(2.0f)), 180);
  EXPECT_EQ(windows.countReads, (std::vector<EntryBox>{EntryBox::eXlo, EntryBox::eYLo}));
  EXPECT_EQ(windows.reads, (std::vector<EntryBox>{EntryBox::eXlo, EntryBox::eYLo}));
}

}  // namespace
}  // namespace qg58
