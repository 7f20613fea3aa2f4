// Where the bars of a paint go: the slots of a point shared among the bar series of one
// kind, the bar size from the category axis, the pixels where each bar begins and ends,
// the axis ranges and margins the bars need, the visible points and the drawing order.

#include <algorithm>
#include <cmath>

#include "charting/canvas/vod_geometry.h"
#include "charting/core/rounding.h"
#include "charting/engine/axis.h"
#include "charting/panel/custom_vod_panel.h"
#include "charting/series/bar_series.h"

namespace lt {

// ---- slots ----

void TCustomBarSeries::DoBeforeDrawChart() {
  // Each paint recounts the slots from nothing. FOrderPos starts at 1 and grows once per slot met
  // before this series. FPreviousCount sums the points of the same-class series before it. The -1
  // marks that no point has been counted yet.
  TChartSeries::DoBeforeDrawChart();
  FOrderPos = 1;
  FPreviousCount = 0;
  FNumBars = 0;
  FMaxBarPoints = -1;
  IAxisPanel* chart = ParentChart();
  if (!chart) return;
  std::vector<int> groups;
  bool found = false;
  for (int i = 0; i < chart->SeriesCount(); ++i) {
    TChartSeries* series = chart->GetSeries(i);
    if (!series->Active()) continue;
    if (!SameClass(series)) {
      // Active series of another class do not take a slot. They only widen the point count when
      // they need Y values.
      if (series->YMandatory()) FMaxBarPoints = std::max(FMaxBarPoints, series->Count());
      continue;
    }
    // found turns true at this series and stays true, and it is set before the increments below.
    // So this series and the ones after it add slots to FNumBars but not to FOrderPos. Three side
    // series, this one second: FOrderPos 2, FNumBars 3.
    found = found || series == this;
    // FMaxBarPoints rises only when this series holds more points than any counted so far. With
    // FSideMargins one more point is added so the last bar has room: 5 points count as 6.
    if (FMaxBarPoints == -1 || FMaxBarPoints < series->Count()) {
      FMaxBarPoints = series->Count();
      if (FSideMargins && series->Count() >= 1) ++FMaxBarPoints;
    }
    switch (FMultiBar) {
      case mbNone:
      // These modes share no room, so the count stays at one slot however many series there are.
      case mbSelfStack: FNumBars = 1; break;
      case mbSide:
      case mbSideAll:
        ++FNumBars;
        if (!found) ++FOrderPos;
        break;
      case mbStacked:
      case mbStacked100: {
        // The cast rests on SameClass having passed above.
        const int group = static_cast<const TCustomBarSeries*>(series)->FStackGroup;
        // Each distinct stack group takes one slot, and series in the same group share it: groups
        // 0,0,1 give FNumBars 2.
        if (std::find(groups.begin(), groups.end(), group) == groups.end()) {
          groups.push_back(group);
          ++FNumBars;
          if (!found) ++FOrderPos;
        }
        break;
      }
    }
    if (!found) FPreviousCount += series->Count();
  }
  // The counted position is wrong when this series's group appeared earlier, so it takes its own
  // group's first-seen index instead. Groups [0,1,0] with this series third: the count gives 3,
  // the group lookup gives 1.
  if (Stacked()) {
    const auto own = std::find(groups.begin(), groups.end(), FStackGroup);
    if (own != groups.end()) FOrderPos = static_cast<int>(own - groups.begin()) + 1;
  }
  const int perPage = chart->GetPointsPerPage();
  // A self-stacked series fills one category, so a page of 0 points falls back to FNumBars, which
  // is 1 here. A positive page size always replaces the counted maximum.
  if (FMultiBar == mbSelfStack) FMaxBarPoints = perPage != 0 ? perPage : FNumBars;
  else if (perPage > 0) FMaxBarPoints = perPage;
}

// ---- bar size and margins ----

void TCustomBarSeries::InternalApplyBarMargin(int& Margin1, int& Margin2) {
  const TChartAxis* axis = CategoryAxis();
  // A custom size wins over every computed one.
  if (FCustomBarSize != 0) {
    FBarSize = FCustomBarSize;
  } else if (FMaxBarPoints < 1 || FNumBars < 1 || !axis) {
    // No point counted, or this series not counted among the slots (it was not active
    // when the paint counted them): no room to share.
    FBarSize = 0;
  } else {
    const int length = axis->AxisLength;
    // The room per point is the axis length shared by the counted points: 600 pixels over 6 points
    // gives 100.
    int space = length / FMaxBarPoints;
    if (FAutoBarSize) {
      // Auto size takes the axis range plus two instead: an axis from 0 to 4 counts 6 points, so
      // 600 pixels give 100 each.
      const double points = 2.0 + axis->Maximum() - axis->Minimum();
      space = points > 0 ? Round(length / points) : 0;
    }
    // The percent of the room is split among the slots: 70% of 100 is 70, over 2 slots 35, then
    // made even at 36.
    FBarSize = Round(FBarWidthPercent * 0.01 * space) / FNumBars;
    // An even size keeps the bar centred on its point.
    if (FBarSize > 0 && FBarSize % 2 == 1) ++FBarSize;
  }
  // Both margins grow even when FBarSize is 0, in which case they grow by 0.
  const int margin = BarMargin();
  Margin1 += margin;
  Margin2 += margin;
}

int TCustomBarSeries::BarMargin() const {
  // mbSideAll puts each bar in a category of its own, so only one bar width overhangs. Other modes
  // overhang by all the slots: size 36 with 2 slots gives 72.
  const int all = FMultiBar == mbSideAll ? FBarSize : FBarSize * FNumBars;
  // Without side margins the bars are centred on the point, so only half of that width spills past
  // each end: 72 becomes 36.
  return FSideMargins ? all : all / 2;
}

int TCustomBarSeries::ApplyBarOffset(int Position) const {
  // The offset is a percent of the bar size: 50% of 36 moves the bar 18 pixels.
  return FOffsetPercent == 0 ? Position : Position + Round(FOffsetPercent * FBarSize * 0.01);
}

void TBarSeries::CalcHorizMargins(int& LeftMargin, int& RightMargin) {
  TCustomBarSeries::CalcHorizMargins(LeftMargin, RightMargin);
  // Vertical bars lie along the horizontal category axis, so their bar margins go left and right.
  InternalApplyBarMargin(LeftMargin, RightMargin);
}

void TBarSeries::CalcVerticalMargins(int& TopMargin, int& BottomMargin) {
  TCustomBarSeries::CalcVerticalMargins(TopMargin, BottomMargin);
  // Point 0 serves as the measure because a vertical bar mark is as tall as the font for every
  // point. The extra pixel is added only when there is a mark.
  int length = CalcMarkLength(0);
  if (length <= 0) return;
  ++length;
  const bool inverted = GetVertAxis() && GetVertAxis()->Inverted();
  // Room goes below only when some value falls under the origin. Room goes above unless every
  // value sits at or below it. An inverted axis swaps the two sides.
  if (UseYOrigin() && MinYValue() < YOrigin()) (inverted ? TopMargin : BottomMargin) += length;
  if (!(UseYOrigin() && MaxYValue() <= YOrigin())) (inverted ? BottomMargin : TopMargin) += length;
}

void THorizBarSeries::CalcVerticalMargins(int& TopMargin, int& BottomMargin) {
  TCustomBarSeries::CalcVerticalMargins(TopMargin, BottomMargin);
  InternalApplyBarMargin(TopMargin, BottomMargin);
}

void THorizBarSeries::CalcHorizMargins(int& LeftMargin, int& RightMargin) {
  TCustomBarSeries::CalcHorizMargins(LeftMargin, RightMargin);
  // -1 asks for the widest mark of all the points, since mark widths differ from point to point.
  int length = CalcMarkLength(-1);
  if (length >= 1) ++length;
  const bool inverted = GetHorizAxis() && GetHorizAxis()->Inverted();
  if (UseYOrigin() && MinXValue() < YOrigin()) LeftMargin += length;
  if (!(UseYOrigin() && MaxXValue() <= YOrigin())) (inverted ? LeftMargin : RightMargin) += length;
}

// ---- stacks and origins ----

double TCustomBarSeries::PointOrigin(int ValueIndex, bool SumAll) const {
  if (FMultiBar == mbSelfStack) {
    double sum = 0;
    // A self-stacked segment starts where the earlier segments of the same series end: values
    // 3,4,5 put index 2 at 7.
    for (int i = 0; i < ValueIndex; ++i) sum += MandatoryValueList()->Value(i);
    return sum;
  }
  if (!Stacked()) return FYOrigin;
  const IAxisPanel* chart = ParentChart();
  if (!chart) return 0;
  // The sign of this point decides which values build its stack, so positive bars stack only on
  // positives and negative ones only on negatives.
  const bool positive = MandatoryValueList()->Value(ValueIndex) >= 0;
  double sum = 0;
  for (int i = 0; i < chart->SeriesCount(); ++i) {
    const TChartSeries* series = chart->GetSeries(i);
    // Without SumAll only the series before this one count. With SumAll every series of the group
    // counts by its absolute value, which gives the 100% total. A=5, B=-2, this=3: the origin is 5
    // and the total is 10.
    if (!SumAll && series == this) break;
    // A series too short to have this index adds nothing.
    if (!series->Active() || !SameClass(series) || series->Count() <= ValueIndex) continue;
    if (static_cast<const TCustomBarSeries*>(series)->FStackGroup != FStackGroup) continue;
    const double value = series->GetOriginValue(ValueIndex);
    if (SumAll) sum += std::fabs(value);
    else if (positive ? value > 0 : value < 0) sum += value;
  }
  return sum;
}

int TCustomBarSeries::GetOriginPos(int ValueIndex) const {
  int origin = 0;
  // Vertical bars default to the end pixel of the vertical axis and horizontal ones to the start
  // pixel of the horizontal axis. These are used only when no Y origin applies.
  if (YMandatory()) {
    if (const TChartAxis* axis = GetVertAxis()) origin = axis->EndPixel;
  } else if (const TChartAxis* axis = GetHorizAxis()) {
    origin = axis->StartPixel;
  }
  return InternalGetOriginPos(ValueIndex, origin);
}

int TCustomBarSeries::InternalGetOriginPos(int ValueIndex, int DefaultOrigin) const {
  const double origin = PointOrigin(ValueIndex, false);
  switch (FMultiBar) {
    case mbStacked:
    case mbSelfStack: return CalcPosValue(origin);
    case mbStacked100: {
      const double total = PointOrigin(ValueIndex, true);
      // The origin is scaled to a percent of the stack: 5 of 10 is 50. A zero total has no scale
      // and gives pixel 0, and SkipsPoint hides such points.
      return total == 0 ? 0 : CalcPosValue(origin * 100 / total);
    }
    // Side-by-side and plain bars start at the Y origin only when FUseYOrigin is set.
    default: return FUseYOrigin ? CalcPosValue(origin) : DefaultOrigin;
  }
}

bool TCustomBarSeries::SkipsPoint(int ValueIndex) const {
  // A point coloured clNone is neither drawn, marked nor clickable.
  if (GetValueColor(ValueIndex) == clNone) return true;
  // A stack of nothing has no height to show, not even at pixel 0.
  return FMultiBar == mbStacked100 && PointOrigin(ValueIndex, true) == 0;
}

// ---- positions ----

int TCustomBarSeries::CalcCategoryPosValue(double Value) const {
  // Vertical bars (YMandatory) spread their categories along X, horizontal bars along Y.
  return YMandatory() ? CalcXPosValue(Value) : CalcYPosValue(Value);
}

int TCustomBarSeries::BarCategoryPos(int ValueIndex) const {
  const int half = FBarSize / 2;
  int position;
  if (FMultiBar == mbSideAll) {
    // mbSideAll gives each point its own category after those of the earlier series: 5 earlier
    // points, index 2, category 7.
    position = CalcCategoryPosValue(FPreviousCount + ValueIndex) - half;
  } else if (FMultiBar == mbSelfStack) {
    // The whole self-stacked series stands at the category of its series index.
    position = CalcCategoryPosValue(SeriesIndex()) - half;
  } else {
    position = CalcCategoryPosValue(NotMandatoryValueList()->Value(ValueIndex));
    // Each slot is shifted by whole bar sizes from the point. With 2 slots of 36, slot 1 gets
    // 36*(1-1-1) = -36 and slot 2 gets 0, so the pair spans -36..+36 around the point.
    if (FMultiBar == mbNone) position -= half;
    else position += Round(FBarSize * ((FOrderPos - FNumBars * 0.5) - 1.0));
  }
  return ApplyBarOffset(position);
}

int TCustomBarSeries::BarValuePos(int ValueIndex) const {
  const double value = MandatoryValueList()->Value(ValueIndex);
  switch (FMultiBar) {
    case mbStacked:
    // A stacked bar ends at its origin plus its value.
    case mbSelfStack: return CalcPosValue(PointOrigin(ValueIndex, false) + value);
    case mbStacked100: {
      const double total = PointOrigin(ValueIndex, true);
      // (origin + value) * 100 / total: origin 5, value 3, total 10 ends at 80.
      return total == 0 ? 0 : CalcPosValue((PointOrigin(ValueIndex, false) + value) * 100 / total);
    }
    default: return CalcPosValue(value);
  }
}

bool TCustomBarSeries::TouchingBars() const {
  // Only a full-width, computed size lets each bar reach its neighbour.
  return FBarWidthPercent == 100 && FCustomBarSize == 0 && FMultiBar != mbSelfStack;
}

TRect TBarSeries::CalcBarBounds(int ValueIndex) const {
  const TChartPen& pen = *FPen;
  // A visible pen counts at least one pixel even when its width is 0.
  const int w = pen.Visible() ? std::max(1, pen.Width()) : 0;
  TRect r;
  r.Left = CalcXPos(ValueIndex);
  if (TouchingBars()) {
    // On an inverted axis the next point lies to the left, so the bar ends at the previous point.
    // Point 0 falls back to the bar size plus the pen.
    if (GetHorizAxis() && GetHorizAxis()->Inverted())
      r.Right = ValueIndex > 0 ? CalcXPos(ValueIndex - 1) : r.Left + BarSize() + w;
    else
      r.Right = ValueIndex < Count() - 1 ? CalcXPos(ValueIndex + 1) + 1 - w / 2 : r.Left + BarSize() + 1 - w / 2;
  } else {
    // Non-touching bars span the size plus one pixel, counting both ends.
    r.Right = r.Left + BarSize() + 1;
  }
  r.Top = CalcYPos(ValueIndex);
  // The origin may lie above the value end for negative bars, which is why the check below tests
  // which side is lower.
  r.Bottom = GetOriginPos(ValueIndex);
  if (!pen.Visible()) {
    // Without an outline the fill stops one pixel short: give that pixel back.
    if (r.Bottom > r.Top) ++r.Bottom;
    else ++r.Top;
    ++r.Right;
  }
  return r;
}

TRect THorizBarSeries::CalcBarBounds(int ValueIndex) const {
  const TChartPen& pen = *FPen;
  // Here the pen width is taken as it is, without the one-pixel minimum of vertical bars.
  const int w = pen.Visible() ? pen.Width() : 0;
  TRect r;
  r.Top = CalcYPos(ValueIndex);
  // Touching horizontal bars reach the neighbouring point's Y. An inverted vertical axis swaps
  // which neighbour that is, and the end point falls back to the bar size minus the pen.
  if (TouchingBars()) {
    if (GetVertAxis() && GetVertAxis()->Inverted())
      r.Bottom = ValueIndex < Count() - 1 ? CalcYPos(ValueIndex + 1) : r.Top + BarSize() - w;
    else
      r.Bottom = ValueIndex > 0 ? CalcYPos(ValueIndex - 1) : r.Top + BarSize() - w;
  } else {
    r.Bottom = r.Top + BarSize() - 1;
  }
  r.Right = CalcXPos(ValueIndex);
  r.Left = GetOriginPos(ValueIndex);
  if (!pen.Visible()) {
    // A bar growing right extends its right edge. One growing left of its origin moves both
    // horizontal edges one pixel the other way.
    if (r.Left < r.Right) {
      ++r.Right;
    } else {
      ++r.Left;
      --r.Right;
    }
    ++r.Bottom;
  }
  return r;
}

void TBarSeries::CalcSelectionPos(int ValueIndex, int& X, int& Y) const {
  // The selection mark stands at the value end, centred across the bar.
  X = CalcXPos(ValueIndex) + BarSize() / 2;
  Y = CalcYPos(ValueIndex);
}

void THorizBarSeries::CalcSelectionPos(int ValueIndex, int& X, int& Y) const {
  X = CalcXPos(ValueIndex);
  Y = CalcYPos(ValueIndex) + BarSize() / 2;
}

// ---- axis ranges ----

double TCustomBarSeries::MaxMandatoryValue(double Value) {
  double result = Value;
  if (FMultiBar == mbStacked100) {
    // A 100% stack always tops out at 100, and a self-stack at the sum of its values.
    result = 100;
  } else if (FMultiBar == mbSelfStack) {
    result = MandatoryValueList()->Total();
  } else if (FMultiBar == mbStacked) {
    // The axis must reach the highest stack end, not just the highest single value.
    for (int i = 0; i < Count(); ++i)
      result = std::max(result, PointOrigin(i, false) + MandatoryValueList()->Value(i));
  }
  // With FUseYOrigin the range is widened to include the origin so every bar's base is on the
  // axis.
  return FUseYOrigin ? std::max(result, FYOrigin) : result;
}

double TCustomBarSeries::MinMandatoryValue(double Value) {
  double result = Value;
  if (FMultiBar == mbStacked100) {
    // 100% stacks start from 0 and go lower only for negative shares. Zero-total points are
    // skipped, as they are never drawn.
    result = 0;
    for (int i = 0; i < Count(); ++i) {
      const double total = PointOrigin(i, true);
      if (total != 0)
        result = std::min(result, (PointOrigin(i, false) + MandatoryValueList()->Value(i)) * 100 / total);
    }
  } else if (FMultiBar == mbStacked || FMultiBar == mbSelfStack) {
    for (int i = 0; i < Count(); ++i)
      result = std::min(result, PointOrigin(i, false) + MandatoryValueList()->Value(i));
  }
  return FUseYOrigin ? std::min(result, FYOrigin) : result;
}

double TCustomBarSeries::CategoryMaxValue(double Value) const {
  // mbSideAll categories run up to the last point after the earlier series: 5 + 3 - 1 = 7.
  if (FMultiBar == mbSideAll) return Count() + FPreviousCount - 1;
  // A self-stack fills the single category of its series index.
  if (FMultiBar == mbSelfStack) return SeriesIndex();
  return Value;
}

double TCustomBarSeries::CategoryMinValue(double Value) const {
  return FMultiBar == mbSelfStack ? SeriesIndex() : Value;
}

// ---- visible points ----

bool TCustomBarSeries::IsPointInChartRect(int ValueIndex) const {
  IAxisPanel* chart = ParentChart();
  if (!chart) return false;
  const TRect bar = OrientRectangle(CalcBarBounds(ValueIndex));
  const TRect& r = chart->Panel()->ChartRect;
  // Touching an edge counts as inside, so a bar that just reaches the chart rectangle stays
  // visible.
  return bar.Left <= r.Right && bar.Right >= r.Left && bar.Top <= r.Bottom && bar.Bottom >= r.Top;
}

void TCustomBarSeries::CalcFirstLastVisibleIndex() {
  const int count = Count();
  // A self-stack is one bar, so every point is visible. An empty series gives -1 for both ends.
  if (FMultiBar == mbSelfStack) {
    FirstValueIndex = count > 0 ? 0 : -1;
    LastValueIndex = count - 1;
    return;
  }
  IAxisPanel* chart = ParentChart();
  if (chart && chart->GetPointsPerPage() == 1) {
    // Pages are numbered from 1: page 3 shows index 2, and a page past the last point shows none.
    const int index = chart->GetPage() - 1;
    FirstValueIndex = LastValueIndex = index < count ? index : -1;
    return;
  }
  TChartSeries::CalcFirstLastVisibleIndex();
  if (FirstValueIndex < 0 || LastValueIndex < 0) return;
  const TChartValueList& category = *NotMandatoryValueList();
  while (LastValueIndex < count - 1 && IsPointInChartRect(LastValueIndex + 1)) ++LastValueIndex;
  while (LastValueIndex < count - 1 && category.Value(LastValueIndex + 1) == category.Value(LastValueIndex))
    ++LastValueIndex;
  while (FirstValueIndex > 0 && IsPointInChartRect(FirstValueIndex - 1)) --FirstValueIndex;
  while (FirstValueIndex > 0 && category.Value(FirstValueIndex - 1) == category.Value(FirstValueIndex))
    --FirstValueIndex;
}

// ---- depth and drawing order ----

void TCustomBarSeries::CalcZOrder() {
  IAxisPanel* chart = ParentChart();
  // Multi-bar series take the z-order of the first active series of their class before them, so
  // they share one depth row. The first such series falls through to the base.
  if (FMultiBar != mbNone && chart) {
    for (int i = 0; i < chart->SeriesCount(); ++i) {
      TChartSeries* series = chart->GetSeries(i);
      if (series == this) break;
      if (series->Active() && SameClass(series)) {
        FInternalZOrder = series->ZOrder();
        return;
      }
    }
  }
  TChartSeries::CalcZOrder();
}

void TCustomBarSeries::CalcDepthPositions() {
  TChartSeries::CalcDepthPositions();
  if (FDepthPercent == 0) return;
  // FDepthPercent of the depth is kept, centred: depth 40 at 50% trims 10 from each end, leaving
  // 20.
  const int d = Round((EndZ - StartZ) * (100 - FDepthPercent) * 0.005);
  StartZ += d;
  EndZ -= d;
}

bool TBarSeries::MoreSameZOrder() const {
  // mbSideAll bars never share a z-order with the following series.
  return MultiBar() != mbSideAll && TCustomBarSeries::MoreSameZOrder();
}

bool TCustomBarSeries::DrawSeriesForward(int) const {
  // Self-stacks always draw forward. Other bars draw backward along an inverted category axis.
  if (FMultiBar == mbSelfStack) return true;
  const TChartAxis* axis = CategoryAxis();
  return !(axis && axis->Inverted());
}

std::vector<int> TCustomBarSeries::SortDrawSeries(int A, int B, int ValueIndex) const {
  const IAxisPanel* chart = ParentChart();
  // Only stacked bars at a real point reorder. Every other case keeps the base order.
  if (!Stacked() || ValueIndex < 0 || !chart) return TChartSeries::SortDrawSeries(A, B, ValueIndex);
  // Bars below the origin grow away from it downward: draw them from the outermost in.
  std::vector<int> below, above;
  // Series run from A up to but not including B. Inactive or empty series are left out, and series
  // too short for the index count as above.
  for (int i = A; i < B; ++i) {
    const TChartSeries* series = chart->GetSeries(i);
    if (!series->Active() || series->Count() == 0) continue;
    const bool under =
        ValueIndex < series->Count() && series->MandatoryValueList()->Value(ValueIndex) < FYOrigin;
    (under ? below : above).push_back(i);
  }
  // With series 0..3 and series 1 and 3 below, the order is 3,1,0,2.
  std::reverse(below.begin(), below.end());
  below.insert(below.end(), above.begin(), above.end());
  return below;
}

std::vector<int> TCustomBarSeries::SortDrawPoints(int A, int B) const {
  if (FMultiBar != mbSelfStack) return TChartSeries::SortDrawPoints(A, B);
  // The segments below the origin first, outermost in, then those above it, so each
  // segment is drawn over the one further out.
  std::vector<int> below, above;
  // Points run from A to B inclusive.
  for (int i = A; i <= B; ++i)
    (PointOrigin(i, false) + MandatoryValueList()->Value(i) < FYOrigin ? below : above).push_back(i);
  std::reverse(below.begin(), below.end());
  below.insert(below.end(), above.begin(), above.end());
  const TChartAxis* axis = CategoryAxis();
  // On an inverted category axis the whole order is reversed.
  if (axis && axis->Inverted()) std::reverse(below.begin(), below.end());
  return below;
}

}  // namespace lt
