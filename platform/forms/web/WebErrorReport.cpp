#include "platform/forms/Backend.h"
#include "platform/forms/web/WebPeers.h"

namespace qg58 {

namespace {

// The box above every window, until it is dismissed; the program's windows wait meanwhile.
void ShowBox(int owner, const std::string& caption, const std::string& text) {
  const int dismissed = qg58_wait_new();
  qg58_report_show(owner, caption.c_str(), text.c_str(), dismissed);
  web::Wait(dismissed);
}

}  // namespace

void ShowReportBox(TForm* owner, const std::string& caption, const std::string& text) {
  if (owner) owner->SetEnabled(false);
  ShowBox(owner ? owner->Peer().Handle() : 0, caption, text);
  if (owner) owner->SetEnabled(true);
}

void ShowApplicationErrorBox(const std::string& caption, const std::string& text) {
  ShowBox(0, caption, text);
}

}  // namespace qg58
