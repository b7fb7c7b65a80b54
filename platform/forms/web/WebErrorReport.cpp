#include <functional>
#include <memory>
#include <utility>

#include "platform/forms/Backend.h"
#include "platform/forms/web/WebPeers.h"

namespace qg58 {

namespace {

// A report box's dismissal, told by the page once, after which it goes: it runs what comes after
// the box.
class Dismissal final : public web::EventTarget {
 public:
  explicit Dismissal(std::function<void()> dismissed)
      : dismissed_(std::move(dismissed)), handle_(qg58_handle_new()) {
    web::Register(handle_, *this);
  }
  Dismissal(const Dismissal&) = delete;
  Dismissal& operator=(const Dismissal&) = delete;
  ~Dismissal() override {
    web::Unregister(handle_);
    qg58_handle_destroy(handle_);
  }

  int Handle() const { return handle_; }

  void Handle(web::EventKind kind, int) override {
    if (kind != web::EventKind::Dismissed) return;
    const std::unique_ptr<Dismissal> self(this);
    dismissed_();
  }

 private:
  std::function<void()> dismissed_;
  int handle_;
};

}  // namespace

// The box is above every window until it is dismissed; the program goes on with the browser's
// loop meanwhile, and its events for the disabled windows are dropped.
void ShowReportBox(TForm* owner, const std::string& caption, const std::string& text,
                   std::function<void()> dismissed) {
  auto dismissal = std::make_unique<Dismissal>(std::move(dismissed));
  qg58_report_show(owner ? owner->Peer().Handle() : 0, caption.c_str(), text.c_str(),
                   dismissal->Handle());
  dismissal.release();
}

bool ReportBoxDisablesItsOwner() {
  return false;
}

void ShowApplicationErrorBox(const std::string& caption, const std::string& text) {
  qg58_report_show(0, caption.c_str(), text.c_str(), 0);
}

}  // namespace qg58
