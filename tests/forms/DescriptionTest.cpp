/*
 * Builds forms from registered descriptions and checks the result: the controls' properties and
 * bounds, the scaling for another text height, and what happens when a description is missing or
 * wrong. The descriptions for the test classes are registered during static initialisation, and
 * each form's constructor then reads its own through ReadDescription, under the class name it gave
 * to TForm. What a class publishes, its fields and methods by name, is what the names in the
 * description are matched against. The last tests check the conversion of font heights to display
 * pixels, which needs no form.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "platform/forms/Application.h"
#include "platform/forms/FormDescription.h"
#include "tests/RowName.h"
#include "tests/driver/Driver.h"
#include "tests/driver/Probes.h"
#include "tests/forms/Rect.h"
#include "tests/forms/SampleForm.h"

namespace qg58::testing {

namespace {

// A class whose description was never registered. It notes what its global reference held when
// its construction began.
class TMissingF : public TForm {
 public:
  TMissingF();
};

// Global, so that the constructor can compare it with its own address while CreateForm is still at
// work on it.
TMissingF* MissingF = nullptr;
// Kept outside the object, because the object is gone once its constructor has thrown.
bool referenceSetBeforeConstruction = false;

TMissingF::TMissingF() : TForm("TMissingF") {
  // Has to come before ReadDescription, which throws here and would leave the flag unset.
  referenceSetBeforeConstruction = MissingF == this;
  ReadDescription(*this, TPublished<TMissingF>());
}

// A window whose create handler fails half-way.
class TFailingCreateF : public TForm {
 public:
  TFailingCreateF();
  void FormCreate(TObject*) {
    // Counted before the throw, so that the test can tell that the handler ran exactly once.
    ++creates_;
    throw EOutOfResources();
  }
  // Null until ReadDescription fills it through the field published under the same name.
  TButton* buOnly = nullptr;
  int creates_ = 0;
};

// The strings "FormCreate" and "buOnly" must match the names the constructor of TFailingCreateF
// publishes; the compiler checks neither.
const TFormDescription FailingCreate{
    .Caption = "Failing create",
    .Left = 10,
    .Top = 10,
    .Width = 200,
    .Height = 100,
    .Font = {.Name = "MS Sans Serif", .Height = -11},
    .OnCreate = "FormCreate",
    .Controls = {{.Name = "buOnly",
                  .Kind = TControlKind::Button,
                  .Left = 8,
                  .Top = 8,
                  .Width = 75,
                  .Height = 25,
                  .Text = "&Only",
                  .TabOrder = 0}},
};

// A description that wires a handler its class does not have.
class TUnknownHandlerF : public TForm {
 public:
  TUnknownHandlerF() : TForm("TUnknownHandlerF") {
    // Nothing is published, so the handler name in the description finds no method.
    ReadDescription(*this, TPublished<TUnknownHandlerF>());
  }
};

const TFormDescription UnknownHandler{
    .Caption = "Unknown handler",
    .Font = {.Name = "MS Sans Serif", .Height = -11},
    .Controls = {{.Name = "buOnly",
                  .Kind = TControlKind::Button,
                  .Width = 75,
                  .Height = 25,
                  .OnClick = "buNowhereClick"}},
};

// A window drawn for a text height that is none.
class TBadTextHeightF : public TForm {
 public:
  // The class name selects the description, so one class serves both the zero and the negative
  // height.
  explicit TBadTextHeightF(std::string_view className) : TForm(className) {
    ReadDescription(*this, TPublished<TBadTextHeightF>());
  }
};

const TFormDescription ZeroTextHeight{
    .Caption = "Zero text height",
    .Font = {.Name = "MS Sans Serif", .Height = -11},
    .TextHeight = 0,
};
const TFormDescription NegativeTextHeight{
    .Caption = "Negative text height",
    .Font = {.Name = "MS Sans Serif", .Height = -11},
    .TextHeight = -13,
};

// The comma operator runs the registrations in order and gives true; the variable exists only so
// that its initialiser runs. It stands below the descriptions because objects in one source file
// are initialised in the order they are defined, so each one is built before it is handed over.
[[maybe_unused]] const bool registered =
    (RegisterFormDescription("TFailingCreateF", FailingCreate),
     RegisterFormDescription("TUnknownHandlerF", UnknownHandler),
     RegisterFormDescription("TZeroTextHeightF", ZeroTextHeight),
     RegisterFormDescription("TNegativeTextHeightF", NegativeTextHeight), true);

// The registry keeps the description's address: a lasting description registers, a temporary
// does not compile.
template <class Description>
concept Registrable = requires(Description&& description) {
  // Only checked for whether it compiles, never run, so no "TAnyF" enters the registry.
  RegisterFormDescription("TAnyF", std::forward<Description>(description));
};
// With a reference type, Description&& collapses to an lvalue reference, as for a named
// description. The plain type in the next check makes it an rvalue reference, as for a temporary.
static_assert(Registrable<const TFormDescription&>);
static_assert(!Registrable<TFormDescription>);

TFailingCreateF::TFailingCreateF() : TForm("TFailingCreateF") {
  // Member pointers are the same for every instance, so the table is built once, on the first
  // construction, and shared after that.
  static const TPublished<TFailingCreateF> published =
      TPublished<TFailingCreateF>()
          .Field("buOnly", &TFailingCreateF::buOnly)
          .Method("FormCreate", &TFailingCreateF::FormCreate);
  ReadDescription(*this, published);
}

struct ControlPlace {
  const char* sentence;
  const char* name;
  TBounds bounds;
};

class AControl : public ::testing::TestWithParam<ControlPlace> {};

TEST_P(AControl, StandsWhereTheDescriptionPutsIt) {
  TSampleF form;
  // Looked up by name rather than through the member, so the row also covers the name the
  // component was given.
  TControl* control = form.FindComponent(GetParam().name);
  ASSERT_TRUE(control);
  EXPECT_EQ(BoundsOf(*control), GetParam().bounds);
}

INSTANTIATE_TEST_SUITE_P(
    Places, AControl,
    ::testing::Values(ControlPlace{"the picture", "Picture", (TBounds{10, 10, 100, 80})},
                      ControlPlace{"the first button", "buFirst", (TBounds{200, 20, 75, 25})},
                      ControlPlace{"the second button of its own size", "buSecond",
                                   (TBounds{200, 60, 76, 21})},
                      ControlPlace{"the wired entry box", "eText", (TBounds{20, 120, 100, 21})},
                      ControlPlace{"the plain entry box", "eOther", (TBounds{20, 150, 100, 21})},
                      ControlPlace{"the memo", "Memo1", (TBounds{150, 120, 200, 60})}),
    RowName<ControlPlace>);

TEST(TheDescription, GivesThePropertiesAndMembers) {
  TSampleF form;
  EXPECT_EQ(form.Caption(), "Sample");
  // The parentheses around TBounds keep the commas in its braces from being taken as separators of
  // the macro's arguments.
  EXPECT_EQ(PlacedClientOf(form), (TBounds{120, 90, 392, 273})) << "the design frame's client area";
  EXPECT_EQ(form.buFirst, form.FindComponent("buFirst"));
  EXPECT_EQ(form.buFirst->Caption(), "&First");
  EXPECT_EQ(form.eText->Text(), "start");
  EXPECT_EQ(form.eOther->Text(), "other");
  // The empty line in the middle must survive as a line of its own.
  EXPECT_EQ(form.Memo1->Lines(), (std::vector<std::string>{"one", "", "three"}));
  EXPECT_FALSE(form.Memo1->Enabled());
  EXPECT_TRUE(form.eOther->Enabled());
  EXPECT_EQ(form.eText->Hint(), "the sample text");
  EXPECT_EQ(form.eText->AccessibleName(), "the sample text");
  EXPECT_EQ(form.eOther->Hint(), "");
  EXPECT_EQ(form.Picture->Bitmap(), nullptr);
}

TEST(TheLabel, SizesItselfToItsCaptionFromItsPlace) {
  TSampleF form;
  const driver::TextExtent note = driver::ExtentOf(*form.laNote, "note");
  EXPECT_EQ(form.laNote->Caption(), "note");
  EXPECT_EQ(form.laNote->Left(), 20);
  EXPECT_EQ(form.laNote->Top(), 180);
  EXPECT_EQ(form.laNote->Height(), note.height);
  // The label may be wider than its text, but by less than one average character: for a text 22
  // wide and an average of 6, widths 22 to 27 pass.
  EXPECT_GE(form.laNote->Width(), note.width);
  EXPECT_LT(form.laNote->Width(), note.width + note.averageCharWidth);
}

TEST(ApplyingTheDescription, RaisesNoEventButOnCreate) {
  TSampleF form;
  EXPECT_EQ(form.creates_, 1);
  // Setting the initial texts, such as "start" in the entry box, must not count as a change made
  // by the user.
  EXPECT_EQ(form.eventsBeforeCreate_, 0);
  EXPECT_EQ(form.Events(), 0);
  EXPECT_FALSE(form.Visible());
}

// The frame is the system's, whatever the client area.
TEST(AnotherTextHeight, ScalesTheControlsAndTheClientAreaInTheSameFrameAtTheSamePlace) {
  // Same class, but the name picks a description that comes out at half size here.
  TSampleF form("TScaledSampleF");
  const TSampleF drawnFor;
  EXPECT_EQ(form.ScaleFactor(), 0.5);
  // Halves round up: 75 becomes 37.5 and then 38, 25 becomes 12.5 and then 13.
  EXPECT_EQ(BoundsOf(*form.buFirst), (TBounds{100, 10, 38, 13}));
  EXPECT_EQ(BoundsOf(*form.Memo1), (TBounds{75, 60, 100, 30}));
  // The place stays at 120,90, as only sizes scale: 392 gives 196, and 273 gives 136.5, rounded to
  // 137.
  EXPECT_EQ(PlacedClientOf(form), (TBounds{120, 90, 196, 137}));
  // Outer size less client size is the frame, which must equal that of the unscaled window.
  EXPECT_EQ(form.Width() - form.ClientWidth(), drawnFor.Width() - drawnFor.ClientWidth());
  EXPECT_EQ(form.Height() - form.ClientHeight(), drawnFor.Height() - drawnFor.ClientHeight());
}

// As when the window moves to a display where its font's text is of another height.
TEST(AnotherTextHeightLater, LaysTheControlsOutAgainButKeepsWhatTheProgramSet) {
  TSampleF form("TScaledSampleF");
  // Set while the layout is at half size, where the picture is 50 wide.
  form.Picture->SetWidth(90);
  const TBounds note = BoundsOf(*form.laNote);
  form.ScaleTo(26);
  EXPECT_EQ(form.ScaleFactor(), 1.0);
  // Worked out from the description and not from the present bounds: doubling the rounded 38 x 13
  // would give 76 x 26.
  EXPECT_EQ(BoundsOf(*form.buFirst), (TBounds{200, 20, 75, 25}));
  EXPECT_EQ(BoundsOf(*form.Memo1), (TBounds{150, 120, 200, 60}));
  // Only the width was set by the program, so the height still follows the layout, from 40 back to
  // 80.
  EXPECT_EQ(BoundsOf(*form.Picture), (TBounds{10, 10, 90, 80})) << "the width the program set";
  EXPECT_EQ(BoundsOf(*form.laNote), (TBounds{20, 180, note.width, note.height}))
      << "the label's size follows its text";
  EXPECT_EQ(PlacedClientOf(form), (TBounds{120, 90, 392, 273}));
}

// As the main window's picture, which FormCreate sets back to its own size: in a layout scaled
// down it would reach past the client area. A label is left out, as its size follows its text.
TEST(AControlTheProgramMadeLargerThanTheLayout, KeepsItsMarginsToTheGrownClientArea) {
  TSampleF form("TScaledSampleF");
  ASSERT_EQ(PlacedClientOf(form), (TBounds{120, 90, 196, 137}));
  ASSERT_EQ(BoundsOf(*form.Picture), (TBounds{5, 5, 50, 40}));
  form.Picture->SetWidth(300);
  form.Picture->SetHeight(200);
  // A very wide label, which would show in the client width below if labels were counted.
  form.laNote->SetCaption(std::string(100, 'W'));
  // The text height is the one already in force, so the factor stays 0.5 and only the layout is
  // worked out again.
  form.ScaleTo(13);
  // The picture stood at 5,5 with 50 x 40, so its right edge was 55 and its bottom edge 45. The
  // margins 141 and 92 are kept: 5 + 300 + 141 = 446 wide and 5 + 200 + 92 = 297 high.
  EXPECT_EQ(PlacedClientOf(form), (TBounds{120, 90, 5 + 300 + 141, 5 + 200 + 92}))
      << "margins of 196 - 55 and 137 - 45";
  form.Picture->SetWidth(40);
  form.ScaleTo(13);
  // The layout's size is the lower limit: 5 + 40 + 141 = 186 would be narrower than 196, so 196
  // holds. The height is still grown, because the picture is still 200 high.
  EXPECT_EQ(PlacedClientOf(form), (TBounds{120, 90, 196, 5 + 200 + 92})) << "back to the layout's";
}

TEST(AMissingDescription, FailsTheCreationAndClearsTheReference) {
  // Both globals are reset, so that a repeated run does not see the values of the one before.
  referenceSetBeforeConstruction = false;
  MissingF = nullptr;
  try {
    Application->CreateForm(MissingF);
    ADD_FAILURE() << "the creation went through";
  } catch (const EResNotFound& e) {
    EXPECT_EQ(e.Message(), "Resource TMissingF not found");
  }
  // CreateForm has to store the address before the constructor body runs, so that code called
  // during construction can already use the global. After the failure it has to take the address
  // back, or the global would point to a destroyed form.
  EXPECT_TRUE(referenceSetBeforeConstruction);
  EXPECT_EQ(MissingF, nullptr);
  // Holds only while no earlier test in the process has made a main window.
  EXPECT_EQ(Application->MainForm(), nullptr);
}

TEST(AFailingCreateHandler, IsReportedAndTheWindowStaysComplete) {
  // Must exist before the form, as the failure is reported during the form's construction.
  driver::ReportWatcher watcher;
  TFailingCreateF form;
  EXPECT_EQ(form.creates_, 1);
  // A page's box shows in the browser's loop.
  driver::ProcessEvents();
  ASSERT_EQ(watcher.Reports().size(), 1u);
  EXPECT_EQ(watcher.Reports()[0].text, "Out of system resources.");
  // The exception did not leave the constructor, and the controls made before the handler ran are
  // still there.
  ASSERT_TRUE(form.buOnly);
  EXPECT_EQ(form.buOnly->Caption(), "&Only");
}

TEST(AHandlerTheClassDoesNotHave, FailsTheConstruction) {
  // Unlike an exception thrown inside the create handler, a name that cannot be matched leaves the
  // constructor.
  EXPECT_THROW(TUnknownHandlerF(), EReadError);
}

struct TextHeight {
  const char* sentence;
  const char* className;
};

class ATextHeightBelowOne : public ::testing::TestWithParam<TextHeight> {};

TEST_P(ATextHeightBelowOne, FailsTheConstruction) {
  EXPECT_THROW(TBadTextHeightF(GetParam().className), EReadError);
}

INSTANTIATE_TEST_SUITE_P(Heights, ATextHeightBelowOne,
                         ::testing::Values(TextHeight{"zero", "TZeroTextHeightF"},
                                           TextHeight{"negative", "TNegativeTextHeightF"}),
                         RowName<TextHeight>);

// The expected pixels are the height without its sign, times the display's resolution, divided by
// the description's, rounded to the nearest whole number with halves going up, and at least 1. For
// -11 at 96 on a display of 144 that is 11 * 144 / 96 = 16.5, so 17; for -1 on a display of 24 it
// is 0.25, which is raised to 1.
struct FontHeight {
  const char* sentence;
  int height;
  int pixelsPerInch;
  int displayPixelsPerInch;
  int pixels;
};

class AFontHeight : public ::testing::TestWithParam<FontHeight> {};

TEST_P(AFontHeight, IsTakenToTheDisplayInWholePixels) {
  EXPECT_EQ(
      FontPixelHeight(GetParam().height, GetParam().pixelsPerInch, GetParam().displayPixelsPerInch),
      GetParam().pixels);
}

INSTANTIATE_TEST_SUITE_P(
    Resolutions, AFontHeight,
    ::testing::Values(
        FontHeight{"at the description's resolution is its own", -11, 96, 96, 11},
        FontHeight{"given positive is the same", 11, 96, 96, 11},
        FontHeight{"at 125 percent rounds 13 and three quarters up", -11, 96, 120, 14},
        FontHeight{"at 150 percent rounds 16 and a half up", -11, 96, 144, 17},
        FontHeight{"at 175 percent rounds 19 and a quarter down", -11, 96, 168, 19},
        FontHeight{"at 200 percent is twice", -11, 96, 192, 22},
        FontHeight{"drawn at 120 pixels per inch shown at 96 rounds 8.8 up", -11, 120, 96, 9},
        FontHeight{"of a quarter pixel on the display is one pixel", -1, 96, 24, 1},
        FontHeight{"of none is one pixel", 0, 96, 96, 1}),
    RowName<FontHeight>);

}  // namespace
}  // namespace qg58::testing
