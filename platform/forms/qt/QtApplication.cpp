#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>

#include "platform/forms/Application.h"
#include "platform/forms/Backend.h"
#include "platform/forms/ErrorReport.h"
#include "platform/forms/qt/QtPeers.h"

namespace qg58 {

namespace {

// The letter at the key's place on a US keyboard, from the key code that X11 and Wayland give
// (the Linux input code and 8); 0 for another key, and on other platforms.
char32_t KeyPlace(quint32 keyCode) {
  const QString platform = QGuiApplication::platformName();
  if (platform != QLatin1String("xcb") && !platform.startsWith(QLatin1String("wayland"))) return 0;
  constexpr std::pair<quint32, std::string_view> Rows[] = {
      {24, "qwertyuiop"}, {38, "asdfghjkl"}, {52, "zxcvbnm"}};
  for (const auto& [first, letters] : Rows) {
    if (keyCode >= first && keyCode - first < letters.size())
      return static_cast<char32_t>(letters[keyCode - first]);
  }
  return 0;
}

// Alt and a key in one of the program's windows go by the window's rule of access keys: Qt's own
// shortcuts for the buttons' mnemonics, which stay for what screen readers tell of the buttons,
// are overridden, and the press clicks the button the window names, as Qt clicks a button by its
// mnemonic.
bool AccessKey(QObject* watched, QKeyEvent* key) {
  if ((key->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) !=
      Qt::AltModifier)
    return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  auto* form = widget ? dynamic_cast<FormPeer*>(widget->window()) : nullptr;
  if (!form) return false;
  if (key->type() == QEvent::ShortcutOverride) {
    key->accept();
    return true;
  }
  // A character's key is its code in upper case; the others' are above every character's.
  const int code = key->key();
  const char32_t typed = code > 0 && code <= 0x10FFFF ? static_cast<char32_t>(code) : 0;
  TButton* button = form->Form().AccessKeyTarget(typed, KeyPlace(key->nativeScanCode()));
  if (!button) return false;
  if (auto* pushButton = qobject_cast<QAbstractButton*>(&button->Peer().Widget()))
    pushButton->animateClick();
  return true;
}

// What Qt tells the whole application: a change of the system's locale, once, with an event of
// its own, and every key typed in its windows.
class SystemWatcher : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::LocaleChange:
        if (watched == QCoreApplication::instance()) RegionalSettingsChanged();
        return false;
      case QEvent::ShortcutOverride:
      case QEvent::KeyPress:
        return AccessKey(watched, static_cast<QKeyEvent*>(event));
      default:
        return false;
    }
  }
};

// The display the windowing system Qt starts on would open, for the one line that says it could
// not.
std::string UnreachableDisplayText(const std::string& program) {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  const std::string platformName =
      platform ? std::string(platform).substr(0, std::string(platform).find(':')) : "";
  if (platformName.empty() || platformName == "xcb") {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return program + ": cannot open the display: DISPLAY is not set";
    return program + ": cannot open the display \"" + display + "\"";
  }
  if (platformName.rfind("wayland", 0) == 0) {
    const char* display = std::getenv("WAYLAND_DISPLAY");
    return program + ": cannot open the display \"" +
           (display && *display ? display : "wayland-0") + "\"";
  }
  return program + ": cannot open a display on the Qt platform \"" + platformName + "\"";
}

// A message Qt gave while it started, copied: Qt's context lives only as long as the call.
struct HeldMessage {
  QtMsgType type;
  std::optional<std::string> file;
  int line;
  std::optional<std::string> function;
  std::optional<std::string> category;
  QString text;
};

std::optional<std::string> Copied(const char* text) {
  return text ? std::optional<std::string>(text) : std::nullopt;
}

const char* Pointer(const std::optional<std::string>& text) {
  return text ? text->c_str() : nullptr;
}

// While Qt starts, its messages wait here: a windowing system that cannot be reached ends the
// process with one line of ours instead of Qt's abort, and otherwise they go on as usual.
struct StartMessages {
  std::string program;
  QtMessageHandler previous = nullptr;
  std::vector<HeldMessage> held;
};
StartMessages* startMessages = nullptr;

// Qt's platform plugins say so when they cannot reach their display.
bool DisplayUnreachable(const std::vector<HeldMessage>& held) {
  for (const HeldMessage& message : held) {
    if (message.text.contains(QLatin1String("could not connect to display")) ||
        message.text.contains(QLatin1String("Failed to create wl_display")))
      return true;
  }
  return false;
}

void HoldStartMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    const std::string& program = startMessages->program;
    const std::string line = DisplayUnreachable(startMessages->held)
                                 ? UnreachableDisplayText(program)
                                 : program + ": " + qt::ToUtf8(text.section(QChar('\n'), 0, 0));
    std::fputs((line + "\n").c_str(), stderr);
    std::_Exit(1);
  }
  startMessages->held.push_back({type, Copied(context.file), context.line, Copied(context.function),
                                 Copied(context.category), text});
}

std::unique_ptr<QApplication> StartQt(int& argc, char** argv) {
  StartMessages messages{.program = ModuleName(argv[0]), .previous = nullptr, .held = {}};
  startMessages = &messages;
  messages.previous = qInstallMessageHandler(HoldStartMessage);
  auto qt = std::make_unique<QApplication>(argc, argv);
  qInstallMessageHandler(messages.previous);
  startMessages = nullptr;
  // Qt hands back its own default handler when none was installed.
  for (const HeldMessage& held : messages.held) {
    const QMessageLogContext context(Pointer(held.file), held.line, Pointer(held.function),
                                     Pointer(held.category));
    messages.previous(held.type, context, held.text);
  }
  return qt;
}

}  // namespace

// Qt and what the application object keeps of it.
class ApplicationPeer final : public ApplicationSystem {
 public:
  explicit ApplicationPeer(std::string& programName)
      : argv_{programName.data(), nullptr}, qt_(StartQt(argc_, argv_)) {
    qt_->installEventFilter(&systemWatcher_);
    // After Qt's own, which QApplication installs, so that Qt asks the program's first.
    qt::InstallAccessibleObjects();
    // Only the closing of the main window ends the loop, whatever other windows are visible.
    QApplication::setQuitOnLastWindowClosed(false);
    const QString icon = ":/" + qt::FromUtf8(ApplicationIconName);
    if (QFile::exists(icon)) QApplication::setWindowIcon(QIcon(icon));
  }

  void DoRun(void (*ended)()) override {
    QApplication::exec();
    ended();
  }
  void DoQuit() override { QCoreApplication::exit(0); }

 private:
  // Qt keeps references to its argument count and vector for its whole life.
  int argc_ = 1;
  char* argv_[2];
  std::unique_ptr<QApplication> qt_;
  SystemWatcher systemWatcher_;
};

std::string ExecutablePath() {
  if (QCoreApplication::instance()) return qt::ToUtf8(QCoreApplication::applicationFilePath());
  // Before Qt starts, the system's own record of it.
  std::error_code error;
  const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : path.string();
}

std::unique_ptr<ApplicationSystem> StartWindowSystem(std::string& programName) {
  return std::make_unique<ApplicationPeer>(programName);
}

}  // namespace qg58
