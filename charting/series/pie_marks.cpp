// Where a pie's marks stand (outside their slices, with optional legs) and which slice a
// pixel falls on.

#include <array>
#include <numbers>

#include "charting/panel/custom_vod_panel.h"
#include "charting/series/pie_series.h"
#include "charting/utils/hit_tests.h"

namespace lt {

void TPieSeries::DrawMark(int ValueIndex, const std::string& Text, TSeriesMarkPosition& Position) {
  CheckAngles();
  if (BelongsToOtherSlice(ValueIndex) || !HasAngles(ValueIndex)) return;
  double xr = 0, yr = 0;
  CalcExplodedRadius(ValueIndex, xr, yr);
  double angle = FAngles[static_cast<std::size_t>(ValueIndex)].MidAngle;
  if (ChartPanel()->Canvas().GetSupportsFullRotation()) {
    angle += std::numbers::pi + std::numbers::pi / 2;
    Marks().ZPosition = StartZ;
  } else {
    Marks().ZPosition = SliceEndZ(ValueIndex);
  }
  TMarksCallout& callout = Marks().Callout();
  const int distance = callout.Distance();
  const int length = callout.Length() + distance;
  AngleToPos(angle, xr + distance, yr + distance, Position.ArrowStart.X, Position.ArrowStart.Y);
  AngleToPos(angle, xr + length, yr + length, Position.ArrowEnd.X, Position.ArrowEnd.Y);
  TPoint& end = Position.ArrowEnd;
  const bool right = end.X > CircleXCenter();
  const bool below = end.Y > CircleYCenter();
  Position.LeftTop = {right ? end.X : end.X - Position.Width, below ? end.Y : end.Y - Position.Height};
  if (FPieMarks->VertCenter()) end.Y += below ? Position.Height / 2 : -(Position.Height / 2);

  const int leg = FPieMarks->LegSize();
  Position.UseMiddle = leg > 0;
  if (leg > 0) {
    // The leg runs level into the arrow's end; when it would reach back past the arrow's
    // start, it starts there and the end and the box move out instead.
    const int side = right ? 1 : -1;
    Position.MiddlePoint = {end.X - side * leg, end.Y};
    if (side * (Position.MiddlePoint.X - Position.ArrowStart.X) < 0) {
      Position.MiddlePoint.X = Position.ArrowStart.X;
      end.X += side * leg;
      Position.LeftTop.X += side * leg;
    }
  }
  if (FAutoMarkPosition) Marks().AntiOverlap(FirstValueIndex, ValueIndex, Position);
  TCircledSeries::DrawMark(ValueIndex, Text, Position);
}

int TPieSeries::Clicked(int X, int Y) {
  const int result = TCircledSeries::Clicked(X, Y);
  if (result != -1) return result;
  TCustomVodPanel* panel = ChartPanel();
  if (!panel) return -1;
  CheckAngles();
  TCanvas3D& canvas = panel->Canvas();
  // Slices of points added since the angles were calculated are not there yet.
  const int count = std::min(Count(), static_cast<int>(FAngles.size()));
  for (int i = 0; i < count; ++i) {
    const TPieAngle& a = FAngles[static_cast<std::size_t>(i)];
    int dx = 0, dy = 0;
    CalcExplodedOffset(i, dx, dy);
    // The arc point at the start, the centre, and the arc back from the end.
    std::array<TPoint, 32> polygon;
    AngleToPos(a.StartAngle, XRadius(), YRadius(), polygon[0].X, polygon[0].Y);
    polygon[1] = {CircleXCenter(), CircleYCenter()};
    const double step = (a.EndAngle - a.StartAngle) / 30;
    for (int k = 0; k < 30; ++k)
      AngleToPos(a.EndAngle - k * step, XRadius(), YRadius(), polygon[k + 2].X, polygon[k + 2].Y);
    for (TPoint& p : polygon) p = canvas.Calculate3DPosition(p.X + dx, p.Y - dy, EndZ);
    if (PointInPolygon({X, Y}, polygon.data(), static_cast<int>(polygon.size()) - 1)) return i;
  }
  return -1;
}

void TPieSeries::CalcSelectionPos(int ValueIndex, int& X, int& Y) const {
  CheckAngles();
  if (!HasAngles(ValueIndex)) {
    X = CircleXCenter();
    Y = CircleYCenter();
    return;
  }
  double xr = 0, yr = 0;
  CalcExplodedRadius(ValueIndex, xr, yr);
  AngleToPos(FAngles[static_cast<std::size_t>(ValueIndex)].MidAngle, xr, yr, X, Y);
}

}  // namespace lt
