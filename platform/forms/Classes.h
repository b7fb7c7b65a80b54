#pragma once

#include <functional>

namespace qg58 {

// The root of windows and controls: what an event handler gets as the sender of its event.
class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

}  // namespace qg58
