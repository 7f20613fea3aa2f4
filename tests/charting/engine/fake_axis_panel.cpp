#include "charting/engine/fake_axis_panel.h"

#include <algorithm>

namespace lt::test {

FakeAxisPanel::FakeAxisPanel() {
  for (int i = 0; i < 6; ++i) new TChartAxis(this);
  Axes[1]->SetHorizontal(true);
  Axes[3]->SetHorizontal(true);
  Axes[1]->SetOtherSide(true);
  Axes[2]->SetOtherSide(true);
  Axes[4]->IsDepthAxis = Axes[5]->IsDepthAxis = true;
}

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

void FakeAxisPanel::RemoveAxis(TChartAxis* Axis) { Axes.erase(std::remove(Axes.begin(), Axes.end(), Axis), Axes.end()); }

double FakeAxisPanel::InternalMinMax(TChartAxis* Axis, bool IsMin, bool) {
  bool any = false;
  double result = 0;
  for (TChartSeries* s : Series) {
    TChartValueList* list = s->Active() ? s->ValueListOfAxis(Axis) : nullptr;
    if (!list || list->Count() == 0) continue;
    const double v = IsMin ? list->MinValue() : list->MaxValue();
    result = !any ? v : (IsMin ? std::min(result, v) : std::max(result, v));
    any = true;
  }
  return result;
}

}  // namespace lt::test
