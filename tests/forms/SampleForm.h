#pragma once

#include <functional>
#include <string_view>

#include "platform/forms/Form.h"

namespace qg58::testing {

// A window with a control of each kind. Its handlers count the events they get; buFirst's also
// runs `whenFirstClicked_` and eText's change `whenTextChanged_`, which a test may make throw.
class TSampleF : public TForm {
 public:
  // The description is the one registered under `className`: "TSampleF" is drawn for the
  // display's text height, "TScaledSampleF" for one twice as high.
  explicit TSampleF(std::string_view className = "TSampleF");

  TImage* Picture = nullptr;
  TButton* buFirst = nullptr;
  TButton* buSecond = nullptr;
  TEdit* eText = nullptr;
  TEdit* eOther = nullptr;
  TLabel* laNote = nullptr;
  TMemo* Memo1 = nullptr;

  int creates_ = 0;
  int eventsBeforeCreate_ = -1;
  int changes_ = 0;
  int textClicks_ = 0;
  int firstClicks_ = 0;
  int secondClicks_ = 0;
  std::function<void()> whenFirstClicked_;
  std::function<void()> whenTextChanged_;

  int Events() const { return changes_ + textClicks_ + firstClicks_ + secondClicks_; }

  void FormCreate(TObject* Sender);
  void buFirstClick(TObject* Sender);
  void buSecondClick(TObject* Sender);
  void eTextChange(TObject* Sender);
  void eTextClick(TObject* Sender);
};

}  // namespace qg58::testing
