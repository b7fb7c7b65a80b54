#include <limits>
#include <memory>
#include <string>
#include <utility>

#include "platform/forms/Backend.h"
#include "platform/forms/Executable.h"
#include "platform/forms/Form.h"
#include "platform/forms/memory/MemoryPeers.h"

namespace qg58 {

namespace {

// The loop runs the desktop's queue. Nothing outside the process posts to it: where the queue has
// run dry, no event can ever come, and the loop ends as if told to.
class ApplicationPeer final : public ApplicationSystem {
 public:
  void DoRun(void (*ended)()) override {
    quit_ = false;
    running_ = true;
    memory::Desktop& desktop = memory::Desktop::Get();
    while (!quit_ && desktop.RunNext(std::numeric_limits<std::int64_t>::max())) {
    }
    running_ = false;
    quit_ = false;
    ended();
  }
  // Outside the loop there is nothing to end, as on the other systems.
  void DoQuit() override { quit_ = running_; }

 private:
  bool running_ = false;
  bool quit_ = false;
};

}  // namespace

std::string ExecutablePath() {
  return memory::Desktop::Get().ExecutablePath();
}

// The program's name is the path it was started by, unless the desktop was told another.
std::unique_ptr<ApplicationSystem> StartWindowSystem(std::string& programName) {
  memory::Desktop& desktop = memory::Desktop::Get();
  if (desktop.ExecutablePath().empty()) desktop.SetExecutablePath(programName);
  return std::make_unique<ApplicationPeer>();
}

// The box is up until a test dismisses it; the program goes on with the loop meanwhile.
void ShowReportBox(TForm*, const std::string& caption, const std::string& text,
                   std::function<void()> dismissed) {
  memory::Desktop::Get().OpenReport({.caption = caption,
                                     .text = text,
                                     .stopIcon = true,
                                     .buttons = 1,
                                     .applicationModal = true,
                                     .dismissed = std::move(dismissed)});
}

bool ReportBoxDisablesItsOwner() {
  return false;
}

void ShowApplicationErrorBox(const std::string& caption, const std::string& text) {
  memory::Desktop::Get().OpenReport({.caption = caption,
                                     .text = text,
                                     .stopIcon = true,
                                     .buttons = 1,
                                     .applicationModal = true,
                                     .dismissed = {}});
}

}  // namespace qg58
