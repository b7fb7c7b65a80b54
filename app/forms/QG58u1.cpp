/*
 * Builds the main window from a description held as data and lets the plot command work on it. The
 * description is registered under the class name during static initialisation, and the constructor
 * reads it through a table that ties its names to members and handlers. A press of the button runs
 * the plot command, which reads the entry boxes and sets pixels through the overrides below. Those
 * also record what was drawn, from which the picture's accessible description is rebuilt. The
 * error window is reached through its global pointer, so it has to exist before a message is shown
 * or hidden.
 */
#include "app/forms/QG58u1.h"

#include <memory>

#include "app/forms/QG58uErrMsg.h"
#include "platform/forms/Application.h"
#include "platform/forms/Graphics.h"

namespace qg58 {

TQG58f1* QG58f1 = nullptr;

namespace {

// The window description.
const TFormDescription Description{
    .Caption = "QG58f1",
    .Left = 251,
    .Top = 131,
    .Width = 478,
    .Height = 312,
    .Font = {.Name = "MS Sans Serif", .Height = -11},
    .PixelsPerInch = 96,
    .TextHeight = 13,
    .OnCreate = "FormCreate",
    .Controls =
        {
            {.Name = "Image1",
             .Kind = TControlKind::Image,
             .Left = 136,
             .Top = 12,
             .Width = SurfaceWidth,
             .Height = SurfaceHeight},
            {.Name = "buDoIt",
             .Kind = TControlKind::Button,
             .Left = 264,
             .Top = 256,
             .Width = 75,
             .Height = 25,
             .Text = "&Do It",
             .TabOrder = 0,
             .OnClick = "buDoItClick"},
            {.Name = "buQuit",
             .Kind = TControlKind::Button,
             .Left = 368,
             .Top = 256,
             .Width = 77,
             .Height = 21,
             .Text = "&Quit",
             .TabOrder = 1,
             .OnClick = "buQuitClick"},
            {.Name = NameOf(EntryBox::eYHi),
             .Kind = TControlKind::Edit,
             .Left = 32,
             .Top = 16,
             .Width = 65,
             .Height = 21,
             .Text = DefaultText(EntryBox::eYHi),
             .TabOrder = 2,
             .Hint = "high value of the Y axis",
             .OnClick = "buClearMsgClick",
             .OnChange = "buClearMsgClick"},
            {.Name = NameOf(EntryBox::eYLo),
             .Kind = TControlKind::Edit,
             .Left = 32,
             .Top = 180,
             .Width = 65,
             .Height = 21,
             .Text = DefaultText(EntryBox::eYLo),
             .TabOrder = 3,
             .Hint = "low value of the Y axis"},
            {.Name = NameOf(EntryBox::eXlo),
             .Kind = TControlKind::Edit,
             .Left = 148,
             .Top = 216,
             .Width = 65,
             .Height = 21,
             .Text = DefaultText(EntryBox::eXlo),
             .TabOrder = 4,
             .Hint = "low value of the X axis"},
            {.Name = NameOf(EntryBox::eXHi),
             .Kind = TControlKind::Edit,
             .Left = 364,
             .Top = 220,
             .Width = 65,
             .Height = 21,
             .Text = DefaultText(EntryBox::eXHi),
             .TabOrder = 5,
             .Hint = "high value of the X axis"},
            {.Name = NameOf(EntryBox::eA),
             .Kind = TControlKind::Edit,
             .Left = 16,
             .Top = 248,
             .Width = 57,
             .Height = 21,
             .Text = DefaultText(EntryBox::eA),
             .TabOrder = 6,
             .Hint = "A, the height of the bell"},
            {.Name = NameOf(EntryBox::eB),
             .Kind = TControlKind::Edit,
             .Left = 84,
             .Top = 248,
             .Width = 57,
             .Height = 21,
             .Text = DefaultText(EntryBox::eB),
             .TabOrder = 7,
             .Hint = "B, the position of the bell's centre"},
            {.Name = NameOf(EntryBox::eC),
             .Kind = TControlKind::Edit,
             .Left = 152,
             .Top = 248,
             .Width = 57,
             .Height = 21,
             .Text = DefaultText(EntryBox::eC),
             .TabOrder = 8,
             .Hint = "C, the lift of the bell"},
        },
};

// The comma expression runs the registration for its effect during static initialisation, before
// main creates the form. Description stands above it in the same file and is therefore initialised
// first. The key is the same text the constructor hands to TForm.
const bool registered = (RegisterFormDescription("TQG58f1", Description), true);

// Each string here has a counterpart in the description, as a control's name or a handler's, so a
// rename has to be made in both places.
const TPublished<TQG58f1>& Published() {
  static const TPublished<TQG58f1> published =
      TPublished<TQG58f1>()
          .Field("Image1", &TQG58f1::Image1)
          .Field("buDoIt", &TQG58f1::buDoIt)
          .Field("buQuit", &TQG58f1::buQuit)
          .Field("eYHi", &TQG58f1::eYHi)
          .Field("eYLo", &TQG58f1::eYLo)
          .Field("eXlo", &TQG58f1::eXlo)
          .Field("eXHi", &TQG58f1::eXHi)
          .Field("eA", &TQG58f1::eA)
          .Field("eB", &TQG58f1::eB)
          .Field("eC", &TQG58f1::eC)
          .Method("FormCreate", &TQG58f1::FormCreate)
          .Method("buDoItClick", &TQG58f1::buDoItClick)
          .Method("buQuitClick", &TQG58f1::buQuitClick)
          .Method("buClearMsgClick", &TQG58f1::buClearMsgClick);
  return published;
}

}  // namespace

TQG58f1::TQG58f1() : TForm("TQG58f1"), plot_(*this) {
  // The control pointers are null until this call has filled them, so it comes before the first
  // use of Image1.
  ReadDescription(*this, Published());
  Image1->SetAccessibleName("Curve picture");
  DescribePicture();
}

void TQG58f1::FormCreate(TObject*) {
  // SetPixel draws nothing until this bitmap is in place.
  Image1->SetBitmap(std::make_unique<TBitmap>(SurfaceWidth, SurfaceHeight));
  Image1->SetWidth(SurfaceWidth);
  Image1->SetHeight(SurfaceHeight);
  plot_.SetUpRanges();
}

void TQG58f1::buDoItClick(TObject*) {
  // Starts each press afresh, so that one press adds at most one curve however many pixels it
  // sets.
  commandDrew_ = false;
  try {
    plot_.DoIt();
  } catch (...) {
    // The points set before the failure stay in the picture.
    DescribePicture();
    // Passes the same exception on, once the description matches what was drawn.
    throw;
  }
  DescribePicture();
}

void TQG58f1::buQuitClick(TObject*) {
  Close();
}

// The description ties this to both the click and the change event of eYHi.
void TQG58f1::buClearMsgClick(TObject*) {
  plot_.ClearMsg();
}

TEdit& TQG58f1::Entry(EntryBox box) const {
  switch (box) {
    case EntryBox::eYHi:
      return *eYHi;
    case EntryBox::eYLo:
      return *eYLo;
    case EntryBox::eXlo:
      return *eXlo;
    case EntryBox::eXHi:
      return *eXHi;
    case EntryBox::eA:
      return *eA;
    case EntryBox::eB:
      return *eB;
    case EntryBox::eC:
      return *eC;
  }
  // Reached only by a value outside the seven enumerators, such as one cast from an integer.
  throw EReadError("No entry box " + std::to_string(IndexOf(box)));
}

std::string TQG58f1::EntryText(EntryBox box) const {
  return Entry(box).Text();
}

// A changed count tells the plot command to convert the text again, so an unchanged text costs no
// new conversion.
std::uint64_t TQG58f1::EntryChangeCount(EntryBox box) const {
  return Entry(box).ChangeCount();
}

void TQG58f1::SetPixel(std::int32_t col, std::int32_t row, std::uint32_t colour) {
  // Without a surface (FormCreate failed to make it) there is nothing to draw on.
  TBitmap* surface = Image1->Bitmap();
  if (!surface) return;
  surface->Canvas().SetPixel(col, row, colour);
  // Set even for a point outside the picture, so a curve that lies wholly outside still counts as
  // a curve while adding no points.
  commandDrew_ = true;
  // The bits run row by row: at a width of 300, column 5 of row 2 is bit 605. Without the column
  // check, column 300 of row 2 would mark bit 900, which is column 0 of row 3.
  if (col >= 0 && col < SurfaceWidth && row >= 0 && row < SurfaceHeight)
    drawn_.set(static_cast<std::size_t>(row) * SurfaceWidth + static_cast<std::size_t>(col));
}

// Takes the flag and clears it, so a second call without new drawing leaves the curve count alone.
// If a first press sets 80 different pixels, the text says 1 curve with 80 points; the same press
// again gives 2 curves, still with 80 points.
void TQG58f1::DescribePicture() {
  if (commandDrew_) ++curves_;
  commandDrew_ = false;
  const std::string curves = std::to_string(curves_) + (curves_ == 1 ? " curve" : " curves");
  const std::size_t drawn = drawn_.count();
  const std::string points = std::to_string(drawn) + (drawn == 1 ? " point" : " points");
  Image1->SetAccessibleDescription("The curves drawn so far: " + curves + " with " + points +
                                   " inside the picture");
}

// The form is reused: each message replaces the label's previous caption.
void TQG58f1::ShowErrMsg(const std::string& message) {
  QG58ErrMsgF->SetVisible(true);
  QG58ErrMsgF->laErr->SetCaption(message);
}

void TQG58f1::HideErrMsg() {
  QG58ErrMsgF->SetVisible(false);
}

}  // namespace qg58
