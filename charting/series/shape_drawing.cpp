// How a shape series draws its figure and its text, flat or at its depth in 3D.

#include <memory>

#include "charting/canvas/blend.h"
#include "charting/canvas/vod_geometry.h"
#include "charting/core/rounding.h"
#include "charting/panel/custom_vod_panel.h"
#include "charting/series/shape_series.h"

namespace lt {

namespace {

// R and the chart rectangle share a pixel. The chart rectangle's right and bottom edges
// count: a line at an axis' maximum lies on them.
bool TouchesChartRect(const TRect& R, const TRect& ChartRect) {
  // R's right and bottom are compared strictly, so an R ending exactly at the chart's left or top
  // edge does not touch it: R.Right == ChartRect.Left gives false.
  return R.Left <= ChartRect.Right && R.Right > ChartRect.Left && R.Top <= ChartRect.Bottom &&
         R.Bottom > ChartRect.Top;
}

// The styles made of crosses: the upright cross, the diagonal one, or both (the star).
// False for any other style.
template <class Cross, class Diagonal>
bool DrawCrosses(TChartShapeStyle Style, Cross DrawCross, Diagonal DrawDiagonal) {
  if (Style == chasCross || Style == chasStar) DrawCross();
  if (Style == chasDiagCross || Style == chasStar) DrawDiagonal();
  // The star runs both drawers, the upright cross first.
  return Style == chasCross || Style == chasDiagCross || Style == chasStar;
}

}  // namespace

// Reaches the canvas through the parent chart's panel, so a parent chart is required.
TCanvas3D& TChartShape::Canvas() const { return ParentChart()->Panel()->Canvas(); }

void TChartShape::DrawValue(int ValueIndex) {
  // A shape draws once per series, at index 0, and only while it has exactly two corners and a
  // parent chart.
  if (Count() != 2 || ValueIndex != 0 || !ParentChart()) return;
  TCustomVodPanel* panel = ParentChart()->Panel();
  const TRect r = GetAdjustedRectangle();
  if (!TouchesChartRect(r, panel->ChartRect)) return;
  // A shape placed in pixels is never projected.
  const bool is3D = FXYStyle != xysPixels && panel->View3D();
  TCanvas3D& canvas = panel->Canvas();
  std::unique_ptr<TVodBlend> blend;
  // A positive transparency blends over the area the shape covers, projected at MiddleZ in 3D.
  if (FTransparency > 0) blend = canvas.BeginBlending(is3D ? canvas.CalcRect3D(r, MiddleZ) : r, FTransparency);
  // Blending ends on both paths: when an exception occurs it is ended first and the exception is
  // rethrown.
  try {
    // A line keeps its direction from the first corner to the second.
    DrawShape(is3D, FStyle == chasLine ? GetShapeRectangle() : r);
    // The text is drawn after the figure, so it lies on top.
    DrawText(r);
  } catch (...) {
    if (blend) canvas.EndBlending(std::move(blend));
    throw;
  }
  if (blend) canvas.EndBlending(std::move(blend));
}

void TChartShape::DrawShape(bool Is3D, const TRect& R) {
  TCanvas3D& canvas = Canvas();
  canvas.AssignVisiblePen(&Pen());
  // Transparent clears the brush. clAutoColor takes the chart's default colour for this series'
  // index, and any other brush colour is combined with the series colour.
  if (FTransparent)
    canvas.CanvasBrush->SetStyle(bsClear);
  else if (Brush().Color() == clAutoColor)
    canvas.AssignBrush(&Brush(), ParentChart()->GetDefaultColor(SeriesIndexInChart(this)), GetSeriesColor());
  else
    canvas.AssignBrush(&Brush(), GetSeriesColor());
  // A brush colour of clNone switches the background mode to transparent.
  canvas.SetBackMode(Brush().Color() == clNone ? cbmTransparent : cbmOpaque);
  if (Is3D)
    Draw3D(R);
  else
    DrawFlat(R);
}

void TChartShape::DrawGradient(bool Is3D, const TRect& R) {
  if (FTransparent || !FGradient->Visible()) return;
  TCanvas3D& canvas = Canvas();
  const TRect r = Is3D ? canvas.CalcRect3D(R, MiddleZ) : R;
  const bool ellipse = FStyle == chasCircle;
  // A circle's gradient is clipped to the ellipse so it doesn't fill the corners of its box.
  if (ellipse) canvas.ClipEllipse(r, false);
  FGradient->Draw(canvas, r, 0);
  if (ellipse) canvas.UnClipRectangle();
  // The brush is cleared afterwards, so the outline drawn next leaves the gradient showing.
  canvas.CanvasBrush->SetStyle(bsClear);
}

void TChartShape::DrawFlat(const TRect& R) {
  TCanvas3D& canvas = Canvas();
  const int l = R.Left, t = R.Top, r = R.Right, b = R.Bottom;
  int xc, yc;
  RectCenter(R, xc, yc);
  auto polygon = [&canvas](std::initializer_list<TPoint> Points) {
    canvas.Polygon(std::span<const TPoint>(Points.begin(), Points.size()));
  };
  const bool crosses = DrawCrosses(
      FStyle,
      [&] {
        canvas.DoVertLine(xc, t, b + 1);
        canvas.DoHorizLine(l, r + 1, yc);
      },
      [&] {
        canvas.Line(l, t, r + 1, b + 1);
        canvas.Line(l, b, r + 1, t - 1);
      });
  // Crosses and the star are fully drawn by DrawCrosses, which is why their cases below are empty.
  if (crosses) return;
  switch (FStyle) {
    case chasRectangle:
      // A round rectangle has 12-pixel corners and gets no gradient.
      if (FRoundRectangle) {
        canvas.RoundRect(l, t, r, b, 12, 12);
      } else {
        DrawGradient(false, R);
        canvas.Rectangle(l, t, r + 1, b + 1);
      }
      break;
    case chasCircle:
      DrawGradient(false, R);
      canvas.Ellipse(R);
      break;
    case chasVertLine:
      canvas.DoVertLine(xc, t, b);
      break;
    case chasHorizLine:
      canvas.DoHorizLine(l, r + 1, yc);
      break;
    case chasTriangle:
    // Drawn flat, a pyramid is the matching triangle, and a cube is a plain rectangle.
    case chasPyramid:
      polygon({{l, b}, {xc, t}, {r, b}});
      break;
    case chasInvertTriangle:
    case chasInvertPyramid:
      polygon({{l, t}, {xc, b}, {r, t}});
      break;
    case chasLine:
      canvas.Line(l, t, r, b);
      break;
    case chasDiamond:
      polygon({{l, yc}, {xc, t}, {r, yc}, {xc, b}});
      break;
    case chasCube:
      canvas.Rectangle(R);
      break;
    case chasCross:
    case chasDiagCross:
    case chasStar:
      break;
  }
}

void TChartShape::Draw3D(const TRect& R) {
  TCanvas3D& canvas = Canvas();
  const int l = R.Left, t = R.Top, r = R.Right, b = R.Bottom;
  // Every figure lies on the plane at MiddleZ except the cube and pyramids. Those span StartZ to
  // EndZ and are filled unless Transparent is set.
  const int z = MiddleZ;
  int xc, yc;
  RectCenter(R, xc, yc);
  const bool crosses = DrawCrosses(
      FStyle,
      [&] {
        canvas.VertLine3D(xc, t, b, z);
        canvas.HorizLine3D(l, r, yc, z);
      },
      [&] {
        canvas.LineWithZ(l, t, r, b, z);
        canvas.LineWithZ(l, b, r, t, z);
      });
  if (crosses) return;
  switch (FStyle) {
    case chasRectangle:
      DrawGradient(true, R);
      canvas.RectangleWithZ(R, z);
      break;
    case chasCircle:
      DrawGradient(true, R);
      canvas.EllipseWithZ(l, t, r, b, z);
      break;
    case chasVertLine:
      canvas.VertLine3D(xc, t, b, z);
      break;
    case chasHorizLine:
      canvas.HorizLine3D(l, r, yc, z);
      break;
    case chasTriangle:
      canvas.TriangleWithZ({l, b}, {xc, t}, {r, b}, z);
      break;
    case chasInvertTriangle:
      canvas.TriangleWithZ({l, t}, {xc, b}, {r, t}, z);
      break;
    case chasLine:
      canvas.LineWithZ(l, t, r, b, z);
      break;
    case chasDiamond:
      canvas.PlaneWithZ({l, yc}, {xc, t}, {r, yc}, {xc, b}, z);
      break;
    case chasCube:
      canvas.Cube(R, StartZ, EndZ, !FTransparent);
      break;
    case chasCross:
    case chasDiagCross:
    case chasStar:
      break;
    case chasPyramid:
      canvas.Pyramid(true, l, t, r, b, StartZ, EndZ, !FTransparent);
      break;
    case chasInvertPyramid:
      // Swapping top and bottom turns the pyramid upside down.
      canvas.Pyramid(true, l, b, r, t, StartZ, EndZ, !FTransparent);
      break;
  }
}

int TChartShape::TextX(const TRect& R, int W) {
  // Left- and right-aligned text sits 4 pixels plus the pen width inside the box. Centred text in
  // a box from 10 to 110 with width 40 starts at 60 - 20 = 40.
  const int pen = Canvas().CanvasPen->Width();
  switch (FAlignment) {
    case taLeftJustify:
      return R.Left + pen + 4;
    case taRightJustify:
      return R.Right - pen - W - 4;
    case taCenter:
      break;
  }
  return (R.Left + R.Right) / 2 - W / 2;
}

void TChartShape::DrawText(const TRect& R) {
  const int lines = FText->Count();
  if (lines == 0) return;
  TCanvas3D& canvas = Canvas();
  canvas.AssignFont(FFont.get());
  // Text in the fill's colour would not show.
  if (canvas.CanvasBrush->Color() == canvas.CanvasFont->Color())
    canvas.CanvasFont->SetColor(canvas.CanvasFont->Color() == clBlack ? clWhite : clBlack);
  const int h = canvas.GetFontHeight();
  int y = R.Top;
  // For vaCenter, three lines of height 12 in a box from 0 to 100 start at 50 - 18 = 32. For
  // vaBottom, the block ends at the box's bottom; for vaTop, it starts at R.Top.
  if (FVertAlign == vaCenter) y = (R.Top + R.Bottom) / 2 - Round(lines * h / 2.0);
  if (FVertAlign == vaBottom) y = R.Bottom - lines * h;
  canvas.SetBackMode(cbmTransparent);
  // Each line is aligned on its own and moves down one font height. Shapes not positioned in
  // pixels print their text at StartZ.
  for (const std::string& line : FText->Lines()) {
    const int x = TextX(R, canvas.TextWidth(line));
    canvas.SetTextAlign(TA_LEFT);
    if (FXYStyle == xysPixels)
      canvas.TextOut(x, y, line);
    else
      canvas.TextOut3D(x, y, StartZ, line);
    y += h;
  }
}

// The legend draws the flat figure in Rect with the same pen and fill rules, ignoring the value
// index.
void TChartShape::DrawLegendShape(int, const TRect& Rect) { DrawShape(false, Rect); }

}  // namespace lt
