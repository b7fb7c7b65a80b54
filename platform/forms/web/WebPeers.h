#pragma once

// The web backend's peers: a window or a control of the page (WebDesktop.js), known to it by a
// handle, and the page's events for them. Every event of the page arrives through qg58_event,
// on a call of its own from the browser's event loop, which is the program's: nothing in the
// program waits.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/Backend.h"
#include "platform/forms/Form.h"

extern "C" {
// The page's side, WebDesktop.js.
int qg58_window_new(const char* className);
void qg58_window_frame(int window, const char* caption, int left, int top);
void qg58_window_set_client_size(int window, int width, int height);
void qg58_window_client_size(int window, int* size);
int qg58_window_font(int window, const char* family, int pixels);
void qg58_window_tab_order(int window, const int* controls, int count);
void qg58_window_place(int window, int* place);
int qg58_window_visible(int window);
void qg58_window_show(int window);
void qg58_window_hide(int window);
void qg58_window_activate(int window);
int qg58_window_active(int window);
int qg58_window_enabled(int window);
void qg58_window_set_enabled(int window, int enabled);
int qg58_window_focused_control(int window);
int qg58_window_focus(int window, int control);
void qg58_window_alert(int window, const int* texts, int count);
void qg58_window_destroy(int window);
// The element of that tag, in the window's client area.
int qg58_control_new(int window, const char* tag, const char* name);
void qg58_control_destroy(int control);
void qg58_control_set_bounds(int control, int left, int top, int width, int height);
void qg58_control_bounds(int control, int* bounds);
void qg58_control_set_enabled(int control, int enabled);
int qg58_control_focused(int control);
void qg58_control_set_text(int control, const char* text);
// A button's caption, and as it shows: its access key, if any, underlined between the two parts.
void qg58_button_set_caption(int control, const char* caption, const char* before,
                             const char* accessKey, const char* after);
int qg58_control_text(int control, char* buffer, int size);
void qg58_control_set_attribute(int control, const char* name, const char* value);
int qg58_control_attribute(int control, const char* name, char* buffer, int size);
void qg58_image_show(int control, int width, int height, const std::uint8_t* pixels,
                     int deviceWidth, int deviceHeight);
double qg58_device_pixel_ratio();
// The box shows at once; its dismissal is posted to `dismissed`, a handle, unless that is 0.
void qg58_report_show(int owner, const char* caption, const char* text, int dismissed);
void qg58_set_title(const char* title);
// The frame the windows' layouts were drawn for, which the page draws around each window: given
// before the first window is made.
void qg58_design_frame(int border, int titleBar);
// A change of the page's language (the browser's `languagechange`) is posted to `handle`.
void qg58_watch_regional_settings(int handle);
// The program goes on after main has returned from its first hold until its last release.
void qg58_hold();
void qg58_release();
// For a watcher of the page: a handle of its own, events posted to it, the events waiting for
// delivery, and the handle that is told of each report box as it shows (gives the one before).
int qg58_handle_new();
void qg58_handle_destroy(int handle);
void qg58_post(int handle, int kind, int arg);
void qg58_post_after(int handle, int kind, int arg, int milliseconds);
int qg58_events_pending();
int qg58_report_watcher(int handle);

// The page's events, kinds as WebDesktop.js numbers them.
void qg58_event(int handle, int kind, int arg);
}

