/*
 * Describes one window of seven controls at two text heights, registers both descriptions and
 * builds the form from the one whose name it is given. Registration runs while static objects are
 * initialised, so the descriptions are in place before a test makes a form. The constructor then
 * reads the description, using the published table to get from names to members and handlers. A
 * name in a description therefore has to be spelt as it is in the table.
 */
#include "tests/forms/SampleForm.h"

namespace qg58::testing {

namespace {

// buFirst comes before buSecond in the list but after it in tab order (1 against 0), so code that
// mixes up the two orders shows. Designated initialisers must keep the order in which the struct
// declares its members.
std::vector<TControlDescription> SampleControls() {
  return {
      {.Name = "Picture",
       .Kind = TControlKind::Image,
       .Left = 10,
       .Top = 10,
       .Width = 100,
       .Height = 80},
      {.Name = "buFirst",
       .Kind = TControlKind::Button,
       .Left = 200,
       .Top = 20,
       .Width = 75,
       .Height = 25,
       .Text = "&First",
       .TabOrder = 1,
       .OnClick = "buFirstClick"},
      {.Name = "buSecond",
       .Kind = TControlKind::Button,
       .Left = 200,
       .Top = 60,
       .Width = 76,
       .Height = 21,
       .Text = "Se&cond",
       .TabOrder = 0,
       .OnClick = "buSecondClick"},
      {.Name = "eText",
       .Kind = TControlKind::Edit,
       .Left = 20,
       .Top = 120,
       .Width = 100,
       .Height = 21,
       .Text = "start",
       .TabOrder = 2,
       .Hint = "the sample text",
       .OnClick = "eTextClick",
       .OnChange = "eTextChange"},
      {.Name = "eOther",
       .Kind = TControlKind::Edit,
       .Left = 20,
       .Top = 150,
       .Width = 100,
       .Height = 21,
       .Text = "other",
       .TabOrder = 3},
      {.Name = "laNote",
       .Kind = TControlKind::Label,
       .Left = 20,
       .Top = 180,
       .Width = 21,
       .Height = 13,
       .Text = "note"},
      {.Name = "Memo1",
       .Kind = TControlKind::Memo,
       .Left = 150,
       .Top = 120,
       .Width = 200,
       .Height = 60,
       .Lines = {"one", "", "three"},
       .Enabled = false,
       .TabOrder = 4},
  };
}

// Has to stand above `registered`, which uses it: objects in one file are initialised from top to
// bottom.
const TFormDescription Sample{
    .Caption = "Sample",
    .Left = 120,
    .Top = 90,
    .Width = 400,
    .Height = 300,
    .Font = {.Name = "MS Sans Serif", .Height = -11},
    .OnCreate = "FormCreate",
    .Controls = SampleControls(),
};

// The same layout, drawn where the text was 26 pixels high.
const TFormDescription ScaledSample{
    .Caption = "Scaled sample",
    .Left = 120,
    .Top = 90,
    .Width = 400,
    .Height = 300,
    .Font = {.Name = "MS Sans Serif", .Height = -11},
    .TextHeight = 26,
    .OnCreate = "FormCreate",
    .Controls = SampleControls(),
};

// The comma expression makes both calls and then yields true; the variable exists just to have
// them run at start-up.
[[maybe_unused]] const bool registered =
    (RegisterFormDescription("TSampleF", Sample),
     RegisterFormDescription("TScaledSampleF", ScaledSample), true);

// Built on the first call and shared by later forms. An OnClick of "buFirstClick", for example,
// leads through this table to the member function of that name.
const TPublished<TSampleF>& Published() {
  static const TPublished<TSampleF> published =
      TPublished<TSampleF>()
          .Field("Picture", &TSampleF::Picture)
          .Field("buFirst", &TSampleF::buFirst)
          .Field("buSecond", &TSampleF::buSecond)
          .Field("eText", &TSampleF::eText)
          .Field("eOther", &TSampleF::eOther)
          .Field("laNote", &TSampleF::laNote)
          .Field("Memo1", &TSampleF::Memo1)
          .Method("FormCreate", &TSampleF::FormCreate)
          .Method("buFirstClick", &TSampleF::buFirstClick)
          .Method("buSecondClick", &TSampleF::buSecondClick)
          .Method("eTextChange", &TSampleF::eTextChange)
          .Method("eTextClick", &TSampleF::eTextClick);
  return published;
}

}  // namespace

// Both class names share one table, as their controls and handlers are the same. The members'
// initial values are set before this body runs, so they cannot overwrite what the call fills in.
TSampleF::TSampleF(std::string_view className) : TForm(className) {
  ReadDescription(*this, Published());
}

// The field starts at -1, so 0 means that creation came before the other events, and -1 that this
// handler has not run.
void TSampleF::FormCreate(TObject*) {
  ++creates_;
  eventsBeforeCreate_ = Events();
}

// Counts first, so that a click is counted even when the function throws. The test for an unset
// function matters, as calling an empty std::function throws.
void TSampleF::buFirstClick(TObject*) {
  ++firstClicks_;
  if (whenFirstClicked_) whenFirstClicked_();
}

void TSampleF::buSecondClick(TObject*) {
  ++secondClicks_;
}
void TSampleF::eTextChange(TObject*) {
  ++changes_;
  if (whenTextChanged_) whenTextChanged_();
}
void TSampleF::eTextClick(TObject*) {
  ++textClicks_;
}

}  // namespace qg58::testing
