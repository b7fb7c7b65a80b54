/*
 * Acts on a sample window as a user would and checks what its entry boxes, buttons, memo, label
 * and picture then hold, count or show, along with the functions that split captions and scale
 * bitmaps by whole pixels. Most cases are rows of a table: a struct carries a sentence, the action
 * or input and the expected outcome, and one TEST_P body runs them all. The fixtures built on
 * ShownSample act on form_, whose counters are read after the action. The other tests make their
 * own TSampleF or TBitmap, so they decide themselves when it is shown, changed or destroyed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/forms/Exceptions.h"
#include "platform/forms/Graphics.h"
#include "platform/forms/Letters.h"
#include "platform/forms/WholePixels.h"
#include "tests/RowName.h"
#include "tests/driver/Driver.h"
#include "tests/driver/Probes.h"
#include "tests/forms/SampleForm.h"
#include "tests/forms/Settle.h"
#include "tests/forms/ShownSample.h"

namespace qg58::testing {
namespace {

// Something the user does to the sample window.
using UserAction = std::function<void(TSampleF&)>;
// The steps of a change of an entry text, one observed after the other.
using Step = std::function<void(TEdit&)>;
using Lines = std::vector<std::string>;

// The step keeps the pointer, not the characters, so the text must outlive the table; the rows
// pass string literals, which do. The same holds for the three makers below.
Step TypeKeys(const char* keys) {
  return [keys](TEdit& e) { driver::Type(e, keys); };
}
Step PressKey(const char* name) {
  return [name](TEdit& e) { driver::Key(e, name); };
}
Step PasteText(const char* text) {
  return [text](TEdit& e) { driver::Paste(e, text); };
}
// The one step that changes the text by a call from the program instead of the user's keys or
// clipboard; it has to count and notify just the same.
Step SetText(const char* text) {
  return [text](TEdit& e) { e.SetText(text); };
}

struct TextChange {
  const char* sentence;
  std::vector<Step> steps;
  // The text after the last step. Each row begins at the sample's own text, "start".
  const char* after;
};

class EveryChangeOfAnEntryText : public ShownSample,
                                 public ::testing::WithParamInterface<TextChange> {};

// What every backend must do for the plot command's cache of entry values: every change of the
// text moves the change count (counting too often does no harm, too seldom plots a stale value)
// and raises OnChange, and a step that leaves the text as it was raises no OnChange.
TEST_P(EveryChangeOfAnEntryText, IsCountedAndRaisesOnChange) {
  TEdit& edit = *form_.eText;
  // The rows count on the cursor standing at the end of the text once the box has the focus: a
  // typed 5 gives "start5" and Backspace gives "star".
  driver::Focus(edit);
  const std::vector<Step>& steps = GetParam().steps;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    // The three starting values are taken anew for each step. In the row that types and undoes,
    // the text goes "start", "startx", "start": compared only at the ends it would seem unchanged,
    // while step by step both changes must be counted.
    const std::string textBefore = edit.Text();
    const std::uint64_t countBefore = edit.ChangeCount();
    const int changesBefore = form_.changes_;
    steps[i](edit);
    // Set after the step, so that the message can hold the text the step left; it stays in force
    // for the checks to the end of this round.
    SCOPED_TRACE("step " + std::to_string(i + 1) + ", text \"" + textBefore + "\" to \"" +
                 edit.Text() + "\"");
    if (edit.Text() != textBefore) {
      // More is enough, not exactly one more: replacing a selection may reach a backend as a
      // removal and an insertion.
      EXPECT_GT(edit.ChangeCount(), countBefore);
      EXPECT_GT(form_.changes_, changesBefore);
    } else {
      // Reached by cursor moves, by selecting, and by setting "start" over "start". The change
      // count is left unchecked here, as it may move without a change of the text.
      EXPECT_EQ(form_.changes_, changesBefore);
    }
  }
  EXPECT_EQ(edit.Text(), GetParam().after);
  // Neither keys, pastes nor SetText may pass for a click of the box.
  EXPECT_EQ(form_.textClicks_, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Conformance, EveryChangeOfAnEntryText,
    ::testing::Values(
        TextChange{"typing a character", {TypeKeys("5")}, "start5"},
        TextChange{"typing three characters one after the other",
                   {TypeKeys("1"), TypeKeys("."), TypeKeys("5")},
                   "start1.5"},
        TextChange{"deleting a character", {PressKey("Backspace")}, "star"},
        TextChange{"pasting", {PasteText("42")}, "start42"},
        TextChange{"selecting all then cutting", {PressKey("Ctrl+A"), PressKey("Ctrl+X")}, ""},
        TextChange{"selecting all then typing over it", {PressKey("Ctrl+A"), TypeKeys("7")}, "7"},
        TextChange{
            "selecting all then pasting over it", {PressKey("Ctrl+A"), PasteText("-2.5")}, "-2.5"},
        TextChange{"typing then undoing", {TypeKeys("x"), PressKey("Ctrl+Z")}, "start"},
        TextChange{"moving the cursor and selecting",
                   {PressKey("Home"), PressKey("Shift+End"), PressKey("End")},
                   "start"},
        TextChange{"setting another text", {SetText("other")}, "other"},
        TextChange{"setting the text it already has", {SetText("start")}, "start"}),
    RowName<TextChange>);

struct EntryClick {
  const char* sentence;
  UserAction action;
  // How often the box's click event must have been raised once the action is over.
  int clicks;
};

class OnlyAClickOfTheMouse : public ShownSample,
                             public ::testing::WithParamInterface<EntryClick> {};

// The counters are read straight after the action, with no waiting, so the driver must have
// delivered its mouse events by the time it returns.
TEST_P(OnlyAClickOfTheMouse, ClicksAnEntryBox) {
  GetParam().action(form_);
  EXPECT_EQ(form_.textClicks_, GetParam().clicks);
  EXPECT_EQ(form_.changes_, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, OnlyAClickOfTheMouse,
    ::testing::Values(
        EntryClick{"a click of the left button clicks it",
                   [](TSampleF& f) { driver::Click(*f.eText); }, 1},
        EntryClick{"two clicks click it twice",
                   [](TSampleF& f) {
                     driver::Click(*f.eText);
                     driver::Click(*f.eText);
                   },
                   2},
        EntryClick{"a double click clicks it twice",
                   [](TSampleF& f) { driver::DoubleClick(*f.eText); }, 2},
        EntryClick{"a click of the right button does not",
                   [](TSampleF& f) { driver::Click(*f.eText, driver::MouseButton::Right); }, 0},
        EntryClick{"a press released outside the box does not",
                   [](TSampleF& f) { driver::PressAndReleaseOutside(*f.eText); }, 0},
        EntryClick{"moving the focus in with Tab does not",
                   [](TSampleF& f) {
                     // Tab has to start from the control just before eText in the tab order, which
                     // in the sample is buFirst.
                     driver::Focus(*f.buFirst);
                     driver::Key(*f.buFirst, "Tab");
                     // Without this check the row would also pass if Tab went elsewhere, since no
                     // click would be counted then either.
                     EXPECT_TRUE(f.eText->Focused());
                   },
                   0}),
    RowName<EntryClick>);

// Puts the focus on the button first, because Enter and Space click a button only while it has the
// focus.
UserAction KeyOnFocusedFirst(const char* key) {
  return [key](TSampleF& f) {
    driver::Focus(*f.buFirst);
    driver::Key(*f.buFirst, key);
  };
}

struct ButtonClick {
  const char* sentence;
  UserAction action;
};

class AButtonClicks : public ShownSample, public ::testing::WithParamInterface<ButtonClick> {};

TEST_P(AButtonClicks, OnceByMouseAccessKeyEnterOrSpace) {
  GetParam().action(form_);
  // The click may come from the event loop some time after the key, so it is waited for. Should
  // two clicks arrive before the first look, the count is never 1 and the wait fails at its time
  // limit.
  EXPECT_TRUE(driver::WaitUntil([&] { return form_.firstClicks_ == 1; }));
  // Gives a surplus second click time to arrive; without it the exact count below could be read
  // too early and miss it.
  Settle();
  EXPECT_EQ(form_.firstClicks_, 1);
  EXPECT_EQ(form_.secondClicks_, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, AButtonClicks,
    ::testing::Values(ButtonClick{"a mouse click", [](TSampleF& f) { driver::Click(*f.buFirst); }},
                      ButtonClick{"Alt and its underlined letter from another control",
                                  [](TSampleF& f) {
                                    // The focus starts in an entry box, so the access key has to
                                    // be found by the window and not by the focused button.
                                    driver::Focus(*f.eOther);
                                    driver::Key(*f.eOther, "Alt+F");
                                  }},
                      ButtonClick{"Enter while it has the focus", KeyOnFocusedFirst("Enter")},
                      ButtonClick{"Return while it has the focus", KeyOnFocusedFirst("Return")},
                      ButtonClick{"Space while it has the focus", KeyOnFocusedFirst("Space")}),
    RowName<ButtonClick>);

TEST_F(ShownSample, TheAccessKeyIsTheLetterAfterTheAmpersand) {
  // Sent to the window itself and not to one of its controls. C belongs to buSecond; buFirst,
  // which answers to F, must stay unclicked.
  driver::Key(form_, "Alt+C");
  EXPECT_TRUE(driver::WaitUntil([&] { return form_.secondClicks_ == 1; }));
  EXPECT_EQ(form_.firstClicks_, 0);
}

// A caption and how it shows: the parts before and after the access key's letter, which a system
// underlines, and the letter that Alt types for it.
struct Shown {
  const char* sentence;
  const char* caption;
  TShownCaption shown;
  // In lower case, or 0 when the caption marks no letter: "&Do It" shows an upper case D but gives
  // d.
  char32_t accessKey;
};

// Google Test finds this through the row's type, so it has to stay in the same namespace as that
// type. Failures then show the sentence instead of the raw bytes of the struct.
void PrintTo(const Shown& row, std::ostream* os) {
  *os << row.sentence;
}

class ACaption : public ::testing::TestWithParam<Shown> {};

// Needs no window: both functions work on the caption alone. They are checked side by side because
// the letter shown apart and the letter that Alt types must come from the same ampersand.
TEST_P(ACaption, ShowsWithoutItsMarksAndItsAccessKeyApart) {
  const TShownCaption shown = ShownCaption(GetParam().caption);
  EXPECT_EQ(shown.before, GetParam().shown.before);
  EXPECT_EQ(shown.accessKey, GetParam().shown.accessKey);
  EXPECT_EQ(shown.after, GetParam().shown.after);
  EXPECT_EQ(AccessKeyOf(GetParam().caption), GetParam().accessKey);
}

// In "Fish && &Chips" the pair becomes one plain ampersand in the part before, and the next single
// one marks C. In "a&b&c" the first single ampersand marks b, and the second is dropped without
// marking c. The two-byte row must keep both bytes together as the letter, while its access key is
// the one lower case character U+00E9.
INSTANTIATE_TEST_SUITE_P(
    Captions, ACaption,
    ::testing::Values(Shown{"the letter after the ampersand", "&Do It", {"", "D", "o It"}, U'd'},
                      Shown{"a double ampersand is one and marks nothing",
                            "Fish && &Chips",
                            {"Fish & ", "C", "hips"},
                            U'c'},
                      Shown{"a later single ampersand is left out", "a&b&c", {"a", "b", "c"}, U'b'},
                      Shown{"an ampersand at the end stays", "Save&", {"Save&", "", ""}, 0},
                      Shown{"a caption without one is all before", "start", {"start", "", ""}, 0},
                      Shown{"a letter of two bytes is one letter",
                            "&\xC3\x89lan",
                            {"", "\xC3\x89", "lan"},
                            U'\u00E9'}),
    RowName<Shown>);

// Alt and a key as the window system tells them: the character the key types in the keyboard's
// layout and the letter at its place on a US keyboard, 0 where the system tells none; the button
// the window names, if any.
struct AltKey {
  const char* sentence;
  char32_t typed;
  char32_t place;
  const char* reached;
};

void PrintTo(const AltKey& row, std::ostream* os) {
  *os << row.sentence;
}

class AltAndAKey : public ::testing::TestWithParam<AltKey> {};

TEST_P(AltAndAKey, ReachTheButtonOfTheirAccessKey) {
  TSampleF form;
  // The window is asked directly, without Show and without a key press, so characters that no test
  // keyboard types can be tried as well.
  const TButton* reached = form.AccessKeyTarget(GetParam().typed, GetParam().place);
  // A null target is compared as "none", so one check covers both outcomes.
  EXPECT_EQ(reached ? reached->Name() : "none", GetParam().reached);
}

// A typed letter of A to Z decides alone: a at the place of F reaches nothing, although the place
// by itself would reach buFirst. With any other character, or none, the place decides. The
// Cyrillic row types U+0441, which looks like a Latin c, at the place of F and reaches buFirst, so
// the look of the letter plays no part.
INSTANTIATE_TEST_SUITE_P(
    Keys, AltAndAKey,
    ::testing::Values(AltKey{"the letter after the ampersand", U'f', 0, "buFirst"},
                      AltKey{"the letter in upper case", U'C', 0, "buSecond"},
                      AltKey{"a letter no caption marks", U'x', 0, "none"},
                      AltKey{"a letter of A to Z at another s place goes by the letter", U'a', U'f',
                             "none"},
                      AltKey{"a character that is no letter of A to Z goes by the place", U'\u2202',
                             U'c', "buSecond"},
                      AltKey{"a Cyrillic letter goes by the place", U'\u0441', U'f', "buFirst"},
                      AltKey{"a key that types nothing goes by the place", 0, U'f', "buFirst"},
                      AltKey{"a key of neither", 0, 0, "none"}),
    RowName<AltKey>);

TEST(AnAccessKey, IsTheFirstSingleAmpersandsLetterOfAnEnabledButtonInAnEnabledWindow) {
  TSampleF form;
  // Shows as "&First & last": the leading pair is a plain ampersand, so F is not marked; the first
  // single one marks r; the one before l comes too late to count.
  form.buFirst->SetCaption("&&Fi&rst && &last");
  EXPECT_EQ(form.AccessKeyTarget(U'r'), form.buFirst);
  EXPECT_EQ(form.AccessKeyTarget(U'l'), nullptr);
  EXPECT_EQ(form.AccessKeyTarget(U'f'), nullptr);
  form.buSecond->SetEnabled(false);
  EXPECT_EQ(form.AccessKeyTarget(U'c'), nullptr);
  // buFirst itself is still enabled here, so only the disabled window can turn R away.
  form.SetEnabled(false);
  EXPECT_EQ(form.AccessKeyTarget(U'r'), nullptr);
}

TEST_F(ShownSample, AnEntryBoxTakesATextOfAnyLength) {
  // Well beyond the 32,767 characters at which a Win32 edit control and a QLineEdit stop by
  // default; a backend that keeps such a limit would cut the paste short.
  const std::string pasted(100000, '7');
  driver::Focus(*form_.eOther);
  // Selects the text already there, so that the paste replaces it and the whole text can be
  // compared.
  driver::Key(*form_.eOther, "Ctrl+A");
  driver::Paste(*form_.eOther, pasted);
  EXPECT_EQ(form_.eOther->Text(), pasted);
}

TEST_F(ShownSample, TheDisabledMemoKeepsItsFixedLinesAndTakesNoFocus) {
  EXPECT_FALSE(form_.Memo1->Enabled());
  // The focus is asked for and must be refused. The keys below are sent all the same and must
  // leave the lines alone, the empty middle one included.
  driver::Focus(*form_.Memo1);
  EXPECT_FALSE(form_.Memo1->Focused());
  driver::Type(*form_.Memo1, "typed");
  EXPECT_EQ(form_.Memo1->Lines(), (Lines{"one", "", "three"}));
}

// A label is as large as its text: each new caption gives it that caption's size, the first
// caption again the first size.
TEST(ALabel, TakesTheSizeOfEachNewCaption) {
  TSampleF form;
  // The size for the sample's first caption, "note", which is set again at the end to show that
  // the label shrinks as well as grows.
  const int width = form.laNote->Width();
  const int height = form.laNote->Height();
  form.laNote->SetCaption("a note much longer than the first");
  EXPECT_GT(form.laNote->Width(), width);
  // A longer caption is still a single line, so only the width may change.
  EXPECT_EQ(form.laNote->Height(), height);
  form.laNote->SetCaption("note");
  EXPECT_EQ(form.laNote->Width(), width);
  EXPECT_EQ(form.laNote->Height(), height);
}

struct MemoLines {
  const char* sentence;
  Lines lines;
};

class AMemo : public ::testing::TestWithParam<MemoLines> {};

TEST_P(AMemo, GivesBackTheLinesItWasGiven) {
  TSampleF form;
  const Lines& lines = GetParam().lines;
  // The views point into the strings of the row, which outlive the call.
  form.Memo1->SetLines(std::vector<std::string_view>(lines.begin(), lines.end()));
  EXPECT_EQ(form.Memo1->Lines(), lines);
}

// No lines and one empty line must stay apart, although both are an empty text once joined; so
// must "one" with and without an empty line after it. The 300 letters wrap in the box, and the
// wrap must not come back as a line of its own.
INSTANTIATE_TEST_SUITE_P(
    Texts, AMemo,
    ::testing::Values(MemoLines{"no lines are none", {}}, MemoLines{"one empty line is one", {""}},
                      MemoLines{"two empty lines are two", {"", ""}},
                      MemoLines{"one line", {"one"}},
                      MemoLines{"an empty line between two", {"one", "", "three"}},
                      MemoLines{"an empty line last", {"one", ""}},
                      MemoLines{"a line longer than the box which wraps",
                                {std::string(300, 'w'), "after"}}),
    RowName<MemoLines>);

TEST(ABitmap, IsWhiteWhenMade) {
  TBitmap bitmap(30, 20);
  EXPECT_EQ(bitmap.Width(), 30);
  EXPECT_EQ(bitmap.Height(), 20);
  for (int y = 0; y < 20; ++y) {
    // ASSERT stops at the first wrong pixel, where EXPECT could report all 600.
    for (int x = 0; x < 30; ++x) ASSERT_EQ(bitmap.Canvas().Pixel(x, y), clWhite) << x << "," << y;
  }
}

struct BitmapSize {
  const char* sentence;
  int width;
  int height;
};

class ABitmapThatCannotBeMade : public ::testing::TestWithParam<BitmapSize> {};

TEST_P(ABitmapThatCannotBeMade, RaisesOutOfResources) {
  EXPECT_THROW(TBitmap(GetParam().width, GetParam().height), EOutOfResources);
}

// The last row asks for about 4.6 x 10^18 pixels; width times height is far past the range of an
// int, so a product taken in int would not tell the true size.
INSTANTIATE_TEST_SUITE_P(
    Sizes, ABitmapThatCannotBeMade,
    ::testing::Values(BitmapSize{"no width", 0, 20}, BitmapSize{"no height", 30, 0},
                      BitmapSize{"a negative width", -1, 20},
                      BitmapSize{"more pixels than memory holds", 2147483647, 2147483647}),
    RowName<BitmapSize>);

TEST(TheCanvas, SetsOnePixelFromBlueGreenRed) {
  TBitmap bitmap(4, 3);
  int changes = 0;
  bitmap.OnChange = [&] { ++changes; };
  bitmap.Canvas().SetPixel(1, 2, clBlue);
  // The bytes are blue 0x33, green 0x66 and red 0x99. As they differ, exchanging blue and red on
  // only one of the two ways, setting or reading, would show.
  bitmap.Canvas().SetPixel(3, 0, 0x00336699);
  // One notice for each pixel set, not one for a batch.
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(bitmap.Canvas().Pixel(1, 2), clBlue);
  EXPECT_EQ(bitmap.Canvas().Pixel(3, 0), TColor{0x00336699});
  EXPECT_EQ(bitmap.Canvas().Pixel(0, 0), clWhite);
}

struct Place {
  const char* sentence;
  int x;
  int y;
};

class APixelOutsideTheBitmap : public ::testing::TestWithParam<Place> {};

TEST_P(APixelOutsideTheBitmap, IsIgnoredSilently) {
  TBitmap bitmap(4, 3);
  int changes = 0;
  bitmap.OnChange = [&] { ++changes; };
  // A copy of all 4 x 3 pixels, as a stray write would land in some other pixel than the one
  // named.
  const std::vector<TColor> before(bitmap.Pixels(), bitmap.Pixels() + 12);
  bitmap.Canvas().SetPixel(GetParam().x, GetParam().y, clBlue);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(std::vector<TColor>(bitmap.Pixels(), bitmap.Pixels() + 12), before);
  // Reading outside gives black, which cannot be mistaken for the white of an untouched pixel.
  EXPECT_EQ(bitmap.Canvas().Pixel(GetParam().x, GetParam().y), clBlack);
}

// Left and right have to be checked by column, not by position in the row-by-row pixels: (4, 1)
// would be position 1 * 4 + 4 = 8, the first pixel of the third row, and (-1, 1) would be position
// 3, the last of the first. The lowest int is written as a difference because 2147483648 does not
// fit an int before the minus applies.
INSTANTIATE_TEST_SUITE_P(Places, APixelOutsideTheBitmap,
                         ::testing::Values(Place{"left of it", -1, 1}, Place{"above it", 1, -1},
                                           Place{"right of it", 4, 1}, Place{"below it", 1, 3},
                                           Place{"far away", -2147483647 - 1, 2147483647}),
                         RowName<Place>);

struct DeviceLength {
  const char* sentence;
  int deviceLength;
  int length;
  // For each device pixel in turn, the index of the source pixel it shows.
  std::vector<int> shown;
};

class DevicePixelsOfALength : public ::testing::TestWithParam<DeviceLength> {};

// Device pixel i has its centre at (i + 0.5) * length / deviceLength in the source, and the whole
// part is the pixel shown. For 5 device pixels over 4 the centres are 0.4, 1.2, 2.0, 2.8 and 3.6,
// giving 0, 1, 2, 2, 3.
TEST_P(DevicePixelsOfALength, EachShowThePixelUnderTheirCentre) {
  EXPECT_EQ(SourceIndices(GetParam().deviceLength, GetParam().length), GetParam().shown);
}

// A centre that falls right on the border of two pixels takes the later one: at half the size the
// centres are 1.0 and 3.0, hence {1, 3}. No device pixels give an empty list even though the ratio
// has no value then.
INSTANTIATE_TEST_SUITE_P(
    Ratios, DevicePixelsOfALength,
    ::testing::Values(
        DeviceLength{"at the same size each pixel shows once", 4, 4, {0, 1, 2, 3}},
        DeviceLength{"at twice the size each pixel is two", 6, 3, {0, 0, 1, 1, 2, 2}},
        DeviceLength{"at one and a quarter one pixel in four is two", 5, 4, {0, 1, 2, 2, 3}},
        DeviceLength{
            "at one and a half each is one or two and none is left out", 6, 4, {0, 1, 1, 2, 3, 3}},
        DeviceLength{
            "at one and three quarters three pixels in four are two", 7, 4, {0, 0, 1, 2, 2, 3, 3}},
        DeviceLength{"at half the size each shows the second of two", 2, 4, {1, 3}},
        DeviceLength{"no device pixels show none", 0, 4, {}}),
    RowName<DeviceLength>);

// Four colours that differ from one another and from the white of a new bitmap, so a misplaced,
// repeated or unset pixel shows in the comparison.
constexpr TColor TopLeft = 0x00000001;
constexpr TColor TopRight = 0x00000200;
constexpr TColor BottomLeft = 0x00030000;
constexpr TColor BottomRight = 0x00040404;

struct DeviceSize {
  const char* sentence;
  int width;
  int height;
  // Row by row from the top, width times height entries.
  std::vector<TColor> shown;
};

class ABitmapAtDevicePixels : public ::testing::TestWithParam<DeviceSize> {};

// A bitmap of 2 x 2 pixels, each of its own colour.
TEST_P(ABitmapAtDevicePixels, TakesItsColumnsAndRowsByWholePixels) {
  TBitmap bitmap(2, 2);
  bitmap.Canvas().SetPixel(0, 0, TopLeft);
  bitmap.Canvas().SetPixel(1, 0, TopRight);
  bitmap.Canvas().SetPixel(0, 1, BottomLeft);
  bitmap.Canvas().SetPixel(1, 1, BottomRight);
  EXPECT_EQ(DevicePixels(bitmap, GetParam().width, GetParam().height), GetParam().shown);
}

// In the 3 x 3 row the centres lie at 0.33, 1.0 and 1.67 of the two source pixels, so the indices
// are 0, 1, 1 both across and down. Whole pixels are repeated and no colours are mixed.
INSTANTIATE_TEST_SUITE_P(
    Sizes, ABitmapAtDevicePixels,
    ::testing::Values(DeviceSize{"at its own size is as it is",
                                 2,
                                 2,
                                 {TopLeft, TopRight, BottomLeft, BottomRight}},
                      DeviceSize{"twice as wide has each column twice",
                                 4,
                                 2,
                                 {TopLeft, TopLeft, TopRight, TopRight, BottomLeft, BottomLeft,
                                  BottomRight, BottomRight}},
                      DeviceSize{"twice as high has each row twice",
                                 2,
                                 4,
                                 {TopLeft, TopRight, TopLeft, TopRight, BottomLeft, BottomRight,
                                  BottomLeft, BottomRight}},
                      DeviceSize{"at one and a half has its second column and row twice",
                                 3,
                                 3,
                                 {TopLeft, TopRight, TopRight, BottomLeft, BottomRight, BottomRight,
                                  BottomLeft, BottomRight, BottomRight}}),
    RowName<DeviceSize>);

TEST_F(ShownSample, ThePictureShowsItsBitmapUnscaledFromTheTopLeft) {
  // The picture takes the bitmap over, so from here on it is reached through Bitmap(). It is half
  // the control's 100 x 80 each way, which leaves room to see any stretching.
  form_.Picture->SetBitmap(std::make_unique<TBitmap>(50, 40));
  form_.Picture->Bitmap()->Canvas().SetPixel(0, 0, clBlue);
  // The last pixel of the bitmap. Stretched to the control it would move away from (49, 39).
  form_.Picture->Bitmap()->Canvas().SetPixel(49, 39, 0x000000FF);
  const driver::Picture shown = driver::Shown(*form_.Picture);
  ASSERT_EQ(shown.width, 100);
  ASSERT_EQ(shown.height, 80);
  EXPECT_EQ(shown.At(0, 0), clBlue);
  EXPECT_EQ(shown.At(49, 39), TColor{0x000000FF});
  // The neighbour of the coloured corner is still white, so the corner covers one pixel and is not
  // blurred.
  EXPECT_EQ(shown.At(48, 38), clWhite);
  // The first place beyond the bitmap must not show its white; stretching or tiling would put it
  // there.
  EXPECT_NE(shown.At(50, 40), clWhite);
}

TEST(ThePicture, RepaintsAfterAChangedPixel) {
  TSampleF form;
  form.Picture->SetBitmap(std::make_unique<TBitmap>(50, 40));
  form.Show();
  ASSERT_TRUE(driver::WaitActive(form));
  driver::PaintWatcher counter(*form.Picture);
  // Lets the paints that come with showing the window pass first; a late one would otherwise be
  // taken for the repaint after the change.
  Settle();
  const int before = counter.Paints();
  form.Picture->Bitmap()->Canvas().SetPixel(5, 5, clBlue);
  form.Picture->Bitmap()->Canvas().SetPixel(6, 5, clBlue);
  // Setting a pixel only asks for a paint, which comes later from the event loop, so many pixels
  // can share one. A paint inside SetPixel would fail here.
  EXPECT_EQ(counter.Paints(), before);
  EXPECT_TRUE(driver::WaitUntil([&] { return counter.Paints() > before; }));
}

// Notes whether the control's window-system control was already gone when the event it is wired
// into went.
class GoneFirst {
 public:
  GoneFirst(const TControl& control, bool& gone) : watch_(control), gone_(gone) {}
  GoneFirst(const GoneFirst&) = delete;
  GoneFirst& operator=(const GoneFirst&) = delete;
  // The body runs before the members are destroyed, so watch_ can still be asked. The answer
  // describes the moment the event's handler is destroyed.
  ~GoneFirst() { gone_ = watch_.Gone(); }

 private:
  driver::ControlWatch watch_;
  // Belongs to whoever wires the event and must still exist when the handler goes.
  bool& gone_;
};

// The handler does nothing when called; what matters is its destruction. std::function needs a
// target that can be copied and GoneFirst cannot be, so the copies share one, and it reports when
// the last copy goes, not when a temporary does.
TNotifyEvent WatchedHandler(const TControl& control, bool& gone) {
  return [watch = std::make_shared<GoneFirst>(control, gone)](TObject*) {};
}

struct WiredEvent {
  const char* sentence;
  // Makes the control, wires the event, destroys the control; gives whether the widget went first.
  std::function<bool(TSampleF&)> wireAndDestroy;
};

class AControlsWidget : public ::testing::TestWithParam<WiredEvent> {};

// The order matters because a window-system control that outlived the handlers could still raise
// an event into one already destroyed.
TEST_P(AControlsWidget, GoesBeforeItsEvents) {
  TSampleF form;
  EXPECT_TRUE(GetParam().wireAndDestroy(form));
}

INSTANTIATE_TEST_SUITE_P(
    Events, AControlsWidget,
    ::testing::Values(WiredEvent{"an entry box s change event",
                                 [](TSampleF& f) {
                                   auto edit = std::make_unique<TEdit>("eGone", f);
                                   // Starts as false, so a handler that is never destroyed fails
                                   // the test too.
                                   bool gone = false;
                                   edit->OnChange = WatchedHandler(*edit, gone);
                                   // Destroyed here and not at the end of the scope: gone is
                                   // declared after the box, so it would be destroyed first, and
                                   // the handler would write to a variable that no longer exists.
                                   // The other rows do the same.
                                   edit.reset();
                                   return gone;
                                 }},
                      WiredEvent{"an entry box s click event",
                                 [](TSampleF& f) {
                                   auto edit = std::make_unique<TEdit>("eGone", f);
                                   bool gone = false;
                                   edit->OnClick = WatchedHandler(*edit, gone);
                                   edit.reset();
                                   return gone;
                                 }},
                      WiredEvent{"a button s click event",
                                 [](TSampleF& f) {
                                   auto button = std::make_unique<TButton>("buGone", f);
                                   bool gone = false;
                                   button->OnClick = WatchedHandler(*button, gone);
                                   button.reset();
                                   return gone;
                                 }}),
    RowName<WiredEvent>);

TEST(AControlWhoseWindowWentFirst, HasNothingLeftToDestroy) {
  auto form = std::make_unique<TSampleF>();
  auto button = std::make_unique<TButton>("buLeft", *form);
  const driver::ControlWatch watch(*button);
  // Takes the button's window-system control along, while the TButton object, owned by the test,
  // lives on.
  form.reset();
  EXPECT_TRUE(watch.Gone());
  // There is nothing to compare here: the test is that the button's destructor gets through
  // without destroying its window-system control a second time.
  button.reset();
}

}  // namespace
}  // namespace qg58::testing
