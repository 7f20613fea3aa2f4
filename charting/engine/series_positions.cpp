// A series' points and values as pixels on its axes, and back.

#include "charting/canvas/vod_geometry.h"
#include "charting/engine/axis.h"
#include "charting/engine/series.h"
#include "charting/panel/custom_vod_panel.h"

namespace lt {

// Maps the X value at ValueIndex through the series' horizontal axis; without that axis the result
// is 0, as for every position and size below.
int TChartSeries::CalcXPos(int ValueIndex) const { return CalcXPosValue(FX->Value(ValueIndex)); }

int TChartSeries::CalcYPos(int ValueIndex) const { return CalcYPosValue(FY->Value(ValueIndex)); }

int TChartSeries::CalcXPosValue(double Value) const {
  return FGetHorizAxis ? FGetHorizAxis->CalcXPosValue(Value) : 0;
}

int TChartSeries::CalcYPosValue(double Value) const { return FGetVertAxis ? FGetVertAxis->CalcYPosValue(Value) : 0; }

// Uses the axis that carries the mandatory values: the vertical one when Y is mandatory, otherwise
// the horizontal one.
int TChartSeries::CalcPosValue(double Value) const {
  return FYMandatory ? CalcYPosValue(Value) : CalcXPosValue(Value);
}

// Converts a length in value units to a length in pixels, not a screen position.
int TChartSeries::CalcXSizeValue(double Value) const {
  return FGetHorizAxis ? FGetHorizAxis->CalcSizeValue(Value) : 0;
}

int TChartSeries::CalcYSizeValue(double Value) const {
  return FGetVertAxis ? FGetVertAxis->CalcSizeValue(Value) : 0;
}

void TChartSeries::CalcSelectionPos(int ValueIndex, int& X, int& Y) const {
  X = CalcXPos(ValueIndex);
  Y = CalcYPos(ValueIndex);
}

// False off a chart or without a panel; otherwise checks the point's pixel position against the
// panel's ChartRect.
bool TChartSeries::IsPointInChartRect(int ValueIndex) const {
  const TCustomVodPanel* panel = FParentChart ? FParentChart->Panel() : nullptr;
  return panel && PointInRect(panel->ChartRect, CalcXPos(ValueIndex), CalcYPos(ValueIndex));
}

// Reverses CalcXPosValue, turning a pixel position into an axis value.
double TChartSeries::XScreenToValue(int ScreenPos) const {
  return FGetHorizAxis ? FGetHorizAxis->CalcPosPoint(ScreenPos) : 0;
}

double TChartSeries::YScreenToValue(int ScreenPos) const {
  return FGetVertAxis ? FGetVertAxis->CalcPosPoint(ScreenPos) : 0;
}

// Formats the value as the horizontal axis formats its labels; gives an empty string without that
// axis.
std::string TChartSeries::XValueToText(double Value) const {
  return FGetHorizAxis ? FGetHorizAxis->LabelValue(Value) : std::string{};
}

std::string TChartSeries::YValueToText(double Value) const {
  return FGetVertAxis ? FGetVertAxis->LabelValue(Value) : std::string{};
}

}  // namespace lt
