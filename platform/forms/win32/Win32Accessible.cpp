#include <windows.h>

#include <oleacc.h>

#include <iterator>
#include <new>
#include <string>

#include "platform/forms/win32/Win32Peers.h"

namespace qg58 {

namespace {

// A control as screen readers see it where the system's annotation service is missing or refuses:
// the system's own accessible object for its window, with the name and description the control
// was given in place of the system's. It offers IAccessible alone, none of the object's other
// interfaces. The control is looked up
// by its window at every question, so that a reader holding the object after the control went
// gets the system's answers.
// The interfaces' identifiers come from __uuidof: the import library gives IID_IAccessible as data
// of the DLL, which only a dllimport declaration reads right.
class AccessibleControl final : public IAccessible {
 public:
  AccessibleControl(HWND window, IAccessible* standard) : window_(window), standard_(standard) {}
  AccessibleControl(const AccessibleControl&) = delete;
  AccessibleControl& operator=(const AccessibleControl&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    if (!object) return E_POINTER;
    if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IDispatch) ||
        IsEqualIID(id, __uuidof(IAccessible))) {
      *object = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    return standard_->GetTypeInfoCount(count);
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
    return standard_->GetTypeInfo(index, locale, info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override {
    return standard_->GetIDsOfNames(id, names, count, locale, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags,
                                   DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                   UINT* argumentError) override {
    return standard_->Invoke(member, id, locale, flags, parameters, result, exception,
                             argumentError);
  }

  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (const ControlHooks* hooks = OwnText(child, name)) {
      if (!hooks->accessibleName.empty()) return Give(hooks->accessibleName, name);
    }
    return standard_->get_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    if (const ControlHooks* hooks = OwnText(child, description)) {
      if (!hooks->accessibleDescription.empty()) {
        return Give(hooks->accessibleDescription, description);
      }
    }
    return standard_->get_accDescription(child, description);
  }

  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    return standard_->get_accParent(parent);
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
    return standard_->get_accChildCount(count);
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
    return standard_->get_accChild(child, object);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    return standard_->get_accValue(child, value);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    return standard_->get_accRole(child, role);
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    return standard_->get_accState(child, state);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    return standard_->get_accHelp(child, help);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
    return standard_->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    return standard_->get_accKeyboardShortcut(child, shortcut);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
    return standard_->get_accFocus(child);
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
    return standard_->get_accSelection(children);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    return standard_->get_accDefaultAction(child, action);
  }
  HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
    return standard_->accSelect(flags, child);
  }
  HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                        VARIANT child) override {
    return standard_->accLocation(left, top, width, height, child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
    return standard_->accNavigate(direction, start, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(LONG left, LONG top, VARIANT* child) override {
    return standard_->accHitTest(left, top, child);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    return standard_->accDoDefaultAction(child);
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
    return standard_->put_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    return standard_->put_accValue(child, value);
  }

 private:
  ~AccessibleControl() { standard_->Release(); }

  // The control's own texts when the question is about the control itself and it still stands.
  const ControlHooks* OwnText(const VARIANT& child, BSTR* text) const {
    if (!text || child.vt != VT_I4 || child.lVal != CHILDID_SELF) return nullptr;
    const ControlPeer* peer = ControlPeer::Of(window_);
    return peer ? &peer->Hooks() : nullptr;
  }

  static HRESULT Give(const std::string& text, BSTR* result) {
    const std::wstring wide = win32::Wide(text);
    *result = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
    return *result ? S_OK : E_OUTOFMEMORY;
  }

  LONG references_ = 1;
  HWND window_;
  IAccessible* standard_;
};

// The texts of a control annotate the system's object of its window itself, not a child of it.
constexpr DWORD AnnotatedObject = static_cast<DWORD>(OBJID_CLIENT);
constexpr DWORD AnnotatedChild = CHILDID_SELF;
const MSAAPROPID AnnotatedTexts[] = {PROPID_ACC_NAME, PROPID_ACC_DESCRIPTION};

HRESULT AnnotateText(IAccPropServices& service, HWND window, const MSAAPROPID& property,
                     const std::string& text) {
  if (text.empty()) {
    return service.ClearHwndProps(window, AnnotatedObject, AnnotatedChild, &property, 1);
  }
  const std::wstring wide = win32::Wide(text);
  return service.SetHwndPropStr(window, AnnotatedObject, AnnotatedChild, property, wide.c_str());
}

}  // namespace

// Made once, at the first control, after the application started COM: under Wine each making
// takes half a millisecond. The process keeps its reference to the end, as it keeps oleacc, which
// it imports.
IAccPropServices* win32::AccessibleAnnotations() {
  static IAccPropServices* const service = [] {
    IAccPropServices* made = nullptr;
    return SUCCEEDED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                      IID_IAccPropServices, reinterpret_cast<void**>(&made)))
               ? made
               : nullptr;
  }();
  if (service) service->AddRef();
  return service;
}

// Each control decides for itself, at its first refusal, since the service answers each call on
// its own: Wine 8's refuses every text with E_NOTIMPL. A control that was never given a text keeps
// the service and the system's object, as it has nothing to add to it.
void ControlPeer::Annotate() {
  if (!annotations_) return;
  if (SUCCEEDED(AnnotateText(*annotations_, window_, PROPID_ACC_NAME, hooks_.accessibleName)) &&
      SUCCEEDED(AnnotateText(*annotations_, window_, PROPID_ACC_DESCRIPTION,
                             hooks_.accessibleDescription))) {
    return;
  }
  ClearAnnotations();
}

void ControlPeer::AnnotateThrough(IAccPropServices* service) {
  ClearAnnotations();
  if (service) service->AddRef();
  annotations_.reset(service);
  Annotate();
}

void ControlPeer::ClearAnnotations() {
  if (!annotations_) return;
  annotations_->ClearHwndProps(window_, AnnotatedObject, AnnotatedChild, AnnotatedTexts,
                               static_cast<int>(std::size(AnnotatedTexts)));
  annotations_.reset();
}

LRESULT win32::AccessibleObject(HWND window, WPARAM flags) {
  IAccessible* standard = nullptr;
  if (FAILED(CreateStdAccessibleObject(window, OBJID_CLIENT, __uuidof(IAccessible),
                                       reinterpret_cast<void**>(&standard)))) {
    return 0;
  }
  auto* accessible = new (std::nothrow) AccessibleControl(window, standard);
  if (!accessible) {
    standard->Release();
    return 0;
  }
  const LRESULT result = LresultFromObject(__uuidof(IAccessible), flags, accessible);
  accessible->Release();
  return result > 0 ? result : 0;
}

}  // namespace qg58
