// The controls as the system's own Win32 controls.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>
#include <oleacc.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/forms/Graphics.h"
#include "tests/driver/Driver.h"
#include "tests/forms/SampleForm.h"
#include "tests/forms/ShownSample.h"
#include "tests/forms/win32/Win32Helpers.h"

namespace qg58::testing {
namespace {

TEST(TheDescription, GivesTheWindowsTheirCaptionParentAndTooltip) {
  TSampleF form;
  HWND window = win32::WindowOf(form);
  EXPECT_EQ(WindowText(window), "Sample");
  for (const auto& control : form.Controls())
    EXPECT_EQ(GetParent(win32::WindowOf(*control)), window) << control->Name();

  // Zeroed first, so a tooltip that knows no such tool leaves an empty text and the comparison
  // below fails.
  wchar_t text[80] = {};
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = window;
  // A tool is found by its owner window and its id together. The id here is the entry box's window
  // handle, so both must match what the form registered.
  tool.uId = reinterpret_cast<UINT_PTR>(win32::WindowOf(*form.eText));
  tool.lpszText = text;
  // The 80 counts characters and must not exceed the length of the array, or the tooltip could
  // write past its end.
  SendMessageW(form.Peer().Tooltip(), TTM_GETTEXTW, 80, reinterpret_cast<LPARAM>(&tool));
  EXPECT_EQ(win32::Utf8(text), "the sample text");
}

// What a screen reader asks of the control's accessible object: its name and its description.
std::pair<std::string, std::string> AccessibleTexts(const TControl& control) {
  IAccessible* accessible = nullptr;
  if (FAILED(AccessibleObjectFromWindow(win32::WindowOf(control), static_cast<DWORD>(OBJID_CLIENT),
                                        __uuidof(IAccessible),
                                        reinterpret_cast<void**>(&accessible)))) {
    // A marker instead of an empty name, so that a failed call can be told from a control without
    // a name.
    return {"(no accessible object)", ""};
  }
  // CHILDID_SELF asks about the object itself; other numbers stand for its child elements.
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  const auto text = [&](HRESULT (STDMETHODCALLTYPE IAccessible::*question)(VARIANT, BSTR*)) {
    BSTR answer = nullptr;
    // A call may succeed and still give a null string where there is no such text, so the status
    // and the pointer are both checked.
    std::string result = SUCCEEDED((accessible->*question)(self, &answer)) && answer
                             ? win32::Utf8(std::wstring_view(answer, SysStringLen(answer)))
                             : std::string();
    // The caller owns the BSTR. Freeing null does nothing, so a failed answer needs no branch of
    // its own.
    SysFreeString(answer);
    return result;
  };
  std::pair<std::string, std::string> texts{text(&IAccessible::get_accName),
                                            text(&IAccessible::get_accDescription)};
  // The reference is given back only after both questions, which still call through it.
  accessible->Release();
  return texts;
}

TEST(TheAccessibleObjects, GiveTheControlsTheirNamesAndDescriptions) {
  TSampleF form;
  form.Picture->SetAccessibleName("the sample picture");
  form.Picture->SetAccessibleDescription("what the sample draws");
  using Texts = std::pair<std::string, std::string>;
  EXPECT_EQ(AccessibleTexts(*form.Picture), Texts("the sample picture", "what the sample draws"));
  // The hint names the entry box.
  EXPECT_EQ(AccessibleTexts(*form.eText).first, "the sample text");
  // A name set outright takes precedence over the hint.
  form.eText->SetAccessibleName("another name");
  EXPECT_EQ(AccessibleTexts(*form.eText).first, "another name");
  // A button given no name keeps the one the system gives it, from its caption.
  EXPECT_NE(AccessibleTexts(*form.buFirst).first, "(no accessible object)");
  // Both checks are needed: the marker for a missing object is not empty, so this one alone would
  // accept it.
  EXPECT_NE(AccessibleTexts(*form.buFirst).first, "");
}

TEST(TheFont, IsTheDescriptionsFaceAtItsHeightInEveryControl) {
  TSampleF form;
  const LOGFONTW font = Described(form.Peer().Font());
  EXPECT_EQ(std::wstring(font.lfFaceName), L"MS Sans Serif");
  // A negative height measures the characters without their internal leading; a positive one would
  // measure the whole cell and give smaller letters.
  EXPECT_EQ(font.lfHeight, -11);
  EXPECT_EQ(font.lfWeight, FW_NORMAL);
  EXPECT_FALSE(font.lfItalic || font.lfUnderline || font.lfStrikeOut);
  EXPECT_EQ(FaceOf(form.Peer().Font()), L"MS Sans Serif");
  EXPECT_EQ(form.ScaleFactor(), 1.0);
  // The picture draws no text.
  for (const auto& control : form.Controls()) {
    if (control.get() != form.Picture) {
      EXPECT_EQ(FontOf(win32::WindowOf(*control)), form.Peer().Font()) << control->Name();
    }
  }
}

TEST(TheButtons, ArePushButtonsWithTheirCaptions) {
  TSampleF form;
  for (TButton* button : {form.buFirst, form.buSecond}) {
    HWND window = win32::WindowOf(*button);
    EXPECT_EQ(WindowClass(window), L"Button");
    // The button type is a number in the low bits, not a set of flags, and BS_PUSHBUTTON is 0, so
    // the masked value is compared as a whole. The default button is a push button too.
    const LONG_PTR type = Style(window) & BS_TYPEMASK;
    EXPECT_TRUE(type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) << button->Name();
    EXPECT_EQ(WindowText(window), button->Caption());
  }
}

TEST(TheEntryBox, IsASingleLineEditWithABorderAndNoLengthLimit) {
  TSampleF form;
  HWND edit = win32::WindowOf(*form.eOther);
  EXPECT_EQ(WindowClass(edit), L"Edit");
  EXPECT_FALSE(Style(edit) & ES_MULTILINE);
  EXPECT_TRUE(Style(edit) & ES_AUTOHSCROLL);
  // Either style draws an edge: the first a thin line, the second a sunken frame.
  EXPECT_TRUE((Style(edit) & WS_BORDER) || (ExtendedStyle(edit) & WS_EX_CLIENTEDGE));
  // Read as unsigned, because a limit with the top bit set would otherwise compare as negative.
  EXPECT_GE(static_cast<unsigned long>(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0)), 0x7FFFFFFEul);
}

TEST(TheDisabledMemo, IsAMultiLineEditWrappingAtItsWidthWithoutScrollBars) {
  TSampleF form;
  HWND memo = win32::WindowOf(*form.Memo1);
  EXPECT_EQ(WindowClass(memo), L"Edit");
  EXPECT_TRUE(Style(memo) & ES_MULTILINE);
  // A multi-line edit wraps only while it has neither horizontal scrolling style, so their absence
  // is what proves the wrapping.
  EXPECT_FALSE(Style(memo) & (WS_HSCROLL | WS_VSCROLL | ES_AUTOHSCROLL));
  EXPECT_FALSE(IsWindowEnabled(memo));
}

TEST_F(ShownSample, ThePicturePaintsRedFromTheLowByteAndBlueFromTheThird) {
  form_.Picture->SetBitmap(std::make_unique<TBitmap>(4, 3));
  form_.Picture->Bitmap()->Canvas().SetPixel(1, 2, clBlue);
  form_.Picture->Bitmap()->Canvas().SetPixel(3, 0, 0x00336699);
  driver::ProcessEvents();
  HWND picture = win32::WindowOf(*form_.Picture);
  // Paints at once whatever is still due, so that the pixels read below are the new bitmap's.
  UpdateWindow(picture);
  HDC dc = GetDC(picture);
  // A COLORREF holds red in the low byte, as a TColor does.
  EXPECT_EQ(GetPixel(dc, 1, 2), RGB(0, 0, 255));
  // 0x00336699 has 0x99 in the low byte, 0x66 in the second and 0x33 in the third: red, green and
  // blue in that order.
  EXPECT_EQ(GetPixel(dc, 3, 0), RGB(0x99, 0x66, 0x33));
  // A pixel nobody set shows that a new bitmap starts out white.
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 255, 255));
  ReleaseDC(picture, dc);
}

}  // namespace
}  // namespace qg58::testing
