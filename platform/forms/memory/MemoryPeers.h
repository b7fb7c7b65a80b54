#pragma once

// The memory backend's peers and its desktop: every window and control is plain data here, and
// the desktop is the window system itself, with the activation, the keyboard focus, the open
// report boxes, a clock of its own and the event queue its loop runs. Input (a test's driver)
// goes into that queue as the user's doings; nothing of it ever reaches a screen.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/Backend.h"
#include "platform/forms/Form.h"

namespace qg58 {

class ControlPeer;

namespace memory {

// What the system's frame adds to a window's client area on each side.
struct Frame {
  int left = DesignBorder;
  int top = DesignBorder + DesignTitleBar;
  int right = DesignBorder;
  int bottom = DesignBorder;
};

// The colour of a window's client area where no control paints.
inline constexpr TColor WindowColour = 0x00F0F0F0;

// A text as the desktop's one font sets it: every character as wide as the average.
struct TextExtent {
  int width = 0;
  int height = 0;
  int averageCharWidth = 0;
};
TextExtent ExtentOf(std::string_view text, int textHeight);

// A report box as it shows, until it is dismissed.
struct ReportBox {
  int id = 0;
  std::string caption;
  std::string text;
  bool stopIcon = false;
  int buttons = 0;
  bool applicationModal = false;
  std::function<void()> dismissed;
};

enum class Button { Left, Right };
enum class WindowChange { Shown, Hidden, Moved };

// The one desktop of the process.
class Desktop {
 public:
  static Desktop& Get();

  // What the desktop is told, for the windows made from then on: the text height of its font in
  // the layout's pixels, the frame it draws, the program's file.
  void SetTextHeight(int textHeight) { textHeight_ = textHeight; }
  int TextHeight() const { return textHeight_; }
  void SetFrame(const Frame& frame) { frame_ = frame; }
  const Frame& WindowFrame() const { return frame_; }
  void SetExecutablePath(std::string path) { executablePath_ = std::move(path); }
  const std::string& ExecutablePath() const { return executablePath_; }

  // The event queue, on the desktop's clock (milliseconds, from 0 at the start): an event posted
  // for later is due then, and the clock jumps to it when it is the next to run.
  using Event = std::function<void()>;
  int Post(int milliseconds, Event event);
  void Cancel(int event);
  std::int64_t Now() const { return now_; }
  // Runs the next event due by `until`; false where there is none.
  bool RunNext(std::int64_t until);
  // Runs every event due now, those they post for now too.
  void RunDue();
  // Runs the events of the next milliseconds, the clock going on to their end.
  void Pass(int milliseconds);
  // What escaped an event, by its message: the loop goes on.
  const std::vector<std::string>& Escaped() const { return escaped_; }

  // The active window, if any.
  FormPeer* Active() const { return active_; }
  void SetActive(FormPeer* window);
  bool Exists(int control) const { return controls_.count(control) != 0; }
  ControlPeer* Control(int control) const;

  // The user's doings, each an event of the queue: on a disabled, hidden or minimised window
  // they do nothing.
  void Click(ControlPeer& control, Button button, int count);
  void PressAndReleaseOutside(ControlPeer& control);
  // A key by name (Driver.h) to the control, or to the window's focus, or to the active
  // window's.
  void Key(ControlPeer* control, FormPeer* window, std::string key);
  void Type(ControlPeer& control, std::string text);
  void Insert(ControlPeer& control, std::string text);
  void Focus(ControlPeer& control);
  void ActivateByUser(FormPeer& window);
  void Minimise(FormPeer& window);
  void Move(FormPeer& window, int left, int top);
  void CloseBox(FormPeer& window);
  void SetClipboard(std::string text) { clipboard_ = std::move(text); }

  // The boxes up, the last shown last; the watcher is told of each as it shows, from the loop.
  const std::vector<ReportBox>& Reports() const { return reports_; }
  void OpenReport(ReportBox box);
  void Dismiss(int box);
  using ReportWatcher = std::function<void(const ReportBox&)>;
  ReportWatcher SetReportWatcher(ReportWatcher watcher);

  // Watchers of the paints and of the windows' shows, hides and moves, by the number Watch gives.
  using PaintWatcher = std::function<void(const ControlPeer&)>;
  using WindowWatcher = std::function<void(const FormPeer&, WindowChange)>;
  int WatchPaints(PaintWatcher watcher);
  int WatchWindows(WindowWatcher watcher);
  void Unwatch(int watcher);

 private:
  friend class qg58::FormPeer;
  friend class qg58::ControlPeer;

  struct Queued {
    int id;
    Event event;
  };

  void Run(const Event& event);
  // Whether input for the window's controls gets there.
  static bool TakesInput(const FormPeer* window);
  void KeyTo(FormPeer& window, ControlPeer* target, std::string_view key);
  void Tab(FormPeer& window, ControlPeer* from, bool backwards);
  void Painted(const ControlPeer& control);
  void Changed(const FormPeer& window, WindowChange change);

