/*
 * Implements the fake chart panel that engine tests drive. The constructor lays out the standard
 * axes; series and axes then live in plain vectors, and the min/max, legend and wall queries
 * answer from those lists without drawing. SetScale puts an axis into a known pixel span and value
 * range without running the chart's layout. Series and axes are torn down from the back of their
 * lists, so each removal finds its entry.
 */
#include "charting/engine/fake_axis_panel.h"

#include <algorithm>

namespace lt::test {

// The axes as a chart makes them.
FakeAxisPanel::FakeAxisPanel() {
  SetRect({40, 20, 360, 260});
  ChartPanel.SetView3D(false);
  // Four plain axes come first and then the two depth axes, matching the order the header's
  // accessors read from Axes: bottom, top, left, right, depth, depth top.
  for (int i = 0; i < 4; ++i) new TChartAxis(this, nullptr);
  for (int i = 0; i < 2; ++i) new TChartDepthAxis(this, nullptr);
  BottomAxis()->SetHorizontal(true);
  TopAxis()->SetHorizontal(true);
  TopAxis()->SetOtherSide(true);
  TopAxis()->SetZPosition(100);
  TopAxis()->Grid().SetZPosition(100);
  LeftAxis()->Title().SetAngle(90);
  RightAxis()->Title().SetAngle(270);
  RightAxis()->SetOtherSide(true);
  RightAxis()->SetZPosition(100);
  RightAxis()->Grid().SetZPosition(100);
  DepthAxis()->SetOtherSide(true);
  for (TChartAxis* depth : {DepthAxis(), DepthTopAxis()}) {
    depth->SetVisible(false);
    depth->IsDepthAxis = true;
    depth->SetCalcPosValue();
  }
  // The setup above may already have counted invalidations, so the counter is reset and tests
  // count only their own.
  Invalidations = 0;
}

// Each pass relies on SetParentChart(nullptr) taking the series out of Series, and each delete
// relies on the axis removing itself from Axes; otherwise the loops would not end.
FakeAxisPanel::~FakeAxisPanel() {
  while (!Series.empty()) Series.back()->SetParentChart(nullptr);
  while (!Axes.empty()) delete Axes.back();
}

void FakeAxisPanel::InternalAddSeries(TChartSeries* ASeries) {
  Series.push_back(ASeries);
  ASeries->Added();
}

void FakeAxisPanel::RemoveSeries(TChartSeries* ASeries) {
  Series.erase(std::remove(Series.begin(), Series.end(), ASeries), Series.end());
  ASeries->Removed();
}

int FakeAxisPanel::CalcWallSize(TChartAxis* Axis) {
  if (Axis == BottomAxis()) return WallBottom;
  if (Axis == LeftAxis()) return WallLeft;
  if (Axis == RightAxis()) return WallRight;
  return 0;
}

int FakeAxisPanel::CountActiveSeries() const {
  return static_cast<int>(std::count_if(Series.begin(), Series.end(), [](TChartSeries* s) { return s->Active(); }));
}

// Index counts only series shown in the legend, and only active ones when OnlyActive is set; with
// a hidden first series, index 0 names the second. An index out of range gives an empty string.
std::string FakeAxisPanel::SeriesTitleLegend(int Index, bool OnlyActive) const {
  for (TChartSeries* s : Series) {
    if (!s->ShowInLegend() || (OnlyActive && !s->Active())) continue;
    if (Index-- == 0) return s->Title();
  }
  return {};
}

void FakeAxisPanel::SetRect(const TRect& R) {
  ChartPanel.ChartRect = R;
  // The initial rectangle (40, 20, 360, 260) gives a size of 320 x 240.
  ChartPanel.ChartWidth = R.Right - R.Left;
  ChartPanel.ChartHeight = R.Bottom - R.Top;
}

void FakeAxisPanel::PlaceAxes() {
  for (TChartAxis* axis : Axes) axis->InternalCalcPositions();
}

void FakeAxisPanel::RemoveAxis(TChartAxis* Axis) { Axes.erase(std::remove(Axes.begin(), Axes.end(), Axis), Axes.end()); }

double FakeAxisPanel::InternalMinMax(TChartAxis* Axis, bool IsMin, bool) {
  bool any = false;
  double result = 0;
  for (TChartSeries* s : Series) {
    TChartValueList* list = s->Active() ? s->ValueListOfAxis(Axis) : nullptr;
    if (!list || list->Count() == 0) continue;
    const double v = IsMin ? list->MinValue() : list->MaxValue();
    // The first series with values seeds the result, so the starting 0 never wins a comparison;
    // with no such series the result stays 0. The IsX flag is not used.
    result = !any ? v : (IsMin ? std::min(result, v) : std::max(result, v));
    any = true;
  }
  return result;
}

void SetScale(TChartAxis& Axis, int Start, int End, double Min, double Max) {
  Axis.StartPixel = Start;
  Axis.EndPixel = End;
  Axis.IMinimum = Min;
  Axis.IMaximum = Max;
  // The derived sizes are recomputed only after both the pixels and the bounds are in place.
  Axis.RecalcSizeCenter();
}

bool FakeAxisPanel::IsValidDataSource(TChartSeries* Series, TComponent* Source) {
  return Series->IsValidDataSource(Source);
}

}  // namespace lt::test
