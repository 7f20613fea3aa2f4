#include "charting/engine/axis_pens.h"

namespace lt {

// The width is set before the change event is installed: constructing a pen is no change.
TChartAxisPen::TChartAxisPen(TNotifyEvent OnChangeEvent) : TChartPen(nullptr) {
  SetWidth(2);
  OnChange = std::move(OnChangeEvent);
}

void TChartAxisPen::SetLineMode(TPenLineMode Value) {
  if (FLineMode == Value) return;
  FLineMode = Value;
  Changed();
}

TAxisGridPen::TAxisGridPen(TNotifyEvent OnChangeEvent) : TDottedGrayPen(std::move(OnChangeEvent)) {}

void TAxisGridPen::SetCentered(bool Value) {
  if (FCentered == Value) return;
  FCentered = Value;
  Changed();
}

void TAxisGridPen::SetDrawEvery(int Value) {
  if (FDrawEvery == Value) return;
  FDrawEvery = Value;
  Changed();
}

void TAxisGridPen::SetZPosition(double Value) {
  if (FZPosition == Value) return;
  FZPosition = Value;
  Changed();
}

void TAxisGridPen::Assign(const TPersistent* Source) {
  if (const auto* grid = dynamic_cast<const TAxisGridPen*>(Source)) {
    FCentered = grid->FCentered;
    FDrawEvery = grid->FDrawEvery;
    FZPosition = grid->FZPosition;
    FDefaultZ = grid->FDefaultZ;
  }
  TDottedGrayPen::Assign(Source);
}

}  // namespace lt
