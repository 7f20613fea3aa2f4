// The point loop of the line family: the shadow and outline passes, and the state
// machine that walks the points, carrying the previous point's position, origin and
// colour to the next, handling null points and the segment that enters from beyond the
// chart's edge.

#include <cmath>

#include "charting/core/scope_exit.h"
#include "charting/engine/axis.h"
#include "charting/panel/custom_vod_panel.h"
#include "charting/series/line_series.h"

namespace lt {

// ---- the passes ----

void TCustomSeries::DrawAllValues() {
  // Passes paint in this order, so the shadow lies under the outline and both under the normal
  // line.
  DrawShadowPass();
  DrawOutlinePass();
  TCustomLineSeries::DrawAllValues();
}

void TCustomSeries::DrawShadowPass() {
  // No shadow pass without a size, or without both axes.
  if (!FShadow->Visible() || FShadow->Size() <= 0) return;
  TChartAxis* horiz = GetHorizAxis();
  TChartAxis* vert = GetVertAxis();
  if (!horiz || !vert) return;
  const int dx = FShadow->HorizSize();
  const int dy = FShadow->VertSize();
  // Moving the axes' pixel ranges offsets every position the normal loop computes; with HorizSize
  // 3 each point lands 3 pixels further along.
  auto shift = [&](int Sign) {
    horiz->StartPixel += Sign * dx;
    horiz->EndPixel += Sign * dx;
    vert->StartPixel += Sign * dy;
    vert->EndPixel += Sign * dy;
  };
  const bool pointerVisible = FPointer->Visible();
  // The axes, the pointer's visibility and the pass colour are put back whenever the function
  // leaves.
  ScopeExit restore([&] {
    shift(-1);
    FPointer->SetVisible(pointerVisible);
    FPassColor = clNone;
  });
  // While FPassColor is set, GetValueColor and DrawingSeriesColor yield the shadow colour, and
  // pointers are hidden.
  FPassColor = FShadow->Color();
  FPointer->SetVisible(false);
  shift(1);
  TCustomLineSeries::DrawAllValues();
}

void TCustomSeries::DrawOutlinePass() {
  if (!FOutLine->Visible()) return;
  // Copies of both pens are kept so the restore step can put them back after the pass.
  TChartPen line({});
  line.Assign(&LinePen());
  TChartHiddenPen outline({});
  outline.Assign(FOutLine.get());
  const int lineWidth = line.Visible() ? line.Width() : 1;
  ScopeExit restore([&] {
    LinePen().Assign(&line);
    FOutLine->Assign(&outline);
    FPassColor = clNone;
  });
  FPassColor = outline.Color();
  LinePen().Assign(&outline);
  // The outline line is wider than the line by its width on each side: an outline of 2 around a
  // line of 3 gives 7.
  LinePen().SetWidth(2 * outline.Width() + lineWidth);
  TCustomLineSeries::DrawAllValues();
}

// ---- one point ----

void TCustomSeries::DrawValue(int ValueIndex) {
  if (!ParentChart()) return;
  TCustomVodPanel& panel = *ParentChart()->Panel();
  TCanvas3D& canvas = panel.Canvas();
  TSegment s{ValueIndex, CalcXPos(ValueIndex), CalcYPos(ValueIndex), clNone};
  const bool null = IsNull(ValueIndex);
  // An area drawn backwards is coloured by the point it comes from.
  const int colorIndex = FDrawArea && !DrawValuesForward() && ValueIndex + 1 < Count() ? ValueIndex + 1 : ValueIndex;
  if (!null) s.Color = GetValueColor(colorIndex);
  const int first = FirstDisplayedIndex();
  const int last = LastDisplayedIndex();

  // With tnSkip a null point makes a zero-length segment at the previous position; when it is the
  // first displayed point, the search for the first point with a value starts at index 0.
  if (null && FTreatNulls == tnSkip) {
    if (ValueIndex != first) {
      s.X = OldX;
      s.Y = OldY;
    } else {
      // The line starts at the first point that has a value; without one nothing shows.
      for (int i = 0; i < Count(); ++i) {
        if (IsNull(i)) continue;
        s.X = CalcXPos(i);
        s.Y = CalcYPos(i);
        break;
      }
    }
  }

  // The pen and brush colours are only written when they differ.
  if (canvas.CanvasPen->Color() != clBlack) canvas.CanvasPen->SetColor(clBlack);
  if (s.Color != clNone && canvas.CanvasBrush->Color() != s.Color) canvas.CanvasBrush->SetColor(s.Color);
  // A segment after a gap starts at the point itself.
  if (OldColor == clNone && FTreatNulls == tnDontPaint) {
    OldX = s.X;
    OldY = s.Y;
  }
  // BottomPos must be known before DrawSegment, which reads it.
  BottomPos = GetOriginPos(ValueIndex);

  // The first displayed point has no previous segment of its own; FFirstSegment marks it for the
  // stairs outline.
  if (ValueIndex == first) {
    FFirstSegment = true;
    // DarkSlope is the 3D depth's slope: Height3D 10 over Width3D 20 gives 0.5, and 1 when Width3D
    // is 0.
    if (FDark3D) DarkSlope = panel.Width3D == 0 ? 1.0 : std::fabs(static_cast<double>(panel.Height3D) / panel.Width3D);
    // An entering segment needs a point before the first visible one.
    if (first == FirstValueIndex && ValueIndex > 0) DrawEnteringSegment(s);
    // When one point is displayed, no segment reaches it, so its pointer is drawn here.
    if (ValueIndex == last && FPointer->Visible() && s.Color != clNone) DrawPointer(s.X, s.Y, s.Color, ValueIndex);
    if (canvas.GetSupportsFullRotation() && FDrawArea && panel.View3D())
      canvas.RectangleZ(s.X, s.Y, BottomPos, StartZ, EndZ);
  } else if (ValueIndex == last) {
    DrawSegment(s, true);
    if (first == LastValueIndex && ValueIndex > 0) DrawEnteringSegment(s);
  } else {
    DrawSegment(s, true);
  }

  // The state carried to the next point.
  OldX = s.X;
  OldY = s.Y;
  OldBottomPos = BottomPos;
  OldColor = s.Color;
}

// Point 0 has nothing before it, so its state is left as is.
void TCustomSeries::InitDrawValue(int ValueIndex) {
  if (ValueIndex <= 0) return;
  OldX = CalcXPos(ValueIndex - 1);
  OldY = CalcYPos(ValueIndex - 1);
  OldBottomPos = GetOriginPos(ValueIndex - 1);
  OldColor = GetValueColor(ValueIndex - 1);
}

// With an area, the segment starts at the previous point itself; otherwise the line starts at the
// chart rectangle's edge, on the left or right as the axis is inverted, and stairs keep the
// previous point's level.
void TCustomSeries::DrawEnteringSegment(const TSegment& S) {
  const int previous = S.ValueIndex - 1;
  if (FDrawArea) {
    OldX = CalcXPos(previous);
    OldY = CalcYPos(previous);
    OldBottomPos = GetOriginPos(previous);
  } else {
    // The line is cut where it crosses the chart's edge.
    const TRect& r = ParentChart()->Panel()->ChartRect;
    if (YMandatory()) {
      OldX = GetHorizAxis()->Inverted() ? r.Right : r.Left;
      OldY = FStairs ? CalcYPos(previous) : EdgeYPosition(previous, S.ValueIndex, XScreenToValue(OldX));
    } else {
      OldY = GetVertAxis()->Inverted() ? r.Top : r.Bottom;
      OldX = FStairs ? CalcXPos(previous) : EdgeYPosition(previous, S.ValueIndex, YScreenToValue(OldY));
    }
  }
  // The entering segment is drawn without pointers, and only when the previous point has a value.
  if (!IsNull(previous)) DrawSegment(S, false);
}

// Interpolates between points Index and CurrentIndex along the non-mandatory values: x0=0, x1=10,
// y0=5, y1=25 and EdgeValue 2 give 9; a logarithmic axis interpolates logarithms, with 0 when
// either value is not positive.
int TCustomSeries::EdgeYPosition(int Index, int CurrentIndex, double EdgeValue) const {
  const TChartValueList& along = *NotMandatoryValueList();
  const TChartValueList& values = *MandatoryValueList();
  const double x0 = along.Value(Index);
  const double dx = along.Value(CurrentIndex) - x0;
  // Two points at the same place give the previous point's position.
  if (dx == 0) return YMandatory() ? CalcYPos(Index) : CalcXPos(Index);
  const double y0 = values.Value(Index);
  const double y1 = values.Value(CurrentIndex);
  double y;
  if (MandatoryAxis() && MandatoryAxis()->Logarithmic())
    y = y0 <= 0 || y1 <= 0 ? 0 : std::exp(std::log(y0) + (EdgeValue - x0) * (std::log(y1) - std::log(y0)) / dx);
  else
    y = y0 + (y1 - y0) * (EdgeValue - x0) / dx;
  return CalcPosValue(y);
}

// ---- pointers and the line's canvas ----

void TCustomSeries::DrawPointer(int X, int Y, TColor Color, int ValueIndex) {
  TCanvas3D& canvas = Canvas();
  FPointer->PrepareCanvas(canvas, Color);
  const TSeriesPointerStyle style = DoGetPointerStyle(ValueIndex);
  // The event may have changed the pointer.
  if (OnGetPointerStyle) FPointer->PrepareCanvas(canvas, Color);
  FPointer->Draw(X, Y, Color, style);
}

// The event, when set, chooses the style instead of the pointer's own.
TSeriesPointerStyle TCustomSeries::DoGetPointerStyle(int ValueIndex) {
  return OnGetPointerStyle ? OnGetPointerStyle(this, ValueIndex) : FPointer->Style();
}

// Yields null when there is no picture, no graphic or an empty one.
const TBitmap* TCustomSeries::BrushImage(TChartBrush& Brush) {
  TPicture* picture = Brush.ImageIfAny();
  if (!picture || !picture->Graphic() || picture->Graphic()->Empty()) return nullptr;
  return &picture->Bitmap();
}

void TCustomSeries::LinePrepareCanvas(TCanvas3D& Canvas, TColor Color) {
  // A monochrome canvas draws the line in white.
  if (Canvas.GetMonochrome()) Color = clWhite;
  // In 3D the brush fills the ribbon with the brush picture or LineBrush in Color, and the pen
  // keeps its own colour; in 2D only the pen is coloured.
  if (Is3D()) {
    if (const TBitmap* image = BrushImage(Brush())) {
      Canvas.CanvasBrush->SetBitmap(image);
    } else {
      Canvas.CanvasBrush->SetBitmap(nullptr);
      Canvas.CanvasBrush->SetStyle(LineBrush());
      Canvas.CanvasBrush->SetColor(Color);
    }
    Canvas.AssignVisiblePen(&LinePen());
  } else {
    Canvas.CanvasBrush->SetStyle(bsClear);
    Canvas.AssignVisiblePenColor(&LinePen(), Color);
  }
}

}  // namespace lt
