// The marks of bars (where they stand beyond the end of each bar and the room they take)
// and the click test of bars.

#include <algorithm>
#include <array>

#include "charting/panel/custom_vod_panel.h"
#include "charting/series/bar_series.h"
#include "charting/utils/hit_tests.h"

namespace lt {

// ---- room of the marks ----

int TCustomBarSeries::CalcMarkLength(int ValueIndex) {
  // No points, hidden marks or no chart take no room.
  if (Count() == 0 || !Marks().Visible() || !ParentChart()) return 0;
  // The mark font is set first so the measures below use it.
  ParentChart()->Panel()->Canvas().AssignFont(&Marks().Font());
  // The text size, plus the callout, plus the frame on both sides: font 12, callout 8, frame 1
  // make 22.
  int length = InternalCalcMarkLength(ValueIndex) + Marks().Callout().Length();
  if (Marks().Frame().Visible()) length += 2 * Marks().Frame().Width();
  return length;
}

// Vertical bar marks stand above or below the bar, so their room is the font height whatever the
// point.
int TBarSeries::InternalCalcMarkLength(int) { return ParentChart()->Panel()->Canvas().GetFontHeight(); }

int THorizBarSeries::InternalCalcMarkLength(int ValueIndex) {
  // -1 asks for the widest mark for the margin; any other index asks for that point's text width.
  return ValueIndex == -1 ? MaxMarkWidth() : Marks().TextWidth(ValueIndex);
}

// ---- placing the marks ----

void TBarSeries::DrawMark(int ValueIndex, const std::string& Text, TSeriesMarkPosition& Position) {
  // Skipped points get no mark.
  if (SkipsPoint(ValueIndex)) return;
  const int h = BarSize() / 2;
  const int distance = Marks().Callout().Distance();
  int d = Marks().Callout().Length() + distance;
  // Screen Y grows downward, so an origin at or below the arrow start means the bar rises.
  if (GetOriginPos(ValueIndex) >= Position.ArrowStart.Y) {
    // The bar rises from its origin: the mark stands above it.
    Position.ArrowStart.Y -= distance;
  } else {
    // A falling bar puts its mark below the end, past its own height. Callout 8, distance 4 and
    // height 15 give d = -27, moving the mark 27 pixels down.
    d = -d - Position.Height;
    Position.ArrowStart.Y += distance;
  }
  // The half bar size moves the mark from the bar's left edge to its centre.
  Position.LeftTop.X += h;
  Position.LeftTop.Y -= d;
  Position.ArrowEnd.X += h;
  Position.ArrowEnd.Y -= d;
  Position.ArrowStart.X += h;
  // Anti-overlap is checked against the marks from the first visible point on.
  if (AutoMarkPosition()) Marks().AntiOverlap(FirstValueIndex, ValueIndex, Position);
  TCustomBarSeries::DrawMark(ValueIndex, Text, Position);
}

void THorizBarSeries::DrawMark(int ValueIndex, const std::string& Text, TSeriesMarkPosition& Position) {
  if (SkipsPoint(ValueIndex)) return;
  const int h = BarSize() / 2;
  const int distance = Marks().Callout().Distance();
  int d = Marks().Callout().Length() + distance;
  // A bar that grows to the left of its origin has its mark on the left.
  const bool leftward = GetOriginPos(ValueIndex) > Position.ArrowStart.X;
  // Callout 8, distance 4, width 30: rightward d is 12 and LeftTop moves +27; leftward d is -42
  // and LeftTop moves -27.
  if (leftward) d = -d - Position.Width;
  Position.LeftTop.X += d + Position.Width / 2;
  Position.LeftTop.Y += Position.Height / 2 + h;
  Position.ArrowEnd.X += d;
  Position.ArrowEnd.Y += h;
  Position.ArrowStart.Y += h;
  Position.ArrowStart.X += leftward ? -distance : distance;
  TCustomBarSeries::DrawMark(ValueIndex, Text, Position);
}

// ---- click test ----

int TCustomBarSeries::Clicked(int X, int Y) {
  if (FirstValueIndex < 0 || LastValueIndex < 0 || !ParentChart()) return -1;
  // The end is clamped so the loop never reads past the current count. The lowest hit index wins.
  const int last = std::min(LastValueIndex, Count() - 1);
  for (int i = FirstValueIndex; i <= last; ++i)
    if (!SkipsPoint(i) && InternalClicked(i, {X, Y})) return i;
  return -1;
}

bool TCustomBarSeries::BarClicked(int ValueIndex, const TPoint& P, bool Vertical) {
  TCustomVodPanel& panel = *ParentChart()->Panel();
  TCanvas3D& canvas = panel.Canvas();
  const bool is3D = panel.View3D();
  // c is the bar's edge across the category; v1 and v2 are its value end and origin, sorted so v1
  // <= v2.
  const int c = BarCategoryPos(ValueIndex);
  const int size = FBarSize;
  int v1 = BarValuePos(ValueIndex);
  int v2 = GetOriginPos(ValueIndex);
  if (v1 > v2) std::swap(v1, v2);
  // These lambdas let one test serve both orientations by swapping the across and along
  // coordinates.
  auto at = [Vertical](int Across, int Along) { return Vertical ? TPoint{Across, Along} : TPoint{Along, Across}; };
  auto acrossOf = [Vertical](const TPoint& Q) { return Vertical ? Q.X : Q.Y; };
  auto alongOf = [Vertical](const TPoint& Q) { return Vertical ? Q.Y : Q.X; };
  auto inside = [&](const TPoint& Q) { return acrossOf(Q) >= c && acrossOf(Q) <= c + size; };
  // In 2D a click outside the bar's width fails at once. In 3D the test waits until the click is
  // projected.
  if (!is3D && !inside(P)) return false;
  const TBarStyle style = GetBarStyle(ValueIndex);
  switch (style) {
    case bsPyramid:
    case bsCone:
    case bsInvPyramid:
    case bsInvCone: {
      // As drawn: upright pyramids point up (to v1), lying ones to the right (to v2).
      const bool inverted = style == bsInvPyramid || style == bsInvCone;
      // The apex lies toward the low pixel for upright vertical shapes and for inverted horizontal
      // ones; otherwise it lies toward v2.
      const bool towardLow = Vertical != inverted;
      const int apex = towardLow ? v1 : v2;
      const int base = towardLow ? v2 : v1;
      std::array<TPoint, 3> triangle{at(c, base), at(c + size / 2, apex), at(c + size, base)};
      if (is3D) {
        // The base corners go to the front plane and the apex to the middle depth, as the shape is
        // drawn.
        triangle[0] = canvas.Calculate3DPosition(triangle[0], StartZ);
        triangle[1] = canvas.Calculate3DPosition(triangle[1], MiddleZ);
        triangle[2] = canvas.Calculate3DPosition(triangle[2], StartZ);
      }
      return PointInPolygon(P, triangle.data(), 2);
    }
    default: {
      TPoint q = P;
      if (is3D) {
        // In 3D the click is mapped back onto the front plane of the bar before the 2D tests.
        canvas.Calculate2DPosition(q.X, q.Y, StartZ);
        if (!inside(q)) return false;
      }
      if (style == bsEllipse) {
        const TPoint a = at(c, v1);
        const TPoint b = at(c + size, v2);
        // The ellipse is tested within the bar's bounding rectangle, corner to corner.
        return PointInEllipse(q, a.X, a.Y, b.X, b.Y);
      }
      return alongOf(q) >= v1 && alongOf(q) <= v2;
    }
  }
}

}  // namespace lt
