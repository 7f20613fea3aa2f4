// How a pie draws: its cell when several pies share a chart, exploded slices, the
// order of 3D slices, each slice flat, as a donut or in 3D, and its legend symbols.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "charting/canvas/vod_geometry.h"
#include "charting/chart/custom_chart.h"
#include "charting/core/rounding.h"
#include "charting/core/scope_exit.h"
#include "charting/series/pie_series.h"

namespace lt {

// ---- the pie's cell ----

void TPieSeries::DoBeforeDrawValues() {
  // Saves the chart rectangle so DoAfterDrawValues can restore it. The flag makes that restore
  // happen only when a save took place.
  if (TCustomVodPanel* panel = ChartPanel()) {
    FSavedChartRect = panel->ChartRect;
    FChartRectSaved = true;
    // Cells are laid out only in automatic multi-pie mode. Any other mode gives n = 0 and keeps
    // the whole chart rectangle.
    const int n = FMultiPie == mpAutomatic ? PieCount() : 0;
    if (n > 1) {
      // k is this pie's position among the active series of the same class listed before it.
      int k = 0;
      for (int i = 0; i < ParentChart()->SeriesCount(); ++i) {
        const TChartSeries* series = ParentChart()->GetSeries(i);
        if (series == this) break;
        if (series->Active() && SameClass(series)) ++k;
      }
      // For n = 3, sqrt is 1.73, giving 2 columns and Round(2.23) = 2 rows. The third pie (k = 2)
      // takes column 0, row 1. For n = 5 there are 2 columns and 3 rows.
      const int columns = Round(std::sqrt(n));
      const int rows = Round(std::sqrt(n) + 0.5);
      const int width = panel->ChartWidth / columns;
      const int height = panel->ChartHeight / rows;
      const int left = panel->ChartRect.Left + width * (k % columns);
      const int top = panel->ChartRect.Top + height * (k / columns);
      panel->ChartRect = panel->Canvas().CalcRect3D({left, top, left + width, top + height}, 0);
      panel->ReCalcWidthHeight();
    }
  }
  TCircledSeries::DoBeforeDrawValues();
}

void TPieSeries::DoAfterDrawValues() {
  if (TCustomVodPanel* panel = ChartPanel(); panel && FChartRectSaved) {
    panel->ChartRect = FSavedChartRect;
    panel->ReCalcWidthHeight();
    FChartRectSaved = false;
  }
  TCircledSeries::DoAfterDrawValues();
}

// ---- all slices ----

void TPieSeries::DrawAllValues() {
  TCustomVodPanel* panel = ChartPanel();
  if (!panel) return;
  // The biggest slice is exploded first, so the search below sees its explode value.
  if (FExplodeBiggest > 0) CalcExplodeBiggest();
  int maxExplode = 0;
  int maxIndex = -1;
  // Finds the slice exploded the most. With a tie, the first such slice is kept.
  for (int i = std::max(FirstValueIndex, 0); i <= LastValueIndex; ++i) {
    const int explode = FExplodedSlice.Get(i);
    if (explode > maxExplode) {
      maxExplode = explode;
      maxIndex = i;
    }
  }
  CheckAngles();
  // Must be set before CalcExplodedOffset, which returns a zero offset while this flag is false.
  FExplodeInEffect = maxExplode > 0 || FSliceDepth.Count() > 0;
  if (maxExplode > 0) {
    // The whole pie shrinks so that the slice moved farthest stays in the chart.
    int dx = 0, dy = 0;
    CalcExplodedOffset(maxIndex, dx, dy);
    // An offset of dx = 40 moves each side in by 20, so the rectangle narrows by the whole offset.
    dx = std::abs(dx) / 2;
    dy = std::abs(dy) / 2;
    FCircleRect = {FCircleRect.Left + dx, FCircleRect.Top + dy, FCircleRect.Right - dx, FCircleRect.Bottom - dy};
    AdjustCircleRect();
    CalcRadius();
  }
  TCanvas3D& canvas = panel->Canvas();
  // The shadow is drawn before any slice, so the slices cover it.
  if (Shadow().Visible()) Shadow().DrawEllipse(canvas, FCircleRect, EndZ - 10);

  const bool cut = FDonutPercent > 0 || FAngleSize != 360;
  // Without full rotation, exploded or cut 3D pies are painted slice by slice in the sorted order,
  // so nearer slices cover farther ones.
  if (panel->View3D() && (FExplodeInEffect || cut) && !canvas.GetSupportsFullRotation()) {
    // The cut sides of a whole pie show only at its first and last slice.
    const bool cutSides = cut && !FExplodeInEffect;
    for (const int i : SortedSlices()) {
      const bool saved = FExplodeInEffect;
      // Raising the flag for only the first and last slice makes Pie3D draw the two cut faces. The
      // flag is put back after each slice.
      if (cutSides && (i == FirstValueIndex || i == LastValueIndex)) FExplodeInEffect = true;
      DrawValueInEntity(i);
      FExplodeInEffect = saved;
    }
  } else {
    TCircledSeries::DrawAllValues();
  }
  DrawOtherSliceLegend();
}

std::vector<int> TPieSeries::SortedSlices() const {
  std::vector<int> order;
  for (int i = std::max(FirstValueIndex, 0); i <= LastValueIndex; ++i)
    if (HasAngles(i)) order.push_back(i);
  // A stable sort keeps slices at equal distance in index order.
  std::stable_sort(order.begin(), order.end(), [this](int A, int B) { return CompareSlice(A, B) < 0; });
  return order;
}

int TPieSeries::CompareSlice(int A, int B) const {
  const double total = TotalAngle();
  // How far the slice's middle lies from the back of the pie (a quarter of the way).
  auto distance = [&](int Index) {
    double middle = FAngles[static_cast<std::size_t>(Index)].MidAngle + Rotation();
    if (middle > total) middle -= total;
    double result = std::fabs(middle - total * 0.25);
    if (result > std::numbers::pi) result = total - result;
    return result;
  };
  const double a = distance(A), b = distance(B);
  return a < b ? -1 : (a > b ? 1 : 0);
}

void TPieSeries::DrawOtherSliceLegend() {
  TChartLegend* legend = FOtherSlice->LegendIfAny();
  if (!legend || !legend->Visible() || legend->Parent() != ChartPanel()) return;
  FDrawingOtherLegend = true;
  // The flag is true only while the other-slice legend draws. ScopeExit clears it however
  // DrawLegend returns.
  ScopeExit restore([this] { FDrawingOtherLegend = false; });
  legend->DrawLegend();
}

// ---- one slice ----

void TPieSeries::DrawValue(int ValueIndex) {
  // Slices are skipped when either radius is 4 pixels or less, when the slice has no angles, or
  // when it is folded into the other slice.
  if (XRadius() <= 4 || YRadius() <= 4 || !HasAngles(ValueIndex) || BelongsToOtherSlice(ValueIndex)) return;
  TCustomVodPanel* panel = ChartPanel();
  TCanvas3D& canvas = panel->Canvas();
  const TColor color = panel->GetMonochrome() ? clBlack : GetValueColor(ValueIndex);
  if (color == clNone) {
    canvas.CanvasBrush->SetStyle(bsClear);
  } else {
    panel->SetBrushCanvas(color, &Brush(), CalcCircleBackColor());
    // The hatch pattern is used only when the panel set no brush bitmap.
    if (!canvas.CanvasBrush->Bitmap()) canvas.CanvasBrush->SetStyle(SliceBrushStyle(ValueIndex));
    if (Gradient().Visible()) SetGradientColor(color);
  }
  PreparePiePen(ValueIndex);
  DrawPie(ValueIndex);
}

TBrushStyle TPieSeries::SliceBrushStyle(int ValueIndex) {
  static constexpr TBrushStyle patterns[] = {bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross};
  const TCustomVodPanel* panel = ChartPanel();
  const bool hatched = FUsePatterns || (panel && panel->Canvas().GetMonochrome());
  // Patterns repeat every six slices: index 7 gets bsVertical. A negative index keeps the brush's
  // own style.
  if (hatched && ValueIndex >= 0) return patterns[ValueIndex % 6];
  return Brush().Style();
}

void TPieSeries::PreparePiePen(int ValueIndex) {
  TCanvas3D& canvas = ChartPanel()->Canvas();
  // A FDarkPen below 1 uses the pen as it is. Otherwise the pen takes the slice colour darkened by
  // 255 − FDarkPen, so a larger FDarkPen darkens it less.
  if (FDarkPen < 1) {
    canvas.AssignVisiblePen(&Pen());
    return;
  }
  const TColor color = ValueIndex < 0 ? GetSeriesColor() : GetValueColor(ValueIndex);
  canvas.AssignVisiblePenColor(&Pen(), ApplyDark(color, 255 - FDarkPen));
}

void TPieSeries::SetGradientColor(TColor Color) {
  Gradient().SetEndColor(Color);
  // A FGradientBright of zero leaves the start colour as it was.
  if (FGradientBright > 0) Gradient().SetStartColor(ApplyBright(Color, FGradientBright));
  else if (FGradientBright < 0) Gradient().SetStartColor(ApplyDark(Color, -FGradientBright));
}

void TPieSeries::CalcExplodedOffset(int ValueIndex, int& DX, int& DY) const {
  DX = DY = 0;
  if (!FExplodeInEffect || !HasAngles(ValueIndex)) return;
  const int explode = FExplodedSlice.Get(ValueIndex);
  if (explode <= 0) return;
  double angle = FAngles[static_cast<std::size_t>(ValueIndex)].MidAngle + Rotation();
  if (ChartPanel()->Canvas().GetSupportsFullRotation()) angle += std::numbers::pi + FAngleSize * std::numbers::pi / 45;
  // The offset is the explode percentage of each radius. Explode 20, XRadius 100 and angle 0 give
  // DX = 20 and DY = 0. DrawPie subtracts DY from the Y centre.
  DX = Round(XRadius() * explode * 0.01 * std::cos(angle));
  DY = Round(YRadius() * explode * 0.01 * std::sin(angle));
}

void TPieSeries::CalcExplodedRadius(int ValueIndex, double& XR, double& YR) const {
  // An explode of 10 scales both radii by 1.1. An unset slice gives a factor of 1.
  const double factor = 1 + 0.01 * FExplodedSlice.Get(ValueIndex);
  XR = XRadius() * factor;
  YR = YRadius() * factor;
}

int TPieSeries::SliceEndZ(int ValueIndex) const {
  // Setting one slice's depth fills the entries before it with zeros: those keep the
  // whole depth rather than lying flat.
  const int depth = FSliceDepth.Get(ValueIndex);
  // With StartZ 0, EndZ 50 and a depth of 40, the slice ends at Z 20.
  return depth > 0 ? StartZ + Round(depth * (EndZ - StartZ) * 0.01) : EndZ;
}

void TPieSeries::DrawPie(int ValueIndex) {
  TCustomVodPanel* panel = ChartPanel();
  if (!panel || !HasAngles(ValueIndex)) return;
  TCanvas3D& canvas = panel->Canvas();
  int dx = 0, dy = 0;
  CalcExplodedOffset(ValueIndex, dx, dy);
  const TPieAngle& a = FAngles[static_cast<std::size_t>(ValueIndex)];
  const double start = a.StartAngle + Rotation(), end = a.EndAngle + Rotation();
  if (panel->View3D()) {
    canvas.Pie3D(CircleXCenter() + dx, CircleYCenter() - dy, XRadius(), YRadius(), StartZ, SliceEndZ(ValueIndex), start,
                 end, FDark3D, FExplodeInEffect, FDonutPercent, Gradient().Visible() ? &Gradient() : nullptr);
  } else if (FDonutPercent > 0) {
    // A donut slice with a zero value is not drawn.
    if (GetyValue(ValueIndex) != 0)
      canvas.Donut(CircleXCenter() + dx, CircleYCenter() - dy, XRadius(), YRadius(), start, end, FDonutPercent);
  } else {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    AngleToPos(a.StartAngle, XRadius(), YRadius(), x0, y0);
    AngleToPos(a.EndAngle, XRadius(), YRadius(), x1, y1);
    // Equal ends draw a whole circle: right only for a slice that spans it.
    if (x0 != x1 || y0 != y1 || Count() == 1 || a.EndAngle - a.StartAngle > 1)
      canvas.Pie(FCircleRect.Left + dx, FCircleRect.Top - dy, FCircleRect.Right + dx, FCircleRect.Bottom - dy, x0 + dx,
                 y0 - dy, x1 + dx, y1 - dy);
  }
}

// ---- legend symbols ----

void TPieSeries::DrawLegendShape(int ValueIndex, const TRect& Rect) {
  if (!Gradient().Visible()) {
    // Without a gradient, the circled base draws the legend symbol.
    TCircledSeries::DrawLegendShape(ValueIndex, Rect);
    return;
  }
  const TColor color = ValueIndex < 0 ? GetSeriesColor() : LegendItemColor(ValueIndex);
  if (color == clNone) return;
  TCanvas3D& canvas = ChartPanel()->Canvas();
  SetGradientColor(color);
  Gradient().Draw(canvas, Rect);
  canvas.CanvasBrush->SetStyle(bsClear);
  canvas.AssignVisiblePen(&Pen());
  canvas.Rectangle(Rect);
}

void TPieSeries::PrepareLegendCanvas(int ValueIndex, TColor& BackColor, TBrushStyle& BrushStyle) {
  // The legend row is mapped to a value index once, so the base canvas, the pen and the pattern
  // all describe the same slice.
  const int index = LegendValueIndex(ValueIndex);
  TCircledSeries::PrepareLegendCanvas(index, BackColor, BrushStyle);
  PreparePiePen(index);
  BrushStyle = SliceBrushStyle(index);
}

}  // namespace lt