namespace qg58 {

namespace web {

enum class EventKind {
  Click = 1,
  Changed,
  Pressed,
  Released,
  Activated,
  Deactivated,
  CloseRequested,
  ReportShown,
  Dismissed,
  // The page's device pixels per CSS pixel have changed: a picture is drawn again.
  Rescaled,
  // The page's language has changed, and with it the regional settings it gives.
  RegionalSettingsChanged
};

// What a handle of the page stands for here, told of the page's events for it.
class EventTarget {
 public:
  virtual ~EventTarget() = default;
  virtual void Handle(EventKind kind, int arg) = 0;
};

// Handles of live targets only: an event for one that has gone meanwhile is dropped.
void Register(int handle, EventTarget& target);
void Unregister(int handle);
EventTarget* Target(int handle);

// Text the page gives back through one of its copying functions.
template <class Copy>
std::string PageText(Copy copy) {
  std::string text(64, '\0');
  int length = copy(text.data(), static_cast<int>(text.size()));
  if (length >= static_cast<int>(text.size())) {
    text.assign(static_cast<std::size_t>(length) + 1, '\0');
    length = copy(text.data(), static_cast<int>(text.size()));
  }
  text.resize(static_cast<std::size_t>(length));
  return text;
}

// Pictures whose bitmap changed since the page last showed them, shown after each event.
void ShowChangedPictures();

}  // namespace web

// A window of the page.
class FormPeer final : public FormSystem, public web::EventTarget {
 public:
  explicit FormPeer(TForm& form);
  FormPeer(const FormPeer&) = delete;
  FormPeer& operator=(const FormPeer&) = delete;
  ~FormPeer() override;

  TForm& Form() const { return form_; }
  int Handle() const { return handle_; }

  void DoFrame(std::string_view caption, int left, int top) override;
  int DoFont(const TFontDescription& font, int pixelsPerInch) override;
  void DoSetClientSize(int width, int height) override;
  ClientSize DoClientSize() const override;
  void DoTabOrder(const std::vector<TControl*>& order) override;
  std::string DoCaption() const override { return caption_; }
  TBounds DoPlace() const override;
  bool DoVisible() const override;
  void DoShow() override;
  void DoHide() override;
  void DoActivate() override;
  bool DoActive() const override;
  bool DoMinimized() const override { return false; }
  bool DoEnabled() const override;
  void DoSetEnabled(bool enabled) override;
  void DoClose() override;
  TControl* DoFocusedControl() const override;
  bool DoFocus(TControl* control) override;
  void DoAnnounceAsAlert() override;

  void Handle(web::EventKind kind, int arg) override;

 private:
  TForm& form_;
  int handle_;
  std::string caption_;
  // While the page tells of the window's deactivation: its control that had the focus then.
  int focusAtDeactivation_ = 0;
};

// A control of the page, inside its window's client area.
class ControlPeer final : public ControlSystem, public web::EventTarget {
 public:
  using Events = std::function<void(web::EventKind kind, int arg)>;
  ControlPeer(TControl& control, TForm& owner, TControlKind kind, Events events = {});
  ControlPeer(const ControlPeer&) = delete;
  ControlPeer& operator=(const ControlPeer&) = delete;
  ~ControlPeer() override;

  int Handle() const { return handle_; }
  TControl& Control() const { return control_; }
  std::string Attribute(const char* name) const;
  void SetAttribute(const char* name, std::string_view value);

  TBounds DoBounds() const override;
  void DoSetBounds(const TBounds& bounds) override;
  void DoSetEnabled(bool enabled) override;
  bool DoFocused() const override;
  std::string DoHint() const override { return Attribute("title"); }
  void DoSetHint(std::string_view hint) override { SetAttribute("title", hint); }
  std::string DoAccessibleName() const override { return Attribute("aria-label"); }
  void DoSetAccessibleName(std::string_view name) override { SetAttribute("aria-label", name); }
  std::string DoAccessibleDescription() const override { return Attribute("aria-description"); }
  void DoSetAccessibleDescription(std::string_view description) override {
    SetAttribute("aria-description", description);
  }
  std::string DoText() const override;
  void DoSetText(std::string_view text) override;
  void DoInvalidate() override;

  void Handle(web::EventKind kind, int arg) override {
    if (events_) events_(kind, arg);
  }

 private:
  TControl& control_;
  TControlKind kind_;
  int handle_;
  Events events_;
};

}  // namespace qg58
