/*
 * Builds the small error window from a description registered during static initialisation, which
 * the constructor reads through a table of published names. No event handlers are tied here: the
 * main window shows and hides the form and writes the label's text.
 */
#include "app/forms/QG58uErrMsg.h"

namespace qg58 {

TQG58ErrMsgF* QG58ErrMsgF = nullptr;

namespace {

// The window description.
const TFormDescription Description{
    .Caption = "QG58ErrMsgF",
    .Left = 405,
    .Top = 165,
    .Width = 355,
    .Height = 195,
    .Font = {.Name = "MS Sans Serif", .Height = -11},
    .PixelsPerInch = 96,
    .TextHeight = 13,
    .Controls =
        {
            {.Name = "laErr",
             .Kind = TControlKind::Label,
             .Left = 40,
             .Top = 112,
             .Width = 21,
             .Height = 13,
             .Text = "laErr"},
            {.Name = "Memo1",
             .Kind = TControlKind::Memo,
             .Left = 52,
             .Top = 16,
             .Width = 245,
             .Height = 73,
             .Lines = {"There's a non- number in one of the edit boxes.", "",
                       "This message will go away as soon as you",
                       "change the contents of an edit box."},
             .Enabled = false,
             .TabOrder = 0},
        },
};

const bool registered = (RegisterFormDescription("TQG58ErrMsgF", Description), true);

// Built on the first call and kept for later ones; both names have to match the control names in
// the description.
const TPublished<TQG58ErrMsgF>& Published() {
  static const TPublished<TQG58ErrMsgF> published = TPublished<TQG58ErrMsgF>()
                                                        .Field("Memo1", &TQG58ErrMsgF::Memo1)
                                                        .Field("laErr", &TQG58ErrMsgF::laErr);
  return published;
}

}  // namespace

TQG58ErrMsgF::TQG58ErrMsgF() : TForm("TQG58ErrMsgF") {
  // Fills Memo1 and laErr, which are null before it; the main window later writes to laErr without
  // a check.
  ReadDescription(*this, Published());
  AnnounceAsAlert();
}

}  // namespace qg58
