#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QIcon>

#include "platform/forms/Application.h"
#include "platform/forms/Backend.h"
#include "platform/forms/ErrorReport.h"
#include "platform/forms/qt/QtPeers.h"

namespace qg58 {

namespace {

// Qt tells the application of a change of the system's locale once, with an event of its own.
class SettingsWatcher : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == QCoreApplication::instance() && event->type() == QEvent::LocaleChange)
      RegionalSettingsChanged();
    return false;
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
    qt_->installEventFilter(&settingsWatcher_);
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
  SettingsWatcher settingsWatcher_;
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
