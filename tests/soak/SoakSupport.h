#pragma once

#include <string>
#include <vector>

#include "app/forms/QG58u1.h"
#include "app/forms/QG58uErrMsg.h"
#include "platform/forms/ErrorReport.h"
#include "plotting/CurvePlot.h"
#include "tests/CommandOutcome.h"
#include "tests/driver/Driver.h"

namespace qg58::soak {

inline TEdit& Box(EntryBox box) {
  return *static_cast<TEdit*>(QG58f1->FindComponent(NameOf(box)));
}

// Closes every report as soon as it shows, and keeps what it said and whether a window of the
// program was left enabled while it was up.
class ReportCloser {
 public:
  ReportCloser() {
    watcher_.WhileUp([this](const driver::Report&) {
      for (const TForm* form : {static_cast<TForm*>(QG58f1), static_cast<TForm*>(QG58ErrMsgF)}) {
        if (form->Visible() && form->Enabled()) ++shownWithAWindowEnabled_;
      }
    });
  }

  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const driver::Report& report : watcher_.Reports()) texts.push_back(report.text);
    return texts;
  }
  int ShownWithAWindowEnabled() const { return shownWithAWindowEnabled_; }

 private:
  driver::ReportWatcher watcher_;
  int shownWithAWindowEnabled_ = 0;
};

}  // namespace qg58::soak
