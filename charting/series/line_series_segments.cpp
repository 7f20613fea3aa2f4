// The segment from the previous point to the current one: the 3D ribbon (a plane, a
// stair or a line with height), the flat line, and the pointers that sit on top.

#include "charting/canvas/blend.h"
#include "charting/canvas/vod_geometry.h"
#include "charting/canvas/vod_globals.h"
#include "charting/panel/custom_vod_panel.h"
#include "charting/series/line_series.h"

namespace lt {

void TCustomSeries::DrawSegment(const TSegment& S, bool WithPointers) {
  // A segment whose end lands on the previous point's pixel draws no line, ribbon or area, but its
  // pointers are still handled below.
  const bool samePlace = S.X == OldX && S.Y == OldY;
  // A point with colour clNone is a null point and breaks the line, unless nulls are set to be
  // ignored.
  if (!samePlace && (FTreatNulls == tnIgnore || S.Color != clNone)) {
    const bool is3D = Is3D();
    if (is3D && (FDrawArea || FDrawLine)) DrawRibbon(S);
    // The flat 2D line is drawn only when the series has no area. In 3D the ribbon stands in for
    // it.
    if (!FDrawArea && !is3D && FDrawLine) DrawLine2D(S);
    if (FDrawArea) DrawAreaSegment(S);
    // Cleared only when something was drawn, so after a run of skipped or null points the next
    // drawn segment still counts as the first.
    FFirstSegment = false;
  }
  // Pointers come after the ribbon, line and area, so they are painted on top of them, even when
  // the segment itself was skipped.
  if (WithPointers && FPointer->Visible()) DrawSegmentPointers(S);
}

void TCustomSeries::DrawSegmentPointers(const TSegment& S) {
  // The point drawn before this one (the next index when drawing backwards).
  const int previous = DrawValuesForward() ? S.ValueIndex - 1 : S.ValueIndex + 1;
  // The previous point keeps its own colour. If it was null, it borrows this point's colour,
  // unless nulls are not painted or this point is null too.
  if (OldColor != clNone)
    DrawPointer(OldX, OldY, OldColor, previous);
  else if (FTreatNulls != tnDontPaint && S.Color != clNone)
    DrawPointer(OldX, OldY, S.Color, previous);
  // The last displayed point starts no later segment, so this is the only place its pointer gets
  // drawn.
  if (S.ValueIndex == LastDisplayedIndex() && S.Color != clNone) DrawPointer(S.X, S.Y, S.Color, S.ValueIndex);
}

// Returns null when the transparency is zero. EndBlending accepts that null, so callers pair the
// two calls without checking.
std::unique_ptr<TVodBlend> TCustomSeries::StartBlending(const TRect& R) {
  const TVodTransparency transparency = GetTransparency();
  return transparency > 0 ? Canvas().BeginBlending(R, transparency) : nullptr;
}

void TCustomSeries::EndBlending(std::unique_ptr<TVodBlend> Blend) {
  if (Blend) Canvas().EndBlending(std::move(Blend));
}

// For a vertical series that is not inverted, the path from (10,50) to (30,20) turns at (30,50):
// it runs along the old level first, then jumps to the new one.
TPoint TCustomSeries::StairsCorner(int FromX, int FromY, int ToX, int ToY) const {
  // A vertical series steps along its level first; inverted stairs and horizontal
  // series step across it first.
  const bool levelFirst = YMandatory() != FInvertedStairs;
  return levelFirst ? TPoint{ToX, FromY} : TPoint{FromX, ToY};
}

// ---- 2D ----

void TCustomSeries::DrawLine2D(const TSegment& S) {
  TCanvas3D& canvas = Canvas();
  // Each segment takes its point's colour when every line is coloured, or when points are coloured
  // and no pointer is there to show it.
  const bool pointColor = (ColorEachPoint() && !FPointer->Visible()) || FColorEachLine;
  LinePrepareCanvas(canvas, pointColor ? S.Color : DrawingSeriesColor());
  const int w = LinePen().Width();
  const TRect r = OrientRectangle({OldX, OldY, S.X, S.Y});
  // The blend area is grown by the pen width on every side, so a thick line's edges fall inside
  // it.
  std::unique_ptr<TVodBlend> blend = StartBlending({r.Left - w, r.Top - w, r.Right + w, r.Bottom + w});
  if (FStairs) {
    const TPoint corner = StairsCorner(OldX, OldY, S.X, S.Y);
    canvas.MoveTo(OldX, OldY);
    canvas.LineTo(corner.X, corner.Y);
    canvas.LineTo(S.X, S.Y);
  } else {
    canvas.Line(OldX, OldY, S.X, S.Y);
  }
  EndBlending(std::move(blend));
}

// ---- 3D ----

void TCustomSeries::DrawRibbon(const TSegment& S) {
  TCanvas3D& canvas = Canvas();
  const TColor color = FColorEachLine || FDrawArea ? GetAreaBrushColor(S.Color) : DrawingSeriesColor();
  // A brush image goes through the panel. Otherwise any bitmap left from earlier drawing is
  // cleared before the plain style and colour are set.
  if (BrushImage(Brush())) {
    ParentChart()->Panel()->SetBrushCanvas(color, &Brush(), clWhite);
  } else {
    canvas.CanvasBrush->SetBitmap(nullptr);
    canvas.CanvasBrush->SetStyle(LineBrush());
    canvas.CanvasBrush->SetColor(color);
  }
  canvas.AssignVisiblePen(&LinePen());
  if (FStairs)
    DrawRibbonStairs(S, color);
  else
    DrawRibbonPlane(S, color);
}

void TCustomSeries::DrawRibbonPlane(const TSegment& S, TColor Color) {
  TCanvas3D& canvas = Canvas();
  // The line-height face is drawn before the plane, so the plane covers where the two meet.
  if (FLineHeight != 0) DrawLineHeight(S);
  TColor brush = Color;
  // A plane that climbs more steeply than the view's depth shows its underside.
  if (FDark3D && !canvas.GetSupportsFullRotation() && S.X != OldX && DarkSlope != 0 &&
      static_cast<double>(OldY - S.Y) / (S.X - OldX) > DarkSlope)
    brush = ApplyDark(brush, DarkColorQuantity);
  if (canvas.GetMonochrome()) brush = clWhite;
  canvas.CanvasBrush->SetColor(brush);

  const int w = LinePen().Width();
  // These are the plane's corners pushed out by the pen width in depth. They only set the bounds
  // of the blend.
  const TPoint outer[4] = {canvas.Calculate3DPosition(S.X, S.Y, StartZ - w),
                           canvas.Calculate3DPosition(OldX, OldY, StartZ - w),
                           canvas.Calculate3DPosition(OldX, OldY, EndZ + w),
                           canvas.Calculate3DPosition(S.X, S.Y, EndZ + w)};
  std::unique_ptr<TVodBlend> blend = StartBlending(RectFromPolygon(outer, 4));
  TVodGradient& gradient = GetGradient();
  if (!gradient.Visible()) {
    canvas.Plane3D({S.X, S.Y}, {OldX, OldY}, StartZ, EndZ);
  } else {
    const TPoint corners[4] = {canvas.Calculate3DPosition(S.X, S.Y, StartZ),
                               canvas.Calculate3DPosition(OldX, OldY, StartZ),
                               canvas.Calculate3DPosition(OldX, OldY, EndZ),
                               canvas.Calculate3DPosition(S.X, S.Y, EndZ)};
    // The gradient fills the plane's bounding rectangle, clipped to the plane itself. The outline
    // is then drawn again with a clear brush, but only when the pen shows.
    canvas.ClipPolygon(corners, 4, false);
    gradient.SetStartColor(brush);
    gradient.Draw(canvas, RectFromPolygon(corners, 4));
    canvas.UnClipRectangle();
    if (canvas.CanvasPen->Style() != psClear) {
      canvas.CanvasBrush->SetStyle(bsClear);
      canvas.Plane3D({S.X, S.Y}, {OldX, OldY}, StartZ, EndZ);
    }
  }
  EndBlending(std::move(blend));
  // Puts back the unshaded colour, because darkening, monochrome or the gradient path changed the
  // brush.
  canvas.CanvasBrush->SetColor(Color);
}

void TCustomSeries::DrawRibbonStairs(const TSegment& S, TColor Color) {
  TCanvas3D& canvas = Canvas();
  // With Dark3D, risers are shaded darker than treads, so the steps stand out.
  const TColor riserColor = FDark3D ? ApplyDark(Color, DarkColorQuantity) : Color;
  const bool forward = DrawValuesForward();
  // Vertical series: the tread is a horizontal plane (RectangleY), the riser a vertical
  // one (RectangleZ); horizontal series exchange the two.
  auto tread = [&](int A, int B, int C) {
    canvas.CanvasBrush->SetColor(Color);
    if (YMandatory())
      canvas.RectangleY(A, B, C, StartZ, EndZ);
    else
      canvas.RectangleZ(A, B, C, StartZ, EndZ);
  };
  auto riser = [&](int A, int B, int C) {
    canvas.CanvasBrush->SetColor(riserColor);
    if (YMandatory())
      canvas.RectangleZ(A, B, C, StartZ, EndZ);
    else
      canvas.RectangleY(A, B, C, StartZ, EndZ);
  };
  if (YMandatory()) {
    if (!FInvertedStairs) {
      tread(OldX, OldY, S.X);
      riser(S.X, OldY, S.Y);
    } else {
      // An inverted riser stands at the old X when drawing forwards and at the new X when drawing
      // backwards.
      riser(forward ? OldX : S.X, OldY, S.Y);
      tread(OldX, S.Y, S.X);
    }
  } else {
    if (!FInvertedStairs) {
      tread(OldX, OldY, S.Y);
      riser(OldX, S.Y, S.X);
    } else {
      riser(OldX, forward ? OldY : S.Y, S.X);
      tread(S.X, OldY, S.Y);
    }
  }
  // The lambdas leave the brush on whichever colour they set last, so it is reset to the tread
  // colour.
  canvas.CanvasBrush->SetColor(Color);
}

void TCustomSeries::DrawLineHeight(const TSegment& S) {
  TCanvas3D& canvas = Canvas();
  // The face lies between the segment and a copy of it shifted by FLineHeight. It is drawn flat at
  // StartZ, with both depths equal.
  TFourPoints face{TPoint{OldX, OldY}, TPoint{S.X, S.Y}, TPoint{S.X, S.Y + FLineHeight},
                   TPoint{OldX, OldY + FLineHeight}};
  const int w = LinePen().Width();
  const TRect r = canvas.CalcRect3D(RectFromPolygon(face, 4), StartZ);
  std::unique_ptr<TVodBlend> blend = StartBlending({r.Left - w, r.Top - w, r.Right + w, r.Bottom + w});
  canvas.PlaneFour3D(face, StartZ, StartZ);
  EndBlending(std::move(blend));
  // Only the last displayed point closes the end with a rectangle that runs through the full
  // depth.
  if (S.ValueIndex == LastDisplayedIndex()) canvas.RectangleZ(S.X, S.Y, S.Y + FLineHeight, StartZ, EndZ);
}

}  // namespace lt
