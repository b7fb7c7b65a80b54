#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "plotting/CurvePlot.h"
#include "plotting/PlotWindows.h"

namespace qg58 {

// The main window: seven entry boxes for the axis bounds and the curve's constants, the picture
// the curves are drawn on, "&Do It" and "&Quit".
class TQG58f1 : public TForm, public PlotWindows {
 public:
  TQG58f1();

  TImage* Image1 = nullptr;
  TButton* buDoIt = nullptr;
  TButton* buQuit = nullptr;
  TEdit* eYHi = nullptr;
  TEdit* eYLo = nullptr;
  TEdit* eXlo = nullptr;
  TEdit* eXHi = nullptr;
  TEdit* eA = nullptr;
  TEdit* eB = nullptr;
  TEdit* eC = nullptr;
  // The range set-up's fields (XScale, YScale, XLo, XHi, YLo, YHi) and the plot command.
  const CurvePlot& Plot() const { return plot_; }

  void FormCreate(TObject* Sender);
  void buDoItClick(TObject* Sender);
  void buQuitClick(TObject* Sender);
  void buClearMsgClick(TObject* Sender);

  std::string EntryText(EntryBox box) const override;
  std::uint64_t EntryChangeCount(EntryBox box) const override;
  void SetPixel(std::int32_t col, std::int32_t row, std::uint32_t colour) override;
  void ShowErrMsg(const std::string& message) override;
  void HideErrMsg() override;

 private:
  TEdit& Entry(EntryBox box) const;
  // Tells a screen reader what the picture holds so far.
  void DescribePicture();

  CurvePlot plot_;
  int curves_ = 0;
  // The pixels of the picture that a command has set, each once however often it was set.
  std::bitset<static_cast<std::size_t>(SurfaceWidth) * SurfaceHeight> drawn_;
  bool commandDrew_ = false;
};

extern TQG58f1* QG58f1;

}  // namespace qg58
