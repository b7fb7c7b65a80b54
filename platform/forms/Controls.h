#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <QPointer>

#include "platform/forms/Classes.h"
#include "platform/forms/Graphics.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace qg58 {

// A control inside a window, owning its Qt widget, a child of the window's widget. Destroying the
// control destroys the widget, and with it every connection and event filter that refers to the
// control; a widget its window has destroyed first is left alone.
class TControl : public TObject {
 public:
  ~TControl() override;

  const std::string& Name() const { return name_; }

  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  void SetBounds(int left, int top, int width, int height);
  void SetWidth(int width);
  void SetHeight(int height);

  bool Enabled() const;
  void SetEnabled(bool enabled);

  // Tooltip and accessible name.
  void SetHint(std::string_view hint);
  // What a screen reader says of the control; nothing of it shows on the screen.
  void SetAccessibleName(std::string_view name);
  void SetAccessibleDescription(std::string_view description);

  QWidget& Widget() const;

 protected:
  TControl(std::string_view name, QWidget* widget);

 private:
  std::string name_;
  QPointer<QWidget> widget_;
};

// A push button. "&" in the caption marks the access key (Alt+letter), "&&" is a literal "&".
// It clicks on the mouse, its access key, and Enter or Space while it has the focus.
class TButton : public TControl {
 public:
  TButton(std::string_view name, QWidget& parent);

  std::string Caption() const;
  void SetCaption(std::string_view caption);

  TNotifyEvent OnClick;

  QPushButton& Button() const;
};

// A single-line entry box: bordered, no length limit, any characters.
class TEdit : public TControl {
 public:
  TEdit(std::string_view name, QWidget& parent);

  // UTF-8.
  std::string Text() const;
  void SetText(std::string_view text);

  // At every change of the text, by the user or by SetText.
  TNotifyEvent OnChange;
  // Counts the changes of the text: while it stays the same, so does the text.
  std::uint64_t ChangeCount() const { return changeCount_; }
  // At a click of the left mouse button in the box; focus by the keyboard is no click.
  TNotifyEvent OnClick;

  QLineEdit& LineEdit() const;

 private:
  std::uint64_t changeCount_ = 0;
};

// A label on one line that sizes itself to its text, keeping its left and top.
class TLabel : public TControl {
 public:
  TLabel(std::string_view name, QWidget& parent);

  std::string Caption() const;
  void SetCaption(std::string_view caption);

  QLabel& Label() const;
};

// A multi-line text box with word wrap and no scroll bars. Disabled, it shows its text greyed and
// can be neither edited, selected nor focused.
class TMemo : public TControl {
 public:
  TMemo(std::string_view name, QWidget& parent);

  std::vector<std::string> Lines() const;
  void SetLines(const std::vector<std::string_view>& lines);

  QPlainTextEdit& TextEdit() const;
};

// A picture control: shows its bitmap at natural size from its top-left corner, neither stretched
// nor centred, and repaints whenever a pixel of the bitmap changes.
class TImage : public TControl {
 public:
  TImage(std::string_view name, QWidget& parent);

  // Takes the bitmap over; it lives as long as the picture control.
  void SetBitmap(std::unique_ptr<TBitmap> bitmap);
  TBitmap* Bitmap() const { return bitmap_.get(); }

 private:
  std::unique_ptr<TBitmap> bitmap_;
};

}  // namespace qg58
