#pragma once

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace qg58 {

// The small window that names the entry that is not a number. Created hidden; only ever shown
// and hidden, its close box hides it.
class TQG58ErrMsgF : public TForm {
 public:
  TQG58ErrMsgF();

  TMemo* Memo1 = nullptr;
  TLabel* laErr = nullptr;
};

extern TQG58ErrMsgF* QG58ErrMsgF;

}  // namespace qg58
