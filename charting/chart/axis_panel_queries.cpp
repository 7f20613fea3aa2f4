// What the axes ask of the series of an axis panel: which axes are in use, which series
// scale them, and the data range an automatic axis adopts (with paging).

#include <algorithm>

#include "charting/chart/custom_axis_panel.h"
#include "charting/engine/text_metrics.h"

namespace lt {

namespace {

// Folds values into the smallest (IsMin) or largest one; the first value is taken as is.
class MinMaxFold {
public:
  explicit MinMaxFold(bool IsMin) : FIsMin(IsMin) {}
  void Add(double Value) {
    // The first value replaces the starting 0 whatever it is. A maximum over -3 and -7 therefore
    // ends at -3, not 0.
    if (!FAny || (FIsMin ? Value < FResult : Value > FResult)) FResult = Value;
    FAny = true;
  }
  // 0 when nothing was folded.
  double Result() const { return FResult; }

private:
  bool FIsMin;
  bool FAny = false;
  double FResult = 0;
};

// A series is on Axis when its axis for that direction is Axis, or when it is set to both axes of
// that direction. Such a series scales, for example, the left and right axes at once.
bool OnAxis(const TChartSeries* Series, const TChartAxis* Axis, bool IsX) {
  if (IsX) return Series->GetHorizAxis() == Axis || Series->HorizAxis() == aBothHorizAxis;
  return Series->GetVertAxis() == Axis || Series->VertAxis() == aBothVertAxis;
}

}  // namespace

// Reads the FVisibleAxes list the panel keeps, with a linear search, instead of recomputing;
// CalcIsAxisVisible is the computation.
bool TCustomAxisPanel::IsAxisVisible(TChartAxis* Axis) const {
  return std::find(FVisibleAxes.begin(), FVisibleAxes.end(), Axis) != FVisibleAxes.end();
}

// False when the panel's axes or this axis are switched off. A depth axis shows only in 3D. Any
// other axis follows HasActiveSeries, which shows the axis when no series is active at all.
bool TCustomAxisPanel::CalcIsAxisVisible(TChartAxis* Axis) const {
  if (!FAxisVisible || !Axis->Visible()) return false;
  if (Axis->IsDepthAxis) return View3D();
  return HasActiveSeries(Axis, true);
}

// Order matters. The first active series that is either axis-less or on Axis decides: an axis-less
// one found first hides the axis, and one on Axis found first shows it. With no active series at
// all, Default is returned.
bool TCustomAxisPanel::HasActiveSeries(TChartAxis* Axis, bool Default) const {
  bool anyActive = false;
  for (const TChartSeries* series : FSeriesList->Items()) {
    if (!series->Active()) continue;
    anyActive = true;
    // A series that draws without axes (a pie) hides them all.
    if (!series->UseAxis()) return false;
    if (series->AssociatedToAxis(Axis)) return true;
  }
  // Some series are active, but none of them is on Axis.
  return anyActive ? false : Default;
}

// Also true for an empty series list.
bool TCustomAxisPanel::NoActiveSeries(TChartAxis* Axis) const {
  const auto& items = FSeriesList->Items();
  return std::none_of(items.begin(), items.end(),
                      [Axis](const TChartSeries* s) { return s->Active() && s->AssociatedToAxis(Axis); });
}

TChartSeries* TCustomAxisPanel::GetAxisSeries(TChartAxis* Axis) const {
  // When no active series uses Axis, inactive series count too, so an axis whose series are all
  // hidden still gets one. Otherwise this is the first active series in list order.
  const bool any = NoActiveSeries(Axis);
  for (TChartSeries* series : FSeriesList->Items())
    if ((any || series->Active()) && series->AssociatedToAxis(Axis)) return series;
  return nullptr;
}

// Uses the same fallback to inactive series. On a tie the earlier series is kept, because only a
// strictly larger Count replaces it.
TChartSeries* TCustomAxisPanel::GetAxisSeriesMaxPoints(TChartAxis* Axis) const {
  const bool any = NoActiveSeries(Axis);
  TChartSeries* most = nullptr;
  for (TChartSeries* series : FSeriesList->Items())
    if ((any || series->Active()) && series->AssociatedToAxis(Axis) && (!most || series->Count() > most->Count()))
      most = series;
  return most;
}

double TCustomAxisPanel::InternalMinMax(TChartAxis* Axis, bool IsMin, bool IsX) {
  MinMaxFold fold(IsMin);
  if (Axis->IsDepthAxis) {
    // A depth axis with non-value labels spans the z orders with half a unit on each side. With
    // FMaxZOrder 2 it runs from -0.5 to 2.5.
    if (Axis->CalcLabelStyle() != talValue) return IsMin ? -0.5 : FMaxZOrder + 0.5;
    for (TChartSeries* series : FSeriesList->Items())
      if (series->Active()) fold.Add(IsMin ? series->MinZValue() : series->MaxZValue());
    return fold.Result();
  }

  const int perPage = FPage->MaxPointsPerPage();
  const TChartSeries* first = GetAxisSeries(Axis);
  // Pages run along the X values of a vertical series, the Y values of a horizontal one.
  if (perPage > 0 && first && IsX == first->YMandatory()) {
    const TChartSeries* most = GetAxisSeriesMaxPoints(Axis);
    if (most && most->Count() > 0) {
      int firstIndex = 0;
      int lastIndex = 0;
      // Fills the first and last point indexes of the current page.
      most->CalcFirstLastPage(firstIndex, lastIndex);
      const TChartValueList& list = IsX ? *most->XValues() : *most->YValues();
      const double low = list.Value(firstIndex);
      if (IsMin) return low;
      double high = list.Value(lastIndex);
      const int count = lastIndex - firstIndex + 1;
      // A short last page keeps the scale of a full one.
      if (!FPage->ScaleLastPage() && count < perPage)
        high = high == low ? low + static_cast<double>(perPage) / count : low + perPage * (high - low) / count;
      return high;
    }
  }

  const bool any = NoActiveSeries(Axis);
  // With AutoScale, only the points of the page window are folded, value by value. The window
  // starts at FirstValueIndex and holds perPage points. Otherwise each series' own minimum or
  // maximum is used.
  const bool autoScale = FPage->AutoScale() && perPage >= 1;
  for (TChartSeries* series : FSeriesList->Items()) {
    if (!(any || series->Active()) || series->Count() == 0 || !OnAxis(series, Axis, IsX)) continue;
    if (autoScale) {
      const int start = FPage->FirstValueIndex();
      // A series too short to reach the start of the page adds nothing.
      if (series->Count() < start + 1) continue;
      // The last index that lies in both the page and the series. Start 20, 10 per page and 25
      // points give 24.
      const int end = std::min(start + perPage, series->Count()) - 1;
      const TChartValueList& list = IsX ? *series->XValues() : *series->YValues();
      for (int i = start; i <= end; ++i) fold.Add(list.Value(i));
    } else if (IsX) {
      fold.Add(IsMin ? series->MinXValue() : series->MaxXValue());
    } else {
      fold.Add(IsMin ? series->MinYValue() : series->MaxYValue());
    }
  }
  // 0 when no series added a value.
  return fold.Result();
}

int TCustomAxisPanel::MultiLineTextWidth(const std::string& Text, int& NumLines) {
  // An empty text counts as zero lines and zero width, without measuring.
  if (Text.empty()) {
    NumLines = 0;
    return 0;
  }
  return lt::MultiLineTextWidth(TextMetrics(), Text, NumLines);
}

// The widest X label over every series, active or not. The line count of each measurement is not
// used.
int TCustomAxisPanel::MaxTextWidth() {
  int widest = 0;
  for (TChartSeries* series : FSeriesList->Items())
    for (int i = 0; i < series->Count(); ++i) {
      int lines = 0;
      widest = std::max(widest, MultiLineTextWidth(series->GetXLabel(i), lines));
    }
  return widest;
}

// Unlike MaxTextWidth, only active series count here.
int TCustomAxisPanel::MaxMarkWidth() {
  int widest = 0;
  for (TChartSeries* series : FSeriesList->Items())
    if (series->Active()) widest = std::max(widest, series->MaxMarkWidth());
  return widest;
}

}  // namespace lt
