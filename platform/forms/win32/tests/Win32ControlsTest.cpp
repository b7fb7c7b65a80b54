// The controls as the system's own Win32 controls.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>
#include <oleacc.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "platform/forms/Graphics.h"
#include "platform/forms/win32/tests/Win32Helpers.h"
#include "tests/RowName.h"
#include "tests/driver/Driver.h"
#include "tests/forms/SampleForm.h"
#include "tests/forms/ShownSample.h"

namespace qg58::testing {
namespace {

// Each control must be a direct child of the form's window, and the hint must have reached the
// form's tooltip window.
TEST(TheDescription, GivesTheWindowsTheirCaptionParentAndTooltip) {
  TSampleF form;
  HWND window = win32::WindowOf(form);
  EXPECT_EQ(driver::TextOf(window), "Sample");
  for (const auto& control : form.Controls())
    EXPECT_EQ(GetParent(win32::WindowOf(*control)), window) << control->Name();

  wchar_t text[80] = {};
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = window;
  // A tooltip window finds a tool by hwnd and uId together; here uId is the control's own window
  // handle, so both must match what the tool was registered with.
  tool.uId = reinterpret_cast<UINT_PTR>(win32::WindowOf(*form.eText));
  tool.lpszText = text;
  // The 80 is the buffer's size in characters, which bounds what the tooltip writes into text.
  SendMessageW(form.Peer().Tooltip(), TTM_GETTEXTW, 80, reinterpret_cast<LPARAM>(&tool));
  EXPECT_EQ(win32::Utf8(text), "the sample text");
}

// What a screen reader asks of the control's accessible object: its name and its description.
std::pair<std::string, std::string> AccessibleTexts(const TControl& control) {
  IAccessible* accessible = nullptr;
  // This asks the window itself through WM_GETOBJECT, so the answer comes from the control's own
  // object if it supplies one and from the system's standard object otherwise.
  if (FAILED(AccessibleObjectFromWindow(win32::WindowOf(control), static_cast<DWORD>(OBJID_CLIENT),
                                        __uuidof(IAccessible),
                                        reinterpret_cast<void**>(&accessible)))) {
    // A text of its own for the failure keeps it apart from an object that answers with an empty
    // name.
    return {"(no accessible object)", ""};
  }
  VARIANT self{};
  // The questions take a child id in a VARIANT; CHILDID_SELF asks about the object itself and not
  // one of its parts.
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  // Takes the getter as a member pointer, so name and description go through the same handling. A
  // getter may succeed and still leave the answer null, as with S_FALSE; that and a failure both
  // become an empty string.
  const auto text = [&](HRESULT (STDMETHODCALLTYPE IAccessible::*question)(VARIANT, BSTR*)) {
    BSTR answer = nullptr;
    std::string result = SUCCEEDED((accessible->*question)(self, &answer)) && answer
                             ? win32::Utf8(std::wstring_view(answer, SysStringLen(answer)))
                             : std::string();
    // The caller owns the returned BSTR; freeing a null one does nothing.
    SysFreeString(answer);
    return result;
  };
  std::pair<std::string, std::string> texts{text(&IAccessible::get_accName),
                                            text(&IAccessible::get_accDescription)};
  accessible->Release();
  return texts;
}

// Covers the three sources of a name: one set explicitly, the control's hint, and the system's own
// for a button.
TEST(TheAccessibleObjects, GiveTheControlsTheirNamesAndDescriptions) {
  TSampleF form;
  form.Picture->SetAccessibleName("the sample picture");
  form.Picture->SetAccessibleDescription("what the sample draws");
  using Texts = std::pair<std::string, std::string>;
  EXPECT_EQ(AccessibleTexts(*form.Picture), Texts("the sample picture", "what the sample draws"));
  // The hint names the entry box.
  EXPECT_EQ(AccessibleTexts(*form.eText).first, "the sample text");
  // A name set explicitly takes precedence over the one from the hint.
  form.eText->SetAccessibleName("another name");
  EXPECT_EQ(AccessibleTexts(*form.eText).first, "another name");
  // A button given no name keeps the one the system gives it, from its caption.
  EXPECT_NE(AccessibleTexts(*form.buFirst).first, "(no accessible object)");
  EXPECT_NE(AccessibleTexts(*form.buFirst).first, "");
}

// Whether the control's window answers with the system's own accessible object, which also names
// its window through IOleWindow, or with ours, which offers IAccessible alone.
bool AnswersWithTheSystemsObject(const TControl& control) {
  HWND window = win32::WindowOf(control);
  IOleWindow* own = nullptr;
  // Asking for IOleWindow directly makes the request fail on an object that offers IAccessible
  // alone, which tells the two kinds apart.
  if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IOleWindow,
                                        reinterpret_cast<void**>(&own)))) {
    return false;
  }
  HWND named = nullptr;
  // The object must also name this very window, so one that belongs to another window does not
  // count.
  const bool names = SUCCEEDED(own->GetWindow(&named)) && named == window;
  own->Release();
  return names;
}

