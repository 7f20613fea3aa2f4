// How a series takes its place in depth, walks its points when the chart draws it,
// pages them, and answers the mouse.

#include <algorithm>
#include <numeric>
#include <string>

#include "charting/engine/axis.h"
#include "charting/engine/series.h"
#include "charting/panel/custom_vod_panel.h"

namespace lt {

// ---- depth ----

void TChartSeries::CalcZOrder() {
  // Without a chart there is no shared maximum to read or raise.
  if (!FParentChart) return;
  // An explicit order (not -1) only raises the chart's maximum so that later automatic series
  // stack behind it; FInternalZOrder is left untouched.
  if (FZOrder != -1) {
    FParentChart->SetMaxZOrder(std::max(FParentChart->MaxZOrder(), FZOrder));
    return;
  }
  const TCustomVodPanel* panel = FParentChart->Panel();
  // In 3D each automatic series takes the next free slot, for example maximum 2 gives this series
  // 3. In 2D every automatic series shares slot 0.
  if (panel && panel->View3D()) {
    FParentChart->SetMaxZOrder(FParentChart->MaxZOrder() + 1);
    FInternalZOrder = FParentChart->MaxZOrder();
  } else {
    FInternalZOrder = 0;
  }
}

// Example: SeriesWidth3D 10 and internal order 2 give StartZ 20. FDepth -1 then gives EndZ 30 and
// MiddleZ 25, while FDepth 4 gives EndZ 24 and MiddleZ 22. Marks are placed at the middle.
void TChartSeries::CalcDepthPositions() {
  const int perSeries = FParentChart ? FParentChart->SeriesWidth3D() : 0;
  StartZ = perSeries * FInternalZOrder;
  EndZ = StartZ + (FDepth == -1 ? perSeries : FDepth);
  MiddleZ = (StartZ + EndZ) / 2;
  FMarks.ZPosition = MiddleZ;
}

// True only when the panel applies z orders and another active series that does not set
// IgnoreSameZOrder shares this order.
bool TChartSeries::MoreSameZOrder() const {
  if (!FParentChart) return false;
  const TCustomVodPanel* panel = FParentChart->Panel();
  if (!panel || !panel->ApplyZOrder) return false;
  for (int i = 0; i < FParentChart->SeriesCount(); ++i) {
    const TChartSeries* other = FParentChart->GetSeries(i);
    if (other != this && other->Active() && !other->IgnoreSameZOrder && other->ZOrder() == ZOrder()) return true;
  }
  return false;
}

// True when no active series earlier in the chart's list shares this order. It is false for an
// inactive series or one with no chart.
bool TChartSeries::FirstInZOrder() const {
  if (!FActive || !FParentChart) return false;
  for (int i = 0; i < FParentChart->SeriesCount(); ++i) {
    const TChartSeries* other = FParentChart->GetSeries(i);
    if (other == this) return true;
    if (other->Active() && other->ZOrder() == ZOrder()) return false;
  }
  return true;
}

// ---- the drawing passes ----

void TChartSeries::DoBeforeDrawValues() {
  // Chart tools hear the event before the user's handler; DoAfterDrawValues keeps the same order.
  if (FParentChart) FParentChart->BroadcastSeriesToolEvent(this, cteBeforeDrawSeries);
  if (BeforeDrawValues) BeforeDrawValues(this);
}

void TChartSeries::DoAfterDrawValues() {
  if (FParentChart) FParentChart->BroadcastSeriesToolEvent(this, cteAfterDrawSeries);
  if (AfterDrawValues) AfterDrawValues(this);
}

// FirstValueIndex and LastValueIndex are both inclusive; when First is greater than Last, nothing
// is drawn.
void TChartSeries::DrawAllValues() {
  if (DrawValuesForward()) {
    for (int i = FirstValueIndex; i <= LastValueIndex; ++i) DrawValueInEntity(i);
  } else {
    for (int i = LastValueIndex; i >= FirstValueIndex; --i) DrawValueInEntity(i);
  }
}

// When the canvas records entities, each point's drawing is grouped under an entity named by its
// index.
void TChartSeries::DrawValueInEntity(int ValueIndex) {
  TCustomVodPanel* panel = FParentChart ? FParentChart->Panel() : nullptr;
  TCanvas3D* canvas = panel && panel->Canvas().RecordsEntities() ? &panel->Canvas() : nullptr;
  if (canvas) canvas->BeginEntity(std::to_string(ValueIndex));
  DrawValue(ValueIndex);
  if (canvas) canvas->EndEntity();
}

// A series with FYMandatory follows the horizontal axis, and inverted rotation flips it: an
// inverted axis under that rotation draws forward. Otherwise only an inverted vertical axis
// reverses the order.
bool TChartSeries::DrawValuesForward() const {
  const bool rotated = FParentChart && FParentChart->InvertedRotation();
  if (FYMandatory) {
    const bool inverted = FGetHorizAxis && FGetHorizAxis->Inverted();
    return rotated ? inverted : !inverted;
  }
  return !(FGetVertAxis && FGetVertAxis->Inverted());
}

bool TChartSeries::DrawSeriesForward(int) const { return !(FParentChart && FParentChart->InvertedRotation()); }

// B is exclusive here: A=2, B=5 gives {2,3,4}, and B<=A gives nothing. SortDrawPoints below is
// inclusive, so A=2, B=5 gives {2,3,4,5}.
std::vector<int> TChartSeries::SortDrawSeries(int A, int B, int) const {
  std::vector<int> order(static_cast<std::size_t>(std::max(B - A, 0)));
  std::iota(order.begin(), order.end(), A);
  return order;
}

std::vector<int> TChartSeries::SortDrawPoints(int A, int B) const {
  std::vector<int> order(static_cast<std::size_t>(std::max(B - A + 1, 0)));
  std::iota(order.begin(), order.end(), A);
  return order;
}

// ---- pages ----

void TChartSeries::CalcFirstLastPage(int& First, int& Last) const {
  const int count = Count();
  if (count == 0) {
    First = Last = -1;
    return;
  }
  // Without a chart, or with fewer than one point per page, every point is on the one page.
  const int perPage = FParentChart ? FParentChart->GetPointsPerPage() : 0;
  if (perPage < 1) {
    First = 0;
    Last = count - 1;
    return;
  }
  // Pages are counted from 1. Example: 25 points, 10 per page, page 3 gives First 20; Last 29 is
  // past the end, so it becomes 25%10+20-1 = 24.
  First = (FParentChart->GetPage() - 1) * perPage;
  // A page past the end falls back to an earlier page: 20 points, 10 per page, page 3 gives First
  // max(0, 2-1)*10 = 10, so points 10..19.
  if (First >= count) First = std::max(0, count / perPage - 1) * perPage;
  Last = First + perPage - 1;
  if (Last >= count) Last = count % perPage + First - 1;
}

// ---- the mouse ----

int TChartSeries::GetCursorValueIndex() {
  // Gives the index of the point under the cursor from Clicked, or -1 when there is no panel.
  const TCustomVodPanel* panel = FParentChart ? FParentChart->Panel() : nullptr;
  if (!panel) return -1;
  const TPoint p = panel->GetCursorPos();
  return Clicked(p.X, p.Y);
}

void TChartSeries::GetCursorValues(double& X, double& Y) const {
  const TCustomVodPanel* panel = FParentChart ? FParentChart->Panel() : nullptr;
  // With no panel, a default TPoint is converted through the axes anyway.
  const TPoint p = panel ? panel->GetCursorPos() : TPoint{};
  X = XScreenToValue(p.X);
  Y = YScreenToValue(p.Y);
}

bool TChartSeries::CheckMouse(int X, int Y) {
  // With neither a custom cursor nor enter/leave handlers there is nothing to react to, so the hit
  // test is skipped.
  if (FCursor == crDefault && !OnMouseEnter && !OnMouseLeave) return false;
  if (Clicked(X, Y) != -1) {
    TCustomVodPanel* panel = FParentChart ? FParentChart->Panel() : nullptr;
    if (FCursor != crDefault && panel) panel->SetCursor(FCursor);
    // FMouseInside makes enter and leave fire once per crossing, not on every move.
    if (!FMouseInside) {
      FMouseInside = true;
      if (OnMouseEnter) OnMouseEnter(this);
    }
    return true;
  }
  if (FMouseInside) {
    FMouseInside = false;
    if (OnMouseLeave) OnMouseLeave(this);
  }
  return false;
}

}  // namespace lt