  int textHeight_ = 13;
  Frame frame_;
  std::string executablePath_;
  std::int64_t now_ = 0;
  int next_ = 1;
  // By due time, then by the order of posting.
  std::multimap<std::int64_t, Queued> queue_;
  std::vector<std::string> escaped_;
  FormPeer* active_ = nullptr;
  std::vector<FormPeer*> windows_;
  std::map<int, ControlPeer*> controls_;
  std::vector<ReportBox> reports_;
  ReportWatcher reportWatcher_;
  std::map<int, PaintWatcher> paintWatchers_;
  std::map<int, WindowWatcher> windowWatchers_;
  std::string clipboard_;
};

}  // namespace memory

// A window of the desktop.
class FormPeer final : public FormSystem {
 public:
  explicit FormPeer(TForm& form);
  FormPeer(const FormPeer&) = delete;
  FormPeer& operator=(const FormPeer&) = delete;
  ~FormPeer() override;

  TForm& Form() const { return form_; }
  int TextHeight() const { return textHeight_; }
  // The control with the focus while the window is active, or none where the window has it.
  ControlPeer* Focus() const { return focus_; }
  bool Alert() const { return alert_; }
  const std::vector<ControlPeer*>& Children() const { return children_; }

  void DoFrame(std::string_view caption, int left, int top) override;
  int DoFont(const TFontDescription& font, int pixelsPerInch) override;
  void DoSetClientSize(int width, int height) override;
  ClientSize DoClientSize() const override { return {clientWidth_, clientHeight_}; }
  void DoTabOrder(const std::vector<TControl*>& order) override { tabOrder_ = order; }
  std::string DoCaption() const override { return caption_; }
  TBounds DoPlace() const override;
  bool DoVisible() const override { return visible_; }
  void DoShow() override;
  void DoHide() override;
  void DoActivate() override;
  bool DoActive() const override;
  bool DoMinimized() const override { return minimized_; }
  bool DoEnabled() const override { return enabled_; }
  void DoSetEnabled(bool enabled) override;
  void DoClose() override { form_.CloseRequested(); }
  TControl* DoFocusedControl() const override;
  bool DoFocus(TControl* control) override;
  void DoAnnounceAsAlert() override { alert_ = true; }

 private:
  friend class memory::Desktop;
  friend class ControlPeer;

  TForm& form_;
  std::string caption_;
  int left_ = 0;
  int top_ = 0;
  int clientWidth_ = 0;
  int clientHeight_ = 0;
  int textHeight_;
  bool visible_ = false;
  bool minimized_ = false;
  bool enabled_ = true;
  bool alert_ = false;
  ControlPeer* focus_ = nullptr;
  std::vector<TControl*> tabOrder_;
  std::vector<ControlPeer*> children_;
};

// A control inside its window's client area. Its window may go first: the control is then gone
// for the desktop too, and only waits for its own end.
class ControlPeer final : public ControlSystem {
 public:
  // The control of that kind, a TButton for a button, a TEdit for an entry box.
  ControlPeer(TControl& control, TForm& owner, TControlKind kind);
  ControlPeer(const ControlPeer&) = delete;
  ControlPeer& operator=(const ControlPeer&) = delete;
  ~ControlPeer() override;

  int Id() const { return id_; }
  TControlKind ControlKind() const { return kind_; }
  TControl& Control() const { return control_; }
  FormPeer* Window() const { return window_; }

  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool enabled = true;
  std::string hint;
  std::string accessibleName;
  std::string accessibleDescription;

  TBounds DoBounds() const override { return {left, top, width, height}; }
  void DoSetBounds(const TBounds& bounds) override;
  void DoSetEnabled(bool enabled) override;
  bool DoFocused() const override;
  std::string DoHint() const override { return hint; }
  void DoSetHint(std::string_view text) override { hint = text; }
  std::string DoAccessibleName() const override { return accessibleName; }
  void DoSetAccessibleName(std::string_view name) override { accessibleName = name; }
  std::string DoAccessibleDescription() const override { return accessibleDescription; }
  void DoSetAccessibleDescription(std::string_view description) override {
    accessibleDescription = description;
  }

  const std::string& Text() const { return text_; }
  std::string DoText() const override { return text_; }
  // The program's text: no change event, and nothing to undo from before it.
  void DoSetText(std::string_view text) override;
  // Whether the focus can go to it.
  bool TakesFocus() const;
  // The picture's pixels as its last paint left them, width × height, row by row.
  const std::vector<TColor>& Shown() const { return shown_; }
  // The paint comes from the event loop.
  void DoInvalidate() override;

 private:
  friend class memory::Desktop;
  friend class FormPeer;

  struct EditState {
    std::string text;
    std::size_t cursor;
    std::size_t anchor;
  };

  void Paint();
  // What the desktop tells its control of: a button's click, an entry box's change and the
  // presses and releases of a mouse button on it; to a control of another kind, nothing.
  void Clicked() const;
  void TextChanged() const;
  void MousePressed(bool leftButton) const;
  void MouseReleased(bool leftButton, bool inside) const;
  // An editing key of an entry box or memo; any other key does nothing.
  void Edit(std::string_view key, bool shift, bool control);
  void ReplaceSelection(std::string_view with);
  void Edited(const EditState& before);
  void SelectAll() {
    anchor_ = 0;
    cursor_ = text_.size();
  }

  TControl& control_;
  FormPeer* window_;
  TControlKind kind_;
  int id_;
  std::string text_;
  std::size_t cursor_ = 0;
  std::size_t anchor_ = 0;
  std::vector<EditState> undo_;
  bool paintDue_ = false;
  std::vector<TColor> shown_;
};

}  // namespace qg58
