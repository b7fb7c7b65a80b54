#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QMetaObject>
#include <QPushButton>

#include "platform/forms/ErrorReport.h"
#include "plotting/CurvePlot.h"
#include "windows/QG58u1.h"
#include "windows/QG58uErrMsg.h"

namespace qg58::soak {

inline TEdit& Box(EntryBox box) {
  return *static_cast<TEdit*>(QG58f1->FindComponent(NameOf(box)));
}

using Texts = std::array<std::string, EntryBoxes.size()>;

// The texts of the seven boxes as Qt holds them.
inline Texts CurrentTexts() {
  Texts texts;
  for (const EntryBoxInfo& entry : EntryBoxes) {
    texts[IndexOf(entry.box)] = Box(entry.box).LineEdit().text().toUtf8().toStdString();
  }
  return texts;
}

// What one press of "&Do It" on these texts must do: the pixels it sets on the surface, and then
// either the error window's message, a report, or neither.
struct Outcome {
  std::vector<std::pair<int, int>> pixels;
  std::optional<std::string> message;
  std::optional<std::string> report;
};

// Windows that hold texts only, for working out an outcome away from the real ones.
class StandIn : public PlotWindows {
 public:
  explicit StandIn(const Texts& texts, Outcome& outcome) : texts_(texts), outcome_(outcome) {}

  std::string EntryText(EntryBox box) const override { return texts_[IndexOf(box)]; }
  void SetPixel(std::int32_t col, std::int32_t row, std::uint32_t) override {
    if (col >= 0 && col < SurfaceWidth && row >= 0 && row < SurfaceHeight)
      outcome_.pixels.emplace_back(col, row);
  }
  void ShowErrMsg(const std::string& message) override { outcome_.message = message; }
  void HideErrMsg() override {}

 private:
  const Texts& texts_;
  Outcome& outcome_;
};

inline Outcome ExpectedOutcome(const Texts& texts) {
  Outcome outcome;
  StandIn windows(texts, outcome);
  CurvePlot plot(windows);
  try {
    plot.DoIt();
  } catch (...) {
    outcome.report = ExceptionMessage(std::current_exception()) + ".";
  }
  return outcome;
}

// Closes every message box with its first button as soon as it shows, and keeps what it said and
// whether the program's windows were disabled while it was up.
class ReportCloser : public QObject {
 public:
  ReportCloser() { qApp->installEventFilter(this); }
  ~ReportCloser() override { qApp->removeEventFilter(this); }

  std::vector<std::string> texts;
  int shownWithAWindowEnabled = 0;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show) return false;
    auto* box = qobject_cast<QMessageBox*>(watched);
    if (!box) return false;
    texts.push_back(box->text().toStdString());
    for (QWidget* window : {&QG58f1->Window(), &QG58ErrMsgF->Window()}) {
      if (window->isVisible() && window->isEnabled()) ++shownWithAWindowEnabled;
    }
    QMetaObject::invokeMethod(
        box, [box] { box->buttons().front()->click(); }, Qt::QueuedConnection);
    return false;
  }
};

// What Qt said about exceptions that reached its event loop.
inline std::vector<std::string>& EscapedExceptions() {
  static std::vector<std::string> messages;
  return messages;
}

inline void WatchForEscapedExceptions() {
  static const QtMessageHandler previous = qInstallMessageHandler(
      [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (message.contains(QStringLiteral("xception"))) {
          EscapedExceptions().push_back(message.toStdString());
        }
        if (previous) previous(type, context, message);
      });
}

}  // namespace qg58::soak
