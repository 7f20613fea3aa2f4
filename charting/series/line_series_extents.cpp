// Where the points of the line family lie when series are stacked, the value extents the
// axes scale to, the room the series asks of the axes, the range of points drawn, the
// series' depth and the place of its marks.

#include <algorithm>
#include <cmath>

#include "charting/engine/axis.h"
#include "charting/panel/custom_vod_panel.h"
#include "charting/series/line_series.h"

namespace lt {

namespace {

// cssOverlap shares a depth but does not add values.
bool IsStacking(TCustomSeriesStack Stacked) { return Stacked == cssStack || Stacked == cssStack100; }

}  // namespace

// ---- stacking ----

bool TCustomSeries::SameClassOrigin(const TChartSeries* Series) const { return typeid(*Series) == typeid(*this); }

// Walks the chart's series in order, skipping inactive ones, those of another class and those with
// too few points. If series A has 3 and B has -2 before this one, the origin is 1; with SumAll and
// this series at 5 it is 3 + 2 + 5 = 10.
double TCustomSeries::PointOrigin(int ValueIndex, bool SumAll) const {
  const IAxisPanel* chart = ParentChart();
  if (!chart) return 0;
  double result = 0;
  for (int t = 0; t < chart->SeriesCount(); ++t) {
    const TChartSeries* series = chart->GetSeries(t);
    if (!SumAll && series == this) break;
    if (!series->Active() || !SameClassOrigin(series) || series->Count() <= ValueIndex) continue;
    const double value = series->GetOriginValue(ValueIndex);
    result += SumAll ? std::fabs(value) : value;
  }
  return result;
}

int TCustomSeries::CalcStackedPos(int ValueIndex, double Value) const {
  const TChartAxis* axis = MandatoryAxis();
  if (!axis) return 0;
  // The end of the axis the values grow from.
  const int edge = YMandatory() ? axis->EndPixel : axis->StartPixel;
  // A share of the stack: 3 below, a value of 2 and a total of 10 put the point at 50.
  if (FStacked == cssStack100) {
    const double total = PointOrigin(ValueIndex, true);
    // Nothing to take a share of: the point lies at the edge.
    if (total == 0) return edge;
    return CalcPosValue((PointOrigin(ValueIndex, false) + Value) * 100 / total);
  }
  const int pos = CalcPosValue(PointOrigin(ValueIndex, false) + Value);
  // A plain stacked position is clamped so it never passes the edge the values grow from.
  return YMandatory() ? std::min(pos, edge) : std::max(pos, edge);
}

int TCustomSeries::GetOriginPos(int ValueIndex) const {
  // A stacked area reaches down to the top of the stack below it.
  if (IsStacking(FStacked)) return CalcStackedPos(ValueIndex, 0);
  const TChartAxis* axis = MandatoryAxis();
  if (!axis) return 0;
  // The end where the axis' smallest values stand.
  if (YMandatory()) return axis->Inverted() ? axis->StartPixel : axis->EndPixel;
  return axis->Inverted() ? axis->EndPixel : axis->StartPixel;
}

int TCustomSeries::CalcXPos(int ValueIndex) const {
  // The stacked measure of a horizontal series lies on X; other cases use the base position.
  if (!YMandatory() && IsStacking(FStacked)) return CalcStackedPos(ValueIndex, XValues()->Value(ValueIndex));
  return TCustomLineSeries::CalcXPos(ValueIndex);
}

int TCustomSeries::CalcYPos(int ValueIndex) const {
  if (YMandatory() && IsStacking(FStacked)) return CalcStackedPos(ValueIndex, YValues()->Value(ValueIndex));
  return TCustomLineSeries::CalcYPos(ValueIndex);
}

// ---- extents ----

double TCustomSeries::CalcMinMaxValue(bool IsMin) const {
  const TChartValueList& values = *MandatoryValueList();
  bool found = false;
  double result = 0;
  for (int i = 0; i < Count(); ++i) {
    // Nulls count only with tnIgnore; the first counted value seeds the result.
    if (FTreatNulls != tnIgnore && IsNull(i)) continue;
    const double v = values.Value(i);
    if (!found || (IsMin ? v < result : v > result)) result = v;
    found = true;
  }
  return result;
}

double TCustomSeries::MandatoryMax() {
  // A 100 % stack always scales the axis to 100.
  if (FStacked == cssStack100) return 100;
  double result = CalcMinMaxValue(false);
  if (FStacked == cssStack) {
    const TChartValueList& values = *MandatoryValueList();
    // A stacked maximum is the highest top of the stack at any point.
    for (int i = 0; i < Count(); ++i) result = std::max(result, PointOrigin(i, false) + values.Value(i));
  }
  return result;
}

double TCustomSeries::MandatoryMin() {
  const TChartValueList& values = *MandatoryValueList();
  if (FStacked == cssStack100) {
    // The minimum starts at 0, so only negative shares lower it.
    double result = 0;
    for (int i = 0; i < Count(); ++i) {
      // A point without a stack total has no share to show.
      const double total = PointOrigin(i, true);
      if (total != 0) result = std::min(result, (PointOrigin(i, false) + values.Value(i)) * 100 / total);
    }
    return result;
  }
  double result = CalcMinMaxValue(true);
  if (FStacked == cssStack)
    for (int i = 0; i < Count(); ++i) result = std::min(result, PointOrigin(i, false) + values.Value(i));
  return result;
}

// A horizontal series puts its measure on the X axis.
double TCustomSeries::MaxXValue() { return YMandatory() ? TCustomLineSeries::MaxXValue() : MandatoryMax(); }

double TCustomSeries::MinXValue() { return YMandatory() ? TCustomLineSeries::MinXValue() : MandatoryMin(); }

double TCustomSeries::MaxYValue() { return YMandatory() ? MandatoryMax() : TCustomLineSeries::MaxYValue(); }

double TCustomSeries::MinYValue() { return YMandatory() ? MandatoryMin() : TCustomLineSeries::MinYValue(); }

// ---- margins ----

int TCustomSeries::CalcMarkLength() {
  const TMarksCallout& callout = Marks().Callout();
  // Marks need the callout's length plus its distance from the point.
  return callout.Length() + callout.Distance();
}

void TCustomSeries::InternalCalcMargin(bool SameSide, bool Horizontal, int& First, int& Second) {
  if (Horizontal)
    FPointer->CalcHorizMargins(First, Second);
  else
    FPointer->CalcVerticalMargins(First, Second);
  // A drawn line asks at least the stairs pen width and the outline width on each side.
  if (FDrawLine) {
    auto atLeast = [&](int Size) {
      First = std::max(First, Size);
      Second = std::max(Second, Size);
    };
    if (FStairs) atLeast(LinePen().Width());
    if (FOutLine->Visible()) atLeast(FOutLine->Width());
  }
  if (Marks().Visible() && SameSide) {
    const int length = CalcMarkLength();
    // With a second margin of 4 and a mark length of 12, the first margin becomes 12.
    if (YMandatory())
      First = std::max(Second, length);
    else
      Second = std::max(First, length);
  }
}

void TCustomSeries::CalcHorizMargins(int& LeftMargin, int& RightMargin) {
  TCustomLineSeries::CalcHorizMargins(LeftMargin, RightMargin);
  // The sides along the measure get the mark room: left and right for a horizontal series.
  InternalCalcMargin(!YMandatory(), true, LeftMargin, RightMargin);
}

void TCustomSeries::CalcVerticalMargins(int& TopMargin, int& BottomMargin) {
  TCustomLineSeries::CalcVerticalMargins(TopMargin, BottomMargin);
  InternalCalcMargin(YMandatory(), false, TopMargin, BottomMargin);
  // A 3D line with a front face and no area asks at least LineHeight below.
  if (FLineHeight > 0 && !FDrawArea && Is3D()) BottomMargin = std::max(BottomMargin, FLineHeight);
}

// ---- visible range ----

bool TCustomSeries::IsPointInChartRect(int ValueIndex) const {
  if (!ParentChart()) return false;
  const TRect& chart = ParentChart()->Panel()->ChartRect;
  const int x = CalcXPos(ValueIndex);
  const int y = CalcYPos(ValueIndex);
  const int h = FPointer->HorizSize();
  const int v = FPointer->VertSize();
  // The pointer box and the chart rectangle must overlap by at least one pixel on each axis.
  return std::max(x - h, chart.Left) < std::min(x + h, chart.Right) &&
         std::max(y - v, chart.Top) < std::min(y + v, chart.Bottom);
}

// Widens the visible range by neighbours whose pointer still shows, then by points at the same
// place as the range's ends, so those points keep their pointers and segments.
void TCustomSeries::CalcFirstLastVisibleIndex() {
  TCustomLineSeries::CalcFirstLastVisibleIndex();
  if (FirstValueIndex < 0 || LastValueIndex < 0) return;
  const TChartValueList& along = *NotMandatoryValueList();
  const int last = Count() - 1;
  // Neighbours whose pointer still shows, and runs of points at the same place.
  while (LastValueIndex < last && IsPointInChartRect(LastValueIndex + 1)) ++LastValueIndex;
  while (LastValueIndex < last && along.Value(LastValueIndex + 1) == along.Value(LastValueIndex)) ++LastValueIndex;
  while (FirstValueIndex > 0 && IsPointInChartRect(FirstValueIndex - 1)) --FirstValueIndex;
  while (FirstValueIndex > 0 && along.Value(FirstValueIndex - 1) == along.Value(FirstValueIndex)) --FirstValueIndex;
}

// ---- depth and marks ----

void TCustomSeries::CalcZOrder() {
  IAxisPanel* chart = ParentChart();
  // A stacked series shares the depth of the series placed before it; the first one
  // placed takes a depth of its own.
  if (FStacked == cssNone || !chart || chart->MaxZOrder() < 0) {
    TCustomLineSeries::CalcZOrder();
    return;
  }
  // The depth is shared, so the series is drawn at the same Z as the one before it.
  FInternalZOrder = chart->MaxZOrder();
}

void TCustomSeries::DrawMark(int ValueIndex, const std::string& Text, TSeriesMarkPosition& Position) {
  // Marks stand at the front of the series' depth; only vertical series lengthen the callout
  // arrow.
  Marks().ZPosition = StartZ;
  if (YMandatory()) Marks().Callout().ApplyArrowLength(Position);
  // The base draws the mark once its depth and arrow are set.
  TCustomLineSeries::DrawMark(ValueIndex, Text, Position);
}

}  // namespace lt
