#include "platform/forms/Application.h"

#include <cxxabi.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <typeinfo>
#include <vector>

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>

#include "platform/arith/TextToFloat.h"
#include "platform/forms/ErrorReport.h"

namespace qg58 {

TApplication* Application = nullptr;

namespace {

// Reads the decimal separator anew when the system's locale changes.
class SettingsWatcher : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == QCoreApplication::instance() && event->type() == QEvent::LocaleChange) {
      ReadDecimalSeparator();
    }
    return false;
  }
};

std::string TypeName(const std::exception& e) {
  const char* mangled = typeid(e).name();
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
  return status == 0 && demangled ? demangled.get() : mangled;
}

// The display the windowing system Qt starts on would open, for the one line that says it could
// not.
std::string UnreachableDisplayText(std::string_view programName) {
  const std::string program(programName.substr(programName.find_last_of('/') + 1));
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

// While Qt starts, its messages wait here: a windowing system that cannot be reached ends the
// process with one line of ours instead of Qt's abort, and otherwise they go on as usual.
struct HeldMessage {
  QtMsgType type;
  const char* file;
  int line;
  const char* function;
  const char* category;
  QString text;
};
struct StartMessages {
  std::string program;
  QtMessageHandler previous = nullptr;
  std::vector<HeldMessage> held;
};
StartMessages* startMessages = nullptr;

void HoldStartMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    const std::string line = UnreachableDisplayText(startMessages->program) + "\n";
    std::fputs(line.c_str(), stderr);
    std::_Exit(1);
  }
  startMessages->held.push_back(
      {type, context.file, context.line, context.function, context.category, text});
}

std::unique_ptr<QApplication> StartQt(int& argc, char** argv) {
  StartMessages messages{.program = argv[0], .previous = nullptr, .held = {}};
  startMessages = &messages;
  messages.previous = qInstallMessageHandler(HoldStartMessage);
  auto qt = std::make_unique<QApplication>(argc, argv);
  qInstallMessageHandler(messages.previous);
  startMessages = nullptr;
  // Qt hands back its own default handler when none was installed.
  for (const HeldMessage& held : messages.held) {
    const QMessageLogContext context(held.file, held.line, held.function, held.category);
    messages.previous(held.type, context, held.text);
  }
  return qt;
}

std::string ExecutableFileName() {
  return QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8().toStdString();
}

}  // namespace

std::string DefaultTitle(std::string_view executablePath) {
  QString name = QFileInfo(QString::fromUtf8(executablePath.data(),
                                             static_cast<qsizetype>(executablePath.size())))
                     .fileName();
  const qsizetype dot = name.indexOf(QChar('.'));
  if (dot >= 0) name.truncate(dot);
  return (name.left(1).toUpper() + name.mid(1).toLower()).toUtf8().toStdString();
}

std::string LastResortText(const std::exception& e, std::string_view module, const void* address) {
  const auto* own = dynamic_cast<const Exception*>(&e);
  const std::string className = own ? std::string(own->ClassName()) : TypeName(e);
  char addressText[2 * sizeof(void*) + 1];
  std::snprintf(addressText, sizeof addressText, "%0*jX", static_cast<int>(2 * sizeof(void*)),
                static_cast<std::uintmax_t>(reinterpret_cast<std::uintptr_t>(address)));
  std::string message = ExceptionMessage(e);
  if (message.empty() || message.back() != '.') message += '.';
  return "Exception " + className + " in module " + std::string(module) + " at " + addressText +
         ".\n" + message;
}

TApplication::TApplication(const char* programName)
    : programName_(programName ? programName : "qg58"),
      qtArgv_{programName_.data(), nullptr},
      qt_(StartQt(qtArgc_, qtArgv_)),
      settingsWatcher_(std::make_unique<SettingsWatcher>()) {
  // Qt has taken the system's locale over by now.
  ReadDecimalSeparator();
  qt_->installEventFilter(settingsWatcher_.get());
  // Only the closing of the main window ends the loop, whatever other windows are visible.
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/MAINICON")));
  title_ = DefaultTitle(QCoreApplication::applicationFilePath().toUtf8().toStdString());
  Application = this;
}

TApplication::~TApplication() {
  while (!forms_.empty()) {
    forms_.back()->Hide();
    forms_.pop_back();
  }
  mainForm_ = nullptr;
  Application = nullptr;
}

void TApplication::AddForm(std::unique_ptr<TForm> form) {
  if (!mainForm_) {
    mainForm_ = form.get();
    mainForm_->closesApplication_ = true;
  } else {
    form->activationHeir_ = mainForm_;
  }
  forms_.push_back(std::move(form));
}

void TApplication::Run() {
  if (mainForm_) mainForm_->Show();
  QApplication::exec();
}

void TApplication::ShowLastResortReport(const std::exception& e) {
  // The code address is where this report was called from: C++ keeps no record of the place an
  // exception was thrown.
  const std::string text = LastResortText(e, ExecutableFileName(), __builtin_return_address(0));
  std::cerr << text << std::endl;
  QMessageBox box(QMessageBox::Critical, QStringLiteral("Application Error"),
                  QString::fromStdString(text), QMessageBox::Ok);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

}  // namespace qg58
