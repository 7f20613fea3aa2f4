// How one bar is drawn: its shadow, its transparency, its shape flat or in 3D, the
// gradient and bevel fills, the tick lines across it, and the legend symbol of a bar.

#include <algorithm>
#include <array>

#include "charting/canvas/vod_geometry.h"
#include "charting/canvas/vod_globals.h"
#include "charting/core/rounding.h"
#include "charting/core/scope_exit.h"
#include "charting/engine/axis.h"
#include "charting/panel/custom_vod_panel.h"
#include "charting/series/bar_series.h"

namespace lt {

namespace {

// Whether the face through A, B and C (listed against the turn that shows it) faces the
// viewer once projected.
bool FaceSeen(TCanvas3D& Canvas, const TPoint3D& A, const TPoint3D& B, const TPoint3D& C) {
  return !VodCull(Canvas.Calculate3DPosition(A), Canvas.Calculate3DPosition(B), Canvas.Calculate3DPosition(C));
}

bool Orthogonal(TCustomVodPanel& Panel) { return Panel.View3DOptions().Orthogonal(); }

}  // namespace

// ---- one point ----

void TCustomBarSeries::DrawAllValues() {
  // This is set for the whole paint so that DrawBarShape may leave the canvas prepared for the
  // next bar. The ScopeExit clears both values even if drawing throws, and the reset before
  // drawing drops any colour left from an earlier paint.
  FDrawingAll = true;
  ScopeExit done([this] {
    FDrawingAll = false;
    FPreparedColor.reset();
  });
  FPreparedColor.reset();
  TChartSeries::DrawAllValues();
}

void TCustomBarSeries::DrawValue(int ValueIndex) {
  TChartSeries::DrawValue(ValueIndex);
  // The colour is taken before the skip test, so BarColor holds the point's colour even for points
  // that get no bar.
  FBarColor = GetValueColor(ValueIndex);
  if (!ParentChart() || SkipsPoint(ValueIndex)) return;
  FBarBounds = CalcBarBounds(ValueIndex);
  // The shadow goes first so the bar covers it. Because it changes the canvas's pen and brush, the
  // prepared colour is dropped.
  if (FShadow->Visible() && FShadow->Size() != 0) {
    FPreparedColor.reset();
    DrawShadow(ValueIndex);
  }
  DrawBarWithTransparency(ValueIndex, FTransparency);
}

void TCustomBarSeries::DrawShadow(int ValueIndex) {
  const TRect bounds = FBarBounds;
  const TColor barColor = FBarColor;
  ScopeExit restore([this, bounds, barColor] {
    FBarBounds = bounds;
    FBarColor = barColor;
    FShadowPass = false;
  });
  // The outline and the fill both take the shadow's colour.
  FShadowPass = true;
  FBarColor = FShadow->Color();
  const int h = FShadow->HorizSize();
  const int v = FShadow->VertSize();
  TRect& r = FBarBounds;
  // The shadow moves by the full horizontal offset, but on the value axis only the top edge moves
  // (the bottom when the rectangle runs upward). With h=4 and v=3, {10,100,30,200} becomes
  // {14,103,34,200}.
  if (YMandatory()) {
    r.Left += h;
    r.Right += h;
    if (r.Bottom > r.Top) r.Top += v;
    else r.Bottom -= v;
  } else {
    r.Top += v;
    r.Bottom += v;
    if (r.Right > r.Left) r.Right += h;
    else r.Left -= h;
  }
  const TBarStyle style = GetBarStyle(ValueIndex);
  // Without Smooth, or for shapes other than the plain rectangles, the shadow is the bar shape
  // redrawn at the shifted bounds in the shadow colour, using the shadow's transparency.
  if (!FShadow->Smooth() || !(style == bsRectangle || style == bsRectGradient || style == bsBevel)) {
    DrawBarWithTransparency(ValueIndex, FShadow->Transparency());
    return;
  }
  // The shadow object shifts the bar's own bounds itself.
  TCustomVodPanel& panel = *ParentChart()->Panel();
  TCanvas3D& canvas = panel.Canvas();
  // Flat charts pass the plain rectangle. Orthogonal 3D passes the rectangle projected at the back
  // depth EndZ, and perspective 3D passes its four projected corners.
  if (!panel.View3D()) {
    FShadow->Draw(canvas, bounds);
  } else if (Orthogonal(panel)) {
    FShadow->Draw(canvas, canvas.CalcRect3D(bounds, EndZ));
  } else {
    TFourPoints points;
    canvas.FourPointsFromRect(bounds, EndZ, points);
    FShadow->Draw(canvas, points, 3);
  }
}

void TCustomBarSeries::DrawBarWithTransparency(int ValueIndex, TVodTransparency Transparency) {
  std::unique_ptr<TVodBlend> blend = Transparency >= 1 ? CreateBlend(Transparency) : nullptr;
  int startPos = YMandatory() ? FBarBounds.Top : FBarBounds.Left;
  int endPos = YMandatory() ? FBarBounds.Bottom : FBarBounds.Right;
  // DrawBar expects StartPos not beyond EndPos whichever way the stored bounds run, so bounds of
  // 180 and 120 are drawn from 120 to 180.
  if (startPos > endPos) std::swap(startPos, endPos);
  DrawBar(ValueIndex, startPos, endPos);
  if (blend) ParentChart()->Panel()->Canvas().EndBlending(std::move(blend));
}

std::unique_ptr<TVodBlend> TCustomBarSeries::CreateBlend(TVodTransparency Transparency) {
  TCustomVodPanel& panel = *ParentChart()->Panel();
  TCanvas3D& canvas = panel.Canvas();
  TRect r = FBarBounds;
  // In 3D the blended area must cover the front face at StartZ, the back face at EndZ and, with a
  // visible pen, its width on the right and bottom, so it is the union of the two projected
  // rectangles.
  if (panel.View3D()) {
    if (FPen->Visible()) {
      r.Right += FPen->Width();
      r.Bottom += FPen->Width();
    }
    const TRect front = OrientRectangle(canvas.CalcRect3D(r, StartZ));
    const TRect back = OrientRectangle(canvas.CalcRect3D(r, EndZ));
    r = {std::min(front.Left, back.Left), std::min(front.Top, back.Top), std::max(front.Right, back.Right),
         std::max(front.Bottom, back.Bottom)};
  }
  return canvas.BeginBlending(r, Transparency);
}

// ---- shapes ----

void TCustomBarSeries::DrawBarShape(int ValueIndex, int StartPos, int EndPos, bool Vertical) {
  TCustomVodPanel& panel = *ParentChart()->Panel();
  TCanvas3D& canvas = panel.Canvas();
  // An empty FPreparedColor never equals a colour, so the pen and brush are set up unless the
  // previous plain rectangle left them in this exact colour. The reset means only the end of this
  // method can keep them for the next bar.
  if (FPreparedColor != FBarColor) SetPenBrushBar(FBarColor, ValueIndex);
  FPreparedColor.reset();
  const TBarStyle style = GetBarStyle(ValueIndex);
  const TRect r = FBarBounds;
  // Across the bar (c0..c1) and along it: the tip is where pyramids and arrows point,
  // the foot where they stand.
  const int c0 = Vertical ? r.Left : r.Top;
  const int c1 = Vertical ? r.Right : r.Bottom;
  const int mid = (c0 + c1) / 2;
  // For an upright bar from StartPos 50 to EndPos 150, the tip is 50 (the upper pixel) and the
  // foot is 150; lying bars point right, to EndPos.
  const int tip = Vertical ? StartPos : EndPos;
  const int foot = Vertical ? EndPos : StartPos;
  auto at = [Vertical](int Across, int Along) { return Vertical ? TPoint{Across, Along} : TPoint{Along, Across}; };
  auto along = [&](int From, int To) { return Vertical ? TRect{c0, From, c1, To} : TRect{From, c0, To, c1}; };
  const bool is3D = panel.View3D();
  bool keptPenAndBrush = false;
  switch (style) {
    case bsRectangle:
    case bsRectGradient:
    case bsBevel:
      if (is3D) canvas.Cube(along(StartPos, EndPos), StartZ, EndZ, FDark3D);
      else keptPenAndBrush = BarRectangle(FBarColor, r.Left, r.Top, r.Right, r.Bottom);
      break;
    case bsCilinder:
      if (is3D) canvas.Cylinder(Vertical, r.Left, r.Top, r.Right, r.Bottom, StartZ, EndZ, FDark3D);
      else BarRectangle(FBarColor, r.Left, r.Top, r.Right, r.Bottom);
      break;
    case bsPyramid:
    case bsCone:
    case bsInvPyramid:
    case bsInvCone: {
      const bool inverted = style == bsInvPyramid || style == bsInvCone;
      if (is3D) {
        // The solids point to their second value-axis argument.
        const TRect s = inverted ? along(EndPos, StartPos) : along(StartPos, EndPos);
        if (style == bsCone || style == bsInvCone)
          canvas.Cone(Vertical, s.Left, s.Top, s.Right, s.Bottom, StartZ, EndZ, FDark3D, ConePercent);
        else
          canvas.Pyramid(Vertical, s.Left, s.Top, s.Right, s.Bottom, StartZ, EndZ, FDark3D);
      } else {
        const int apex = inverted ? foot : tip;
        const int base = inverted ? tip : foot;
        // A flat pyramid over r.Left 10 to r.Right 30, with StartPos 50 and EndPos 150, is the
        // triangle (10,150), (20,50), (30,150); inverted styles swap apex and base.
        const std::array<TPoint, 3> triangle{at(c0, base), at(mid, apex), at(c1, base)};
        canvas.Polygon(triangle);
      }
      break;
    }
    case bsEllipse:
      if (is3D) canvas.EllipseWithZ(r, MiddleZ);
      else canvas.Ellipse(r);
      break;
    case bsArrow:
    case bsInvArrow: {
      const bool inverted = style == bsInvArrow;
      // The arrow runs along the bar's middle from foot to tip, or from tip to foot when inverted,
      // with the bar's thickness and half of it as its size arguments.
      canvas.Arrow(true, at(mid, inverted ? tip : foot), at(mid, inverted ? foot : tip), c1 - c0, (c1 - c0) / 2,
                   MiddleZ);
      break;
    }
    case bsSlantCube:
      if (is3D) {
        // VodNumCylinderSides is a global, so it is restored on exit; with 4 sides the cylinder
        // becomes a four-sided prism.
        ScopeExit restoreSides([saved = VodNumCylinderSides] { VodNumCylinderSides = saved; });
        VodNumCylinderSides = 4;
        canvas.Cylinder(Vertical, r.Left, r.Top, r.Right, r.Bottom, StartZ, EndZ, FDark3D);
      } else {
        BarRectangle(FBarColor, r.Left, r.Top, r.Right, r.Bottom);
        if (Vertical) canvas.DoVertLine(mid, r.Top, r.Bottom);
        else canvas.DoHorizLine(r.Left, r.Right, mid);
      }
      break;
    case bsDiamond: {
      const int m = (StartPos + EndPos) / 2;
      const std::array<TPoint, 4> diamond{at(mid, StartPos), at(c1, m), at(mid, EndPos), at(c0, m)};
      if (is3D) canvas.PolygonWithZ(diamond, MiddleZ);
      else canvas.Polygon(diamond);
      break;
    }
  }
  // The gradient and bevel fills are painted over the shape already drawn, and the tick lines go
  // over both.
  if (style == bsRectGradient) BarGradient(ValueIndex, along(StartPos, EndPos));
  else if (style == bsBevel) DrawBevel();
  DrawTickLines(StartPos, EndPos, style);
  // The next bar of this colour finds the pen and brush as this one's set-up left them,
  // unless something other than the plain rectangle touched them: a shadow or
  // per-point pen, a handler choosing the style, a blend, tick lines.
  if (FDrawingAll && keptPenAndBrush && style == bsRectangle && !FShadowPass && FDarkPen < 1 && !OnGetBarStyle &&
      FTransparency < 1 && !FTickLines->Visible())
    FPreparedColor = FBarColor;
}

bool TCustomBarSeries::BarRectangle(TColor Color, int Left, int Top, int Right, int Bottom) {
  TCanvas3D& canvas = ParentChart()->Panel()->Canvas();
  bool kept = true;
  // Only a solid brush gets the thin-bar handling; other brush styles draw the rectangle as is and
  // keep the pen and brush.
  if (canvas.CanvasBrush->Style() == bsSolid) {
    auto penInBarColor = [&] {
      if (canvas.CanvasPen->Style() == psClear) canvas.CanvasPen->SetStyle(psSolid);
      canvas.CanvasPen->SetColor(Color);
      kept = false;
    };
    if (Left == Right || Top == Bottom) {
      // No room for a fill: the bar is a line.
      penInBarColor();
      canvas.Line(Left, Top, Right, Bottom);
      // This returns false right away because the pen colour was changed.
      return false;
    }
    // A bar 2 pixels wide under a 3-pixel pen is drawn by the pen alone, in the bar colour, with
    // the brush cleared.
    if (std::abs(Right - Left) < canvas.CanvasPen->Width() || std::abs(Bottom - Top) < canvas.CanvasPen->Width()) {
      // The outline would cover the fill: it becomes the fill.
      penInBarColor();
      canvas.CanvasBrush->SetStyle(bsClear);
    }
  }
  canvas.Rectangle(Left, Top, Right, Bottom);
  return kept;
}

// ---- pen and brush ----

void TCustomBarSeries::PrepareBarPen(int ValueIndex) {
  TCanvas3D& canvas = ParentChart()->Panel()->Canvas();
  // The shadow pass outlines in the shadow colour. Otherwise a DarkPen from 1 upward darkens the
  // point's colour (a DarkPen of 55 darkens by 200), and a ValueIndex of -1 falls back to the
  // plain bar pen.
  if (FShadowPass) canvas.AssignVisiblePenColor(FPen.get(), FShadow->Color());
  else if (FDarkPen >= 1 && ValueIndex != -1)
    canvas.AssignVisiblePenColor(FPen.get(), ApplyDark(GetValueColor(ValueIndex), 255 - FDarkPen));
  else canvas.AssignVisiblePen(FPen.get());
}

void TCustomBarSeries::SetPenBrushBar(TColor Color, int ValueIndex) {
  PrepareBarPen(ValueIndex);
  TCustomVodPanel& panel = *ParentChart()->Panel();
  const TColor back = FBrush->Color() == clDefault ? panel.Color() : FBrush->Color();
  panel.SetBrushCanvas(Color, FBrush.get(), back);
}

// ---- fills ----

void TCustomBarSeries::CalcGradientColor(int ValueIndex) {
  TColor end = FBarColor;
  if (FGradient->Relative()) {
    TChartValueList& values = *MandatoryValueList();
    const double low = FUseYOrigin ? FYOrigin : values.MinValue();
    const double high = values.MaxValue();
    // One value for all bars, or a value beyond the range, would leave the colour range.
    const double ratio = high == low ? 1.0 : std::clamp((values.Value(ValueIndex) - low) / (high - low), 0.0, 1.0);
    const TRGB bar = RGBValue(FBarColor);
    const TRGB start = RGBValue(FGradient->StartColor());
    auto channel = [ratio](int Bar, int Start) { return Round((Bar - Start) * ratio) + Start; };
    end = RGB(channel(bar.Red, start.Red), channel(bar.Green, start.Green), channel(bar.Blue, start.Blue));
  }
  // Without Relative, the end colour is simply the bar's own colour, set again before each bar.
  FGradient->SetEndColor(end);
}

void TCustomBarSeries::BarGradient(int ValueIndex, const TRect& Rect) {
  CalcGradientColor(ValueIndex);
  TCustomVodPanel& panel = *ParentChart()->Panel();
  TCanvas3D& canvas = panel.Canvas();
  const bool pen = FPen->Visible();
  const int w = pen ? FPen->Width() : 0;
  if (!panel.View3D()) {
    // The inset keeps the fill inside the outline: one pixel on the left and top, and the pen
    // width on the right and bottom.
    FGradient->Draw(canvas, pen ? TRect{Rect.Left + 1, Rect.Top + 1, Rect.Right - w, Rect.Bottom - w} : Rect);
  } else if (Orthogonal(panel)) {
    const TRect r = pen ? TRect{Rect.Left + 1, Rect.Top + 1, Rect.Right - (w - 1), Rect.Bottom - (w - 1)} : Rect;
    FGradient->Draw(canvas, canvas.CalcRect3D(r, StartZ));
  } else {
    TFourPoints p;
    canvas.FourPointsFromRect(Rect, StartZ, p);
    // In perspective, each projected corner moves w pixels inward.
    p[0] = {p[0].X + w, p[0].Y + w};
    p[1] = {p[1].X - w, p[1].Y + w};
    p[2] = {p[2].X - w, p[2].Y - w};
    p[3] = {p[3].X + w, p[3].Y - w};
    FGradient->Draw(canvas, std::span<const TPoint>(p));
  }
}

void TCustomBarSeries::DrawBevel() {
  TCustomVodPanel& panel = *ParentChart()->Panel();
  if (panel.View3D() && !Orthogonal(panel)) return;
  TRect r = OrientRectangle(FBarBounds);
  if (FPen->Visible()) {
    const int w = FPen->Width();
    // The frame sits inside the outline; in 3D it reaches one pixel further right and down.
    r = {r.Left + w, r.Top + w, r.Right - w, r.Bottom - w};
    if (panel.View3D()) {
      ++r.Right;
      ++r.Bottom;
    }
  }
  // The frame is FBevelSize pixels wide, in a brighter and a darker shade of the bar's colour.
  panel.Canvas().Frame3D(r, ApplyBright(FBarColor, DarkerColorQuantity), ApplyDark(FBarColor, DarkColorQuantity),
                         FBevelSize);
}

// ---- tick lines ----

void TCustomBarSeries::DrawTickLines(int StartPos, int EndPos, TBarStyle Style) {
  const TChartAxis* axis = MandatoryAxis();
  // A hidden tick pen, or no value axis, draws nothing.
  if (!FTickLines->Visible() || !axis) return;
  ParentChart()->Panel()->Canvas().AssignVisiblePen(FTickLines.get());
  for (int position : axis->TickPositions)
    if (position > StartPos && position < EndPos) DrawTickLine(position, Style);
}

void TCustomBarSeries::DrawBarTickLine(int Pos, TBarStyle Style, bool Vertical) {
  TCustomVodPanel& panel = *ParentChart()->Panel();
  TCanvas3D& canvas = panel.Canvas();
  const TRect r = OrientRectangle(FBarBounds);
  const int c0 = Vertical ? r.Left : r.Top;
  const int c1 = Vertical ? r.Right : r.Bottom;
  auto across = [&](int From, int To, int Z) {
    if (Vertical) canvas.HorizLine3D(From, To, Pos, Z);
    else canvas.VertLine3D(Pos, From, To, Z);
  };
  if (Style == bsArrow) {
    // Arrows get one short line over the middle half of their width: across 10 to 30 it runs from
    // 15 to 25.
    const int q = (c1 - c0) / 4;
    across(c0 + q, c1 - q, MiddleZ);
    return;
  }
  if (Style != bsRectangle && Style != bsRectGradient && Style != bsBevel) return;
  across(c0, c1, StartZ);
  if (!panel.View3D()) return;
  // Along the depth of the side face that shows: the far one (right, or bottom of lying
  // bars), else the near one.
  auto depthLine = [&](int Across) {
    if (Vertical) canvas.ZLine3D(Across, Pos, StartZ, EndZ);
    else canvas.ZLine3D(Pos, Across, StartZ, EndZ);
  };
  const int low = Vertical ? r.Top : r.Left;
  const int high = Vertical ? r.Bottom : r.Right;
  auto corner = [Vertical](int Across, int Along, int Z) {
    return Vertical ? Point3D(Across, Along, Z) : Point3D(Along, Across, Z);
  };
  const bool farSeen = Vertical ? FaceSeen(canvas, corner(c1, high, EndZ), corner(c1, low, EndZ), corner(c1, low, StartZ))
                                : FaceSeen(canvas, corner(c1, high, StartZ), corner(c1, low, StartZ), corner(c1, low, EndZ));
  // Only one side gets a depth line: the far side when it shows, otherwise the near side when it
  // shows, otherwise none.
  if (farSeen) {
    depthLine(c1);
    return;
  }
  const bool nearSeen = Vertical ? FaceSeen(canvas, corner(c0, high, StartZ), corner(c0, low, StartZ), corner(c0, low, EndZ))
                                 : FaceSeen(canvas, corner(c0, high, EndZ), corner(c0, low, EndZ), corner(c0, low, StartZ));
  if (nearSeen) depthLine(c0);
}

// ---- legend ----

void TCustomBarSeries::PrepareLegendCanvas(int ValueIndex, TColor& BackColor, TBrushStyle&) {
  PrepareBarPen(ValueIndex);
  // A brush colour of clDefault leaves the caller's background colour unchanged.
  if (FBrush->Color() != clDefault) BackColor = FBrush->Color();
}

void TCustomBarSeries::DrawLegendShape(int ValueIndex, const TRect& Rect) {
  // A bar brush with a picture shows the picture in the symbol too.
  const TPicture* image = FBrush->ImageIfAny();
  // This needs both a picture with a graphic and a chart, because the brush is applied to the
  // chart's canvas.
  if (image && image->Graphic() && ParentChart()) {
    TCanvas3D& canvas = ParentChart()->Panel()->Canvas();
    canvas.AssignBrush(FBrush.get(), canvas.CanvasBrush->Color());
  }
  TChartSeries::DrawLegendShape(ValueIndex, Rect);
}

}  // namespace lt
