// The area under a segment: the fill between the segment and the origin line (a
// polygon, or a rectangle per step of stairs), its 3D end side and its top edge.

#include "charting/canvas/blend.h"
#include "charting/canvas/vod_geometry.h"
#include "charting/canvas/vod_globals.h"
#include "charting/panel/custom_vod_panel.h"
#include "charting/series/line_series.h"

namespace lt {

// Sets the area-lines pen (in the point's colour when hidden or left at clAutoColor) and the area
// brush, then draws the 3D end side, and then either one stairs step or the polygon down to the
// origin, with the line pen on top.
void TCustomSeries::DrawAreaSegment(const TSegment& S) {
  TCustomVodPanel& panel = *ParentChart()->Panel();
  TCanvas3D& canvas = panel.Canvas();
  const TColor areaColor = GetAreaBrushColor(S.Color);
  if (!FAreaLinesPen->Visible() || FAreaLinesPen->Color() == clAutoColor)
    canvas.AssignVisiblePenColor(FAreaLinesPen.get(), S.Color);
  else
    canvas.AssignVisiblePen(FAreaLinesPen.get());

  // The back colour of a patterned area is the series colour, or the pass colour during a shadow
  // or outline pass, unless the area brush names its own colour; a picture brush whose back colour
  // equals the fill colour gets white instead.
  TColor backColor = FAreaBrush->Color() == clAutoColor ? DrawingSeriesColor() : FAreaBrush->Color();
  if (BrushImage(*FAreaBrush) && backColor == areaColor) backColor = clWhite;
  panel.SetBrushCanvas(areaColor, FAreaBrush.get(), backColor);

  // The end side comes before the stairs branch, because that branch returns early.
  if (panel.View3D()) DrawAreaEndSide(S);
  if (FStairs) {
    DrawAreaStep(S);
    return;
  }

  const bool vertical = YMandatory();
  // The polygon runs old origin, old point, point, new origin. With OldX=10, OldY=40,
  // OldBottomPos=100, S.X=30, S.Y=20 and BottomPos=100 on a vertical series it is (10,100),
  // (10,40), (30,20), (30,100); a horizontal series swaps the roles of X and Y.
  const TPoint points[4] = {vertical ? TPoint{OldX, OldBottomPos} : TPoint{OldBottomPos, OldY}, TPoint{OldX, OldY},
                            TPoint{S.X, S.Y}, vertical ? TPoint{S.X, BottomPos} : TPoint{BottomPos, S.Y}};
  // The bounds only limit the blending pass; in 3D they are first projected at the series' front
  // depth.
  TRect bounds = RectFromPolygon(points, 4);
  if (panel.View3D()) bounds = canvas.CalcRect3D(bounds, StartZ);
  std::unique_ptr<TVodBlend> blend = StartBlending(bounds);
  TVodGradient& gradient = GetGradient();
  if (!panel.View3D()) {
    if (!gradient.Visible()) {
      canvas.Polygon(points);
    } else {
      // The gradient is clipped to the polygon, so each segment shows its own slice of one
      // gradient scaled to the whole series.
      canvas.ClipPolygon(points, 4, false);
      // The gradient spans from the series' largest value to the origin.
      const int top = CalcPosValue(MandatoryValueList()->MaxValue());
      gradient.Draw(canvas, OrientRectangle(vertical ? TRect{OldX, top, S.X, BottomPos}
                                                     : TRect{BottomPos, OldY, top, S.Y}));
      canvas.UnClipRectangle();
      canvas.CanvasBrush->SetStyle(bsClear);
      // The clipped gradient has no outline, so with a visible pen only the segment's side at the
      // previous point is drawn.
      if (canvas.CanvasPen->Style() != psClear) {
        if (vertical)
          canvas.Line(OldX, OldY, OldX, OldBottomPos);
        else
          canvas.Line(OldX, OldY, OldBottomPos, OldY);
      }
    }
  } else {
    // The front or the back of the depth faces the viewer.
    const int rotation = panel.View3DOptions().Rotation();
    // For example, a rotation of 180 faces the back, so the plane goes at EndZ.
    const int z = rotation < 91 || rotation > 269 ? StartZ : EndZ;
    auto plane = [&](int Z) {
      if (gradient.Visible())
        gradient.Draw(canvas, points, Z);
      else
        canvas.PlaneWithZ(points, Z);
    };
    plane(z);
    // Canvases that rotate fully also get the opposite plane.
    if (canvas.GetSupportsFullRotation()) plane(z == StartZ ? EndZ : StartZ);
  }
  EndBlending(std::move(blend));
  // The top edge is drawn after blending ends, at the front depth, so it sits over the fill.
  if (LinePen().Visible()) {
    canvas.AssignVisiblePen(&LinePen());
    canvas.LineWithZ(OldX, OldY, S.X, S.Y, StartZ);
  }
}

// An end side closes the area only at the last displayed point, or, with tnDontPaint, next to a
// null neighbour where the area stops at a gap.
void TCustomSeries::DrawAreaEndSide(const TSegment& S) {
  const int next = S.ValueIndex + 1;
  const bool gapNext = next < Count() && IsNull(next);
  const bool gapBefore = S.ValueIndex > 0 && IsNull(S.ValueIndex - 1);
  if (S.ValueIndex != LastDisplayedIndex() && !(FTreatNulls == tnDontPaint && (gapNext || gapBefore))) return;
  TCanvas3D& canvas = Canvas();
  const TColor color = canvas.CanvasBrush->Color();
  // The darkened brush is set back at the end, so the next fill keeps the area colour.
  if (FDark3D) canvas.CanvasBrush->SetColor(ApplyDark(color, DarkColorQuantity));
  if (YMandatory())
    canvas.RectangleZ(S.X, S.Y, BottomPos, StartZ, EndZ);
  else
    canvas.RectangleY(BottomPos, S.Y, S.X, StartZ, EndZ);
  canvas.CanvasBrush->SetColor(color);
}

// With OldY=40, S.Y=20 on a vertical series drawn forward, the step sits at 40 when not inverted
// and at 20 when inverted; drawing backwards swaps these.
void TCustomSeries::DrawAreaStep(const TSegment& S) {
  TCustomVodPanel& panel = *ParentChart()->Panel();
  TCanvas3D& canvas = panel.Canvas();
  const bool vertical = YMandatory();
  // The level of the step on the mandatory axis, and the origin below it.
  const int oldLevel = vertical ? OldY : OldX;
  const int newLevel = vertical ? S.Y : S.X;
  int level = FInvertedStairs ? newLevel : oldLevel;
  if (!DrawValuesForward()) level = FInvertedStairs ? oldLevel : newLevel;
  // Inverted stairs reach down to this point's origin, the others to the previous point's.
  const int origin = FInvertedStairs ? BottomPos : OldBottomPos;
  const TRect r = OrientRectangle(vertical ? TRect{OldX, level, S.X, origin} : TRect{origin, OldY, level, S.Y});
  TVodGradient& gradient = GetGradient();
  if (!panel.View3D()) {
    if (!gradient.Visible()) {
      canvas.Rectangle(r);
    } else {
      gradient.Draw(canvas, r);
      // The gradient has no outline, so the rectangle is drawn again with a clear brush to outline
      // it.
      if (canvas.CanvasPen->Style() != psClear) {
        canvas.CanvasBrush->SetStyle(bsClear);
        canvas.Rectangle(r);
      }
    }
  } else {
    canvas.RectangleWithZ(r, StartZ);
    if (canvas.GetSupportsFullRotation()) canvas.RectangleWithZ(r, EndZ);
  }
  if (!LinePen().Visible()) return;
  // The step's outline: the tread, and the riser except on the first segment.
  canvas.AssignVisiblePen(&LinePen());
  const TPoint corner = StairsCorner(OldX, OldY, S.X, S.Y);
  // On the first segment of a pass only the tread leg is drawn: the first leg when vertical
  // differs from FInvertedStairs, else the second.
  const bool treadFirst = vertical != FInvertedStairs;
  if (treadFirst || !FFirstSegment) canvas.LineWithZ(OldX, OldY, corner.X, corner.Y, StartZ);
  if (!treadFirst || !FFirstSegment) canvas.LineWithZ(corner.X, corner.Y, S.X, S.Y, StartZ);
}

}  // namespace lt
