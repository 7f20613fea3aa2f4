#include "charting/engine/axis_title.h"

namespace lt {

TChartAxisTitle::TChartAxisTitle(TNotifyEvent OnChangeEvent) : FOnChange(OnChangeEvent), FFont(OnChangeEvent) {}

void TChartAxisTitle::Changed() {
  if (FOnChange) FOnChange(nullptr);
}

void TChartAxisTitle::SetAngle(int Value) {
  if (FAngle == Value % 360) return;
  FAngle = Value % 360;
  Changed();
}

void TChartAxisTitle::SetCaption(const std::string& Value) {
  if (FCaption == Value) return;
  FCaption = Value;
  Changed();
}

void TChartAxisTitle::Assign(const TChartAxisTitle& Source) {
  FAngle = Source.FAngle;
  FCaption = Source.FCaption;
  FFont.Assign(&Source.FFont);
  FVisible = Source.FVisible;
  FTransparent = Source.FTransparent;
}

}  // namespace lt