// An annotation service that keeps the texts it takes, each under the window, object, child and
// property it was given for, as the system's does; or refuses them with the answers it is made
// with.
class FakeAnnotations final : public IAccPropServices {
 public:
  using Target = std::tuple<HWND, DWORD, DWORD, std::string>;
  using Held = std::map<Target, std::string>;

  // With no arguments the service accepts everything. A refusal is an HRESULT that is returned as
  // it stands, so a test can refuse names, descriptions and clearing independently.
  explicit FakeAnnotations(HRESULT nameAnswer = S_OK, HRESULT descriptionAnswer = S_OK,
                           HRESULT clearAnswer = S_OK)
      : nameAnswer_(nameAnswer), descriptionAnswer_(descriptionAnswer), clearAnswer_(clearAnswer) {}

  const Held& held() const { return held_; }
  // The test's own reference and those the controls still hold.
  LONG references() const { return references_; }

  // A successful query adds a reference that the caller must release; a failed one nulls the
  // pointer, as COM requires.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IAccPropServices)) {
      *object = this;
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references_); }
  // Reaching zero deletes nothing, because the tests keep this object on the stack. The count can
  // therefore still be read after the controls have released theirs.
  ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--references_); }

  HRESULT STDMETHODCALLTYPE SetHwndPropStr(HWND window, DWORD object, DWORD child,
                                           MSAAPROPID property, LPCWSTR text) override {
    // Any property other than the description gets the name's answer.
    const HRESULT answer =
        IsEqualGUID(property, PROPID_ACC_DESCRIPTION) ? descriptionAnswer_ : nameAnswer_;
    // A repeated call for the same target overwrites its text, and a refused one leaves the map as
    // it was.
    if (SUCCEEDED(answer)) held_[{window, object, child, Named(property)}] = win32::Utf8(text);
    return answer;
  }
  HRESULT STDMETHODCALLTYPE ClearHwndProps(HWND window, DWORD object, DWORD child,
                                           const MSAAPROPID* properties, int count) override {
    // A refused clearing keeps all the texts. Otherwise, clearing a property that was never set
    // still succeeds.
    if (FAILED(clearAnswer_)) return clearAnswer_;
    for (int i = 0; i < count; ++i) held_.erase({window, object, child, Named(properties[i])});
    return S_OK;
  }

  // The rest annotates objects the controls do not use.
  HRESULT STDMETHODCALLTYPE SetPropValue(const BYTE*, DWORD, MSAAPROPID, VARIANT) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SetPropServer(const BYTE*, DWORD, const MSAAPROPID*, int,
                                          IAccPropServer*, AnnoScope) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE ClearProps(const BYTE*, DWORD, const MSAAPROPID*, int) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SetHwndProp(HWND, DWORD, DWORD, MSAAPROPID, VARIANT) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SetHwndPropServer(HWND, DWORD, DWORD, const MSAAPROPID*, int,
                                              IAccPropServer*, AnnoScope) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE ComposeHwndIdentityString(HWND, DWORD, DWORD, BYTE**, DWORD*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE DecomposeHwndIdentityString(const BYTE*, DWORD, HWND*, DWORD*,
                                                        DWORD*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SetHmenuProp(HMENU, DWORD, MSAAPROPID, VARIANT) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SetHmenuPropStr(HMENU, DWORD, MSAAPROPID, LPCWSTR) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SetHmenuPropServer(HMENU, DWORD, const MSAAPROPID*, int,
                                               IAccPropServer*, AnnoScope) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE ClearHmenuProps(HMENU, DWORD, const MSAAPROPID*, int) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE ComposeHmenuIdentityString(HMENU, DWORD, BYTE**, DWORD*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE DecomposeHmenuIdentityString(const BYTE*, DWORD, HMENU*,
                                                         DWORD*) override {
    return E_NOTIMPL;
  }

 private:
  // Turns the property's GUID into a word, since a GUID has no ordering for the map's key and a
  // word reads better in a failed comparison. Properties other than these two share one key part.
  static std::string Named(const MSAAPROPID& property) {
    if (IsEqualGUID(property, PROPID_ACC_NAME)) return "name";
    if (IsEqualGUID(property, PROPID_ACC_DESCRIPTION)) return "description";
    return "another property";
  }

  HRESULT nameAnswer_;
  HRESULT descriptionAnswer_;
  HRESULT clearAnswer_;
  Held held_;
  // Starts at one for the test itself, so a count of 1 means that no control holds the service any
  // longer.
  LONG references_ = 1;
};

// Builds the key under which a control's text is expected. SetHwndPropStr stores under the same
// four parts, so a control that annotated another object or child would fail the comparison.
FakeAnnotations::Target OfTheWindow(const TControl& control, const char* property) {
  return {win32::WindowOf(control), static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, property};
}

// Follows the texts through setting, replacing, clearing and the form's end, comparing the whole
// map each time so that a stray entry fails as well.
TEST(TheAnnotationService, HoldsTheControlsTextsWhileTheSystemsOwnObjectAnswers) {
  // Declared outside the inner scope so that it outlives the form, whose controls call it while
  // they are destroyed.
  FakeAnnotations annotations;
  {
    TSampleF form;
    form.Picture->Peer().AnnotateThrough(&annotations);
    form.eText->Peer().AnnotateThrough(&annotations);
    form.Picture->SetAccessibleName("the sample picture");
    form.Picture->SetAccessibleDescription("what the sample draws");
    // The entry box's name, from its hint, went to the service as it was handed over.
    EXPECT_EQ(
        annotations.held(),
        (FakeAnnotations::Held{{OfTheWindow(*form.Picture, "name"), "the sample picture"},
                               {OfTheWindow(*form.Picture, "description"), "what the sample draws"},
                               {OfTheWindow(*form.eText, "name"), "the sample text"}}));
    // The texts are annotations laid over the system's object, so the controls need not answer
    // with one of their own.
    EXPECT_TRUE(AnswersWithTheSystemsObject(*form.Picture));
    EXPECT_TRUE(AnswersWithTheSystemsObject(*form.eText));

    // A new text replaces the one held; an empty one leaves the system's own.
    form.Picture->SetAccessibleName("another name");
    // The empty description must remove its entry rather than store an empty text: the map goes
    // from three entries to two.
    form.Picture->SetAccessibleDescription("");
    EXPECT_EQ(annotations.held(),
              (FakeAnnotations::Held{{OfTheWindow(*form.Picture, "name"), "another name"},
                                     {OfTheWindow(*form.eText, "name"), "the sample text"}}));
    EXPECT_TRUE(AnswersWithTheSystemsObject(*form.Picture));
  }
  // The controls took their texts back as they went, and let the service go.
  EXPECT_TRUE(annotations.held().empty());
  EXPECT_EQ(annotations.references(), 1);
}

// Here the window is destroyed while the form object lives on, so the cleaning up must hang on the
// window's end and not on the control's destructor.
TEST(TheAnnotationService, LosesTheTextsOfAControlWhoseWindowGoesWithItsForm) {
  FakeAnnotations annotations;
  // Declared after the service, so the form is destroyed first and its controls never hold a dead
  // pointer.
  TSampleF form;
  form.Picture->Peer().AnnotateThrough(&annotations);
  form.Picture->SetAccessibleName("the sample picture");
  ASSERT_EQ(annotations.held().size(), 1u);
  // Destroying the form's window destroys its child windows too, the picture's among them, before
  // the call returns.
  DestroyWindow(win32::WindowOf(form));
  EXPECT_TRUE(annotations.held().empty());
  EXPECT_EQ(annotations.references(), 1);
}

// One way the service can fail: service tells whether there is one at all, and the three answers
// are what it gives if so. With service false the answers play no part.
struct Refusal {
  const char* sentence;
  bool service;
  HRESULT nameAnswer;
  HRESULT descriptionAnswer;
  HRESULT clearAnswer;
};

class AControlWhoseTextsTheSystemCannotTake : public ::testing::TestWithParam<Refusal> {};

// Whatever the refusal, the texts must still be readable, now through the control's own accessible
// object.
TEST_P(AControlWhoseTextsTheSystemCannotTake, IsReadThroughOurOwnObject) {
  const Refusal& refusal = GetParam();
  FakeAnnotations annotations(refusal.nameAnswer, refusal.descriptionAnswer, refusal.clearAnswer);
  {
    TSampleF form;
    // A null pointer stands for the lack of a service.
    form.Picture->Peer().AnnotateThrough(refusal.service ? &annotations : nullptr);
    form.Picture->SetAccessibleName("the sample picture");
    form.Picture->SetAccessibleDescription("what the sample draws");
    using Texts = std::pair<std::string, std::string>;
    EXPECT_EQ(AccessibleTexts(*form.Picture), Texts("the sample picture", "what the sample draws"));
    // In the row that takes the name and refuses the description, the name is held after the first
    // call. The refused second call must then take it back, leaving the map empty, and move both
    // texts to the control's own object.
    EXPECT_FALSE(AnswersWithTheSystemsObject(*form.Picture));
    // Nothing is left with a service that refused a part, and the control has let it go.
    EXPECT_TRUE(annotations.held().empty());
    EXPECT_EQ(annotations.references(), 1);

    // The change to the own object lasts: a later name is not offered to the service again, even
    // where that service would accept names.
    form.Picture->SetAccessibleName("another name");
    EXPECT_EQ(AccessibleTexts(*form.Picture).first, "another name");
    EXPECT_TRUE(annotations.held().empty());
  }
}

// The rows differ in how far annotating gets: refused at the first text, refused at the second
// with the first already held, and never begun.
INSTANTIATE_TEST_SUITE_P(
    Refusals, AControlWhoseTextsTheSystemCannotTake,
    ::testing::Values(Refusal{"a service that refuses every text as Wine 8's does", true, E_NOTIMPL,
                              E_NOTIMPL, E_NOTIMPL},
                      Refusal{"a service that takes the name and refuses the description", true,
                              S_OK, E_NOTIMPL, S_OK},
                      Refusal{"no service as where COM cannot make one", false, S_OK, S_OK, S_OK}),
    RowName<Refusal>);

// Checks both the font's description and the windows' use of it.
TEST(TheFont, IsTheDescriptionsFaceAtItsHeightInEveryControl) {
  TSampleF form;
  const LOGFONTW font = Described(form.Peer().Font());
  EXPECT_EQ(std::wstring(font.lfFaceName), L"MS Sans Serif");
  // A negative lfHeight asks for the height of the characters without internal leading: 11 pixels
  // here, at a scale factor of 1.0.
  EXPECT_EQ(font.lfHeight, -11);
  EXPECT_EQ(font.lfWeight, FW_NORMAL);
  EXPECT_FALSE(font.lfItalic || font.lfUnderline || font.lfStrikeOut);
  EXPECT_EQ(FaceOf(form.Peer().Font()), L"MS Sans Serif");
  EXPECT_EQ(form.ScaleFactor(), 1.0);
  // The picture draws no text.
  for (const auto& control : form.Controls()) {
    if (control.get() != form.Picture) {
      // Compares font handles, so the controls must share the form's one font object; an
      // equal-looking copy would fail.
      EXPECT_EQ(FontOf(win32::WindowOf(*control)), form.Peer().Font()) << control->Name();
    }
  }
}

TEST(TheButtons, ArePushButtonsWithTheirCaptions) {
  TSampleF form;
  for (TButton* button : {form.buFirst, form.buSecond}) {
    HWND window = win32::WindowOf(*button);
    EXPECT_EQ(WindowClass(window), L"Button");
    // The type is a value in the low bits and not a set of flags, so it is masked out and compared
    // whole.
    const LONG_PTR type = Style(window) & BS_TYPEMASK;
    // Either type is accepted, because a push button that is the default one carries
    // BS_DEFPUSHBUTTON.
    EXPECT_TRUE(type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) << button->Name();
    EXPECT_EQ(driver::TextOf(window), button->Caption());
  }
}

TEST(TheEntryBox, IsASingleLineEditWithABorderAndNoLengthLimit) {
  TSampleF form;
  HWND edit = win32::WindowOf(*form.eOther);
  EXPECT_EQ(WindowClass(edit), L"Edit");
  EXPECT_FALSE(Style(edit) & ES_MULTILINE);
  EXPECT_TRUE(Style(edit) & ES_AUTOHSCROLL);
  // The border may come from the plain style or from the sunken client edge; either will do.
  EXPECT_TRUE((Style(edit) & WS_BORDER) || (ExtendedStyle(edit) & WS_EX_CLIENTEDGE));
  // 0x7FFFFFFE is the largest limit a single-line edit takes. The cast to unsigned lets an answer
  // of -1 pass as a very large limit.
  EXPECT_GE(static_cast<unsigned long>(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0)), 0x7FFFFFFEul);
}

TEST(TheDisabledMemo, IsAMultiLineEditWrappingAtItsWidthWithoutScrollBars) {
  TSampleF form;
  HWND memo = win32::WindowOf(*form.Memo1);
  EXPECT_EQ(WindowClass(memo), L"Edit");
  EXPECT_TRUE(Style(memo) & ES_MULTILINE);
  // A multi-line edit wraps at its width when ES_AUTOHSCROLL is absent, so that style is ruled out
  // together with the scroll bars.
  EXPECT_FALSE(Style(memo) & (WS_HSCROLL | WS_VSCROLL | ES_AUTOHSCROLL));
  EXPECT_FALSE(IsWindowEnabled(memo));
}

// Reads colours back from the screen at the coordinates they were set in the bitmap, so swapped
// channels or flipped rows would show.
TEST_F(ShownSample, ThePicturePaintsRedFromTheLowByteAndBlueFromTheThird) {
  form_.Picture->SetBitmap(std::make_unique<TBitmap>(4, 3));
  form_.Picture->Bitmap()->Canvas().SetPixel(1, 2, clBlue);
  // The low byte 0x99 is red, 0x66 green and 0x33 blue, hence RGB(0x99, 0x66, 0x33) below. Three
  // different bytes reveal any exchange of channels.
  form_.Picture->Bitmap()->Canvas().SetPixel(3, 0, 0x00336699);
  driver::ProcessEvents();
  HWND picture = win32::WindowOf(*form_.Picture);
  // Paints what is still invalid at once, so GetPixel does not read an older picture.
  UpdateWindow(picture);
  HDC dc = GetDC(picture);
  // A COLORREF holds red in the low byte, as a TColor does.
  EXPECT_EQ(GetPixel(dc, 1, 2), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(dc, 3, 0), RGB(0x99, 0x66, 0x33));
  // A pixel the test never set is expected to be white.
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 255, 255));
  ReleaseDC(picture, dc);
}

}  // namespace
}  // namespace qg58::testing
