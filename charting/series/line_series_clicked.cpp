// The mouse over the line family: which point, pointer, line segment or area segment
// lies under a screen position.

#include <algorithm>
#include <cstdlib>

#include "charting/panel/custom_vod_panel.h"
#include "charting/series/line_series.h"
#include "charting/utils/hit_tests.h"

namespace lt {

int TCustomSeries::Clicked(int X, int Y) {
  // The mouse is taken to the series' own depth first.
  if (ParentChart()) Canvas().Calculate2DPosition(X, Y, StartZ);
  const int index = TCustomLineSeries::Clicked(X, Y);
  if (index != -1) return index;
  if (FirstValueIndex < 0 || LastValueIndex < 0) return -1;
  const TPoint mouse{X, Y};
  TPoint previous{0, 0};
  // A line that enters from the point before the first visible one is clickable too.
  const int start = FClickableLine ? std::max(0, FirstValueIndex - 1) : FirstValueIndex;
  const int last = std::min(LastValueIndex, Count() - 1);
  for (int t = start; t <= last; ++t) {
    const TPoint p{CalcXPos(t), CalcYPos(t)};
    if (FPointer->Visible() && ClickedPointer(t, p.X, p.Y, X, Y)) {
      if (OnClickPointer) OnClickPointer(this, t, X, Y);
      return t;
    }
    if (p == mouse) return t;
    if (t > start && FClickableLine) {
      if (CheckPointInLine(mouse, previous, p)) return t - 1;
      if (FDrawArea && CheckPointInArea(mouse, previous, p, t)) return t - 1;
    }
    previous = p;
  }
  return -1;
}

bool TCustomSeries::CheckPointInLine(const TPoint& Mouse, const TPoint& Previous, const TPoint& P) const {
  if (Is3D()) {
    // The ribbon the segment draws across the series' depth.
    const int w = ParentChart()->SeriesWidth3D();
    const int h = ParentChart()->SeriesHeight3D();
    const TPoint ribbon[4] = {P, {P.X + w, P.Y - h}, {Previous.X + w, Previous.Y - h}, Previous};
    return PointInPolygon(Mouse, ribbon, 3);
  }
  if (FStairs) {
    const TPoint corner = StairsCorner(Previous.X, Previous.Y, P.X, P.Y);
    return PointInLine(Mouse, Previous, corner) || PointInLine(Mouse, corner, P);
  }
  return PointInLine(Mouse, Previous, P);
}

bool TCustomSeries::CheckPointInArea(const TPoint& Mouse, const TPoint& Previous, const TPoint& P, int Index) const {
  const int origin = GetOriginPos(Index);
  const int oldOrigin = GetOriginPos(Index - 1);
  TPoint a = Previous;
  TPoint b = P;
  const bool vertical = YMandatory();
  if (FStairs) {
    // Both upper corners at the level of the step.
    const TPoint& levelPoint = FInvertedStairs ? P : Previous;
    if (vertical)
      a.Y = b.Y = levelPoint.Y;
    else
      a.X = b.X = levelPoint.X;
  }
  const TPoint area[4] = {a, b, vertical ? TPoint{P.X, origin} : TPoint{origin, P.Y},
                          vertical ? TPoint{Previous.X, oldOrigin} : TPoint{oldOrigin, Previous.Y}};
  return PointInPolygon(Mouse, area, 3);
}

bool TCustomSeries::ClickedPointer(int ValueIndex, int PX, int PY, int X, int Y) {
  PreparePointer(ValueIndex);
  if (DoGetPointerStyle(ValueIndex) == psNothing) return false;
  return std::abs(PX - X) < FPointer->HorizSize() && std::abs(PY - Y) < FPointer->VertSize();
}

bool TCustomSeries::RaiseClicked() const {
  return TCustomLineSeries::RaiseClicked() || (FPointer->Visible() && OnClickPointer);
}

}  // namespace lt
