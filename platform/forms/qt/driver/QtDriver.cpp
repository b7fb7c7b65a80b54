/*
 * Plays the user at the Qt windows: keys, clicks, focus and window changes go as QTest events or
 * widget calls to the widget that WidgetOf finds behind a control or form. The functions that wait
 * run Qt's event loop meanwhile, so timers, paints and posted events go on being handled. Message
 * boxes and logged exceptions are collected only from the moment their watcher is set up.
 */
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QMetaObject>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "platform/forms/Application.h"
#include "platform/forms/qt/QtWidgets.h"
#include "tests/driver/Driver.h"

namespace qg58::driver {

namespace {

struct KeyPress {
  Qt::Key key = Qt::Key_unknown;
  Qt::KeyboardModifiers modifiers;
};

// Takes the modifiers off the front, one for each plus sign, and looks up what is left as the key:
// "Ctrl+Shift+a" leaves "a" with Control and Shift set. A plus sign at the very start ends the
// loop.
KeyPress Parse(std::string_view name) {
  KeyPress press;
  for (std::size_t plus; (plus = name.find('+')) != std::string_view::npos && plus > 0;
       name.remove_prefix(plus + 1)) {
    const std::string_view modifier = name.substr(0, plus);
    if (modifier == "Alt") press.modifiers |= Qt::AltModifier;
    if (modifier == "Ctrl") press.modifiers |= Qt::ControlModifier;
    if (modifier == "Shift") press.modifiers |= Qt::ShiftModifier;
  }
  static const std::pair<std::string_view, Qt::Key> named[] = {
      {"Return", Qt::Key_Return}, {"Enter", Qt::Key_Enter},   {"Space", Qt::Key_Space},
      {"Tab", Qt::Key_Tab},       {"Escape", Qt::Key_Escape}, {"Backspace", Qt::Key_Backspace},
      {"Delete", Qt::Key_Delete}, {"Home", Qt::Key_Home},     {"End", Qt::Key_End},
      {"F4", Qt::Key_F4},
  };
  for (const auto& [keyName, key] : named) {
    if (name == keyName) press.key = key;
  }
  // Both cases of a letter give the same key and add no Shift: 'c' and 'C' are both Key_A + 2,
  // which is Key_C.
  if (name.size() == 1) {
    const char c = name[0];
    if (c >= 'a' && c <= 'z') press.key = static_cast<Qt::Key>(Qt::Key_A + (c - 'a'));
    if (c >= 'A' && c <= 'Z') press.key = static_cast<Qt::Key>(Qt::Key_A + (c - 'A'));
    if (c >= '0' && c <= '9') press.key = static_cast<Qt::Key>(Qt::Key_0 + (c - '0'));
  }
  // Qt moves the focus backwards on Key_Backtab; the Shift modifier stays set with it.
  if (press.key == Qt::Key_Tab && press.modifiers.testFlag(Qt::ShiftModifier))
    press.key = Qt::Key_Backtab;
  // qFatal ends the program, so a misspelt name never becomes a key press.
  if (press.key == Qt::Key_unknown)
    qFatal("driver: no key \"%.*s\"", int(name.size()), name.data());
  return press;
}

void KeyTo(QWidget* widget, std::string_view name) {
  const KeyPress press = Parse(name);
  QTest::keyClick(widget, press.key, press.modifiers);
}

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

ReportIcon IconOf(const QMessageBox& box) {
  switch (box.icon()) {
    case QMessageBox::Information:
      return ReportIcon::Information;
    case QMessageBox::Warning:
      return ReportIcon::Warning;
    case QMessageBox::Critical:
      return ReportIcon::Stop;
    case QMessageBox::Question:
      return ReportIcon::Question;
    default:
      return ReportIcon::None;
  }
}

}  // namespace

void Click(TControl& control, MouseButton button) {
  QTest::mouseClick(&qt::WidgetOf(control),
                    button == MouseButton::Left ? Qt::LeftButton : Qt::RightButton);
}

void ClickAt(TControl& control, int x, int y) {
  QTest::mouseClick(&qt::WidgetOf(control), Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
}

void DoubleClick(TControl& control) {
  QWidget& widget = qt::WidgetOf(control);
  QTest::mouseClick(&widget, Qt::LeftButton);
  QTest::mouseDClick(&widget, Qt::LeftButton);
  QTest::mouseRelease(&widget, Qt::LeftButton);
}

// The release lands 20 pixels beyond the right edge, at x = 95 for a widget 75 wide, but still
// goes to the widget that took the press, as with a real pointer.
void PressAndReleaseOutside(TControl& control) {
  QWidget& widget = qt::WidgetOf(control);
  QTest::mousePress(&widget, Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mouseRelease(&widget, Qt::LeftButton, {}, QPoint(widget.width() + 20, 5));
}

void Key(TControl& control, std::string_view key) {
  KeyTo(&qt::WidgetOf(control), key);
}

void Key(TForm& form, std::string_view key) {
  KeyTo(&qt::WidgetOf(form), key);
}

// Without a focused widget the key goes to the active window; one of the two must exist.
void Key(std::string_view key) {
  QWidget* target = QApplication::focusWidget();
  if (!target) target = QApplication::activeWindow();
  KeyTo(target, key);
}

// The text is read as Latin-1, one character to a byte, while SetClipboard and Insert read UTF-8.
void Type(TControl& control, std::string_view text) {
  QTest::keyClicks(&qt::WidgetOf(control),
                   QString::fromLatin1(text.data(), qsizetype(text.size())));
}

void SetClipboard(std::string_view text) {
  QGuiApplication::clipboard()->setText(FromUtf8(text));
}

void Paste(TControl& control, std::string_view text) {
  SetClipboard(text);
  QTest::keyClick(&qt::WidgetOf(control), Qt::Key_V, Qt::ControlModifier);
}

// Puts the text in at the cursor, over any selection, without key events; a control that is no
// QLineEdit is left as it is.
void Insert(TControl& control, std::string_view text) {
  auto* edit = qobject_cast<QLineEdit*>(&qt::WidgetOf(control));
  if (edit) edit->insert(FromUtf8(text));
}

void Focus(TControl& control) {
  qt::WidgetOf(control).setFocus(Qt::OtherFocusReason);
}

TControl* Focused(const TForm& form) {
  for (const auto& control : form.Controls()) {
    if (control->Focused()) return control.get();
  }
  return nullptr;
}

bool Activate(TForm& form) {
  QWidget& window = qt::WidgetOf(form);
  window.raise();
  window.activateWindow();
  return QTest::qWaitForWindowActive(&window);
}

bool WaitActive(TForm& form) {
  return QTest::qWaitForWindowActive(&qt::WidgetOf(form));
}

bool WaitExposed(TForm& form) {
  return QTest::qWaitForWindowExposed(&qt::WidgetOf(form));
}

void Minimise(TForm& form) {
  qt::WidgetOf(form).setWindowState(Qt::WindowMinimized);
  WaitUntil([&] { return form.Minimized(); });
}

void Move(TForm& form, int left, int top) {
  qt::WidgetOf(form).move(left, top);
}

void CloseBox(TForm& form) {
  qt::WidgetOf(form).close();
}

// With qApp as its context the action is dropped if the application object goes first. It also
// runs inside a modal box's loop.
void Later(int milliseconds, std::function<void()> action) {
  QTimer::singleShot(milliseconds, qApp, std::move(action));
}

// Blocks until the application's loop ends. If the timer fires first, it ends the loop itself and
// the result is false.
bool RunEndsByItself(int milliseconds) {
  QTimer failsafe;
  failsafe.setSingleShot(true);
  bool timedOut = false;
  QObject::connect(&failsafe, &QTimer::timeout, [&] {
    timedOut = true;
    QCoreApplication::exit(1);
  });
  failsafe.start(milliseconds);
  Application->Run();
  return !timedOut;
}

void ProcessEvents(int milliseconds) {
  if (milliseconds > 0) {
    QTest::qWait(milliseconds);
  } else {
    QCoreApplication::processEvents();
  }
}

// The condition is tested before any waiting, so one that holds already returns without running
// events. It is tested once more after the time is up, since it may have come true since the last
// look.
bool WaitUntil(const std::function<bool()>& holds, int milliseconds) {
  QElapsedTimer timer;
  timer.start();
  while (!holds()) {
    if (timer.elapsed() > milliseconds) return holds();
    QTest::qWait(5);
  }
  return true;
}

// The pixels go row by row from the top, so (x, y) is at y * width + x. QRgb has red in its third
// byte and TColor has it in the lowest, so red 0x99, green 0x66, blue 0x33 becomes 0x00336699.
Picture Shown(const TControl& control) {
  const QImage image = qt::WidgetOf(control).grab().toImage().convertToFormat(QImage::Format_RGB32);
  Picture picture;
  picture.width = image.width();
  picture.height = image.height();
  picture.pixels.reserve(static_cast<std::size_t>(image.width() * image.height()));
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb rgb = image.pixel(x, y);
      picture.pixels.push_back(static_cast<TColor>(qRed(rgb)) |
                               static_cast<TColor>(qGreen(rgb)) << 8 |
                               static_cast<TColor>(qBlue(rgb)) << 16);
    }
  }
  return picture;
}

namespace {

std::vector<std::string>& Escaped() {
  static std::vector<std::string> messages;
  return messages;
}

}  // namespace

// The static makes later calls do nothing: a second installation would make the handler its own
// predecessor and call itself without end.
void WatchForEscapedExceptions() {
  static const QtMessageHandler previous = qInstallMessageHandler(
      [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
        // Leaving out the first letter matches both "Exception" and "exception".
        if (message.contains(QStringLiteral("xception")))
          Escaped().push_back(message.toStdString());
        if (previous) previous(type, context, message);
      });
}

const std::vector<std::string>& EscapedExceptions() {
  return Escaped();
}

// Reads each message box as it shows and presses OK from inside its loop.
class ReportWatcherPeer : public QObject {
 public:
  explicit ReportWatcherPeer(ReportWatcher& watcher) : watcher_(watcher) {
    qApp->installEventFilter(this);
  }
  ~ReportWatcherPeer() override { qApp->removeEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show) return false;
    auto* box = qobject_cast<QMessageBox*>(watched);
    if (!box) return false;
    // At the Show event the box is not yet up, so the reading is queued and runs from the box's
    // own loop. With the box as context, the call is dropped if the box is destroyed first. The
    // watcher must still exist when it runs.
    QMetaObject::invokeMethod(
        box,
        [this, box] {
          Report report{.caption = box->windowTitle().toStdString(),
                        .text = box->text().toStdString(),
                        .icon = IconOf(*box),
                        .buttons = static_cast<int>(box->buttons().size()),
                        .applicationModal = box->windowModality() == Qt::ApplicationModal};
          watcher_.reports_.push_back(report);
          // The report is stored first, so the callback finds it among the reports while the box
          // is still open.
          if (watcher_.whileUp_) watcher_.whileUp_(watcher_.reports_.back());
          // A box without an OK button is closed by its first button, so that its loop ends and
          // the test goes on.
          box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok)->click()
                                       : box->buttons().front()->click();
        },
        Qt::QueuedConnection);
    return false;
  }

 private:
  ReportWatcher& watcher_;
};

ReportWatcher::ReportWatcher() : peer_(std::make_unique<ReportWatcherPeer>(*this)) {}

ReportWatcher::~ReportWatcher() = default;

}  // namespace qg58::driver
