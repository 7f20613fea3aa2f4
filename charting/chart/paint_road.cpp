// One paint of a chart: the fixed order in which the panel back, titles, legend, walls,
// axes, series and marks are laid out and drawn, with the paint events and the tool
// events at their places.

#include <algorithm>

#include "charting/chart/custom_axis_panel.h"
#include "charting/canvas/vod_geometry.h"
#include "charting/core/rounding.h"
#include "charting/core/scope_exit.h"

namespace lt {

namespace {

// The overlap of A and B; false (and Result untouched) when they do not overlap.
bool IntersectRect(TRect& Result, const TRect& A, const TRect& B) {
  // Each edge takes the inner of the two: A = {0, 0, 10, 10} and B = {5, 5, 20, 20} give {5, 5,
  // 10, 10}.
  const TRect r{std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right),
                std::min(A.Bottom, B.Bottom)};
  // Rectangles that only touch (Left equal to Right, or Top equal to Bottom) count as not
  // overlapping, so Result keeps its old value.
  if (r.Left >= r.Right || r.Top >= r.Bottom) return false;
  Result = r;
  return true;
}

}  // namespace

// Layout runs first: z order, walls, axis room, series depths, margins, then projection. Drawing
// then goes walls, then axes and series in the order FAxisBehind picks, then the titles pass, then
// the zoom rectangle, with tool and panel events fired between the steps.
void TCustomAxisPanel::InternalDraw(const TRect& UserRectangle) {
  // Setters run by events and series must not start new paints; the old setting comes
  // back also when the drawing fails.
  ScopeExit restoreRepaint([this, saved = AutoRepaint] { AutoRepaint = saved; });
  AutoRepaint = false;
  CalcInvertedRotation();
  TCanvas3D& canvas = Canvas();
  const bool fullRotation = canvas.GetSupportsFullRotation();
  // Without full rotation the panel back is painted at once, before any layout; with it, painting
  // waits until the projection below is set up.
  if (!fullRotation) PanelPaint(UserRectangle);
  BroadcastToolEvent(cteBeforeDraw);
  DoOnBeforeDrawChart();
  for (TChartSeries* series : FSeriesList->Items())
    if (series->Active()) series->DoBeforeDrawChart();
  if (!fullRotation) DrawTitlesAndLegend(true);
  CalcSeriesZOrder();
  CalcWallsRect();
  // CalcAxisRect below shrinks ChartRect by the room each axis takes, so the walls' rectangle is
  // kept here for the full-rotation case.
  const TRect wallsRect = ChartRect;
  CalcAxisRect();
  for (TChartSeries* series : FSeriesList->Items())
    if (series->Active()) series->CalcDepthPositions();
  CalcSeriesMargins();
  canvas.Projection(Width3D, ChartRect);
  if (fullRotation) {
    // ChartRect goes back to the walls' rectangle for the panel back and the titles, then to the
    // axes' rectangle for the drawing that follows.
    const TRect axesRect = ChartRect;
    ChartRect = wallsRect;
    PanelPaint(UserRectangle);
    DrawTitlesAndLegend(true);
    ChartRect = axesRect;
  }
  DrawWalls();
  // Axes behind are drawn before the series, so the series paint over them; otherwise they follow
  // the series and lie on top. In both cases cteBeforeDrawAxes fires right before DrawAxes.
  if (FAxisBehind) {
    BroadcastToolEvent(cteBeforeDrawAxes);
    DrawAxes();
  }
  BroadcastToolEvent(cteBeforeDrawSeries);
  DoOnBeforeDrawSeries();
  DrawAllSeries();
  BroadcastToolEvent(cteAfterDrawSeries);
  if (!FAxisBehind) {
    BroadcastToolEvent(cteBeforeDrawAxes);
    DrawAxes();
  }
  DrawTitlesAndLegend(false);
  if (Zoom().Active) DrawZoomRectangle();
  BroadcastToolEvent(cteAfterDraw);
  canvas.ResetState();
  DoOnAfterDraw();
}

void TCustomAxisPanel::CalcInvertedRotation() {
  FInvertedRotation = false;
  if (!View3D()) return;
  const TView3DOptions& options = View3DOptions();
  // Orthogonal views invert above an angle of 90, other views below a rotation of 180: OrthoAngle
  // 135 gives true, and Rotation 345 gives false.
  FInvertedRotation = options.Orthogonal() ? options.OrthoAngle() > 90 : options.Rotation() < 180;
}

// ---- events ----

void TCustomAxisPanel::DoOnAfterDraw() {
  if (OnAfterDraw) OnAfterDraw(this);
}

void TCustomAxisPanel::DoOnBeforeDrawAxes() {
  if (OnBeforeDrawAxes) OnBeforeDrawAxes(this);
}

void TCustomAxisPanel::DoOnBeforeDrawChart() {
  if (OnBeforeDrawChart) OnBeforeDrawChart(this);
}

void TCustomAxisPanel::DoOnBeforeDrawSeries() {
  if (OnBeforeDrawSeries) OnBeforeDrawSeries(this);
}

// ---- layout ----

void TCustomAxisPanel::CalcSeriesZOrder() {
  FMaxZOrder = 0;
  const bool perSeries = ApplyZOrder && View3D();
  if (perSeries) {
    FMaxZOrder = -1;
    for (TChartSeries* series : FSeriesList->Items())
      if (series->Active()) series->CalcZOrder();
  }
  // The first series stands at the back unless the depth axis turns the order round.
  if (FDepthAxis->Inverted()) return;
  for (TChartSeries* series : FSeriesList->Items())
    if (series->Active()) series->FInternalZOrder = perSeries ? FMaxZOrder - series->ZOrder() : 0;
}

void TCustomAxisPanel::CalcSize3DWalls() {
  if (!View3D()) {
    FSeriesWidth3D = FSeriesHeight3D = 0;
    Width3D = Height3D = 0;
    return;
  }
  const TView3DOptions& options = View3DOptions();
  // The percent scales the chart width by 0.001 for orthogonal views and by 0.002 otherwise: 15
  // percent, orthogonal, with ChartWidth 400 gives width 6.
  const double factor = FChart3DPercent * (options.Orthogonal() ? 0.001 : 0.002);
  int width = Round(factor * ChartWidth);
  const double ratio = options.CalcOrthoRatio();
  // Ratio 2 turns width 6 into 3 and makes the height Round(3 * 2) = 6; a ratio of 1 or less keeps
  // the width and scales only the height.
  if (ratio > 1) width = Round(width / ratio);
  FSeriesWidth3D = width;
  FSeriesHeight3D = Round(width * ratio);
  // With ApplyZOrder the walls hold FMaxZOrder + 1 slots, and at least one: FMaxZOrder 2 gives
  // three, so a series width of 6 makes Width3D 18.
  const int depths = ApplyZOrder ? std::max(1, FMaxZOrder + 1) : 1;
  Width3D = FSeriesWidth3D * depths;
  Height3D = FSeriesHeight3D * depths;
}

void TCustomAxisPanel::CalcAxisRect() {
  FVisibleAxes.clear();
  for (int i = 0; i < FAxes->Count(); ++i) {
    TChartAxis* axis = FAxes->Get(i);
    if (CalcIsAxisVisible(axis)) FVisibleAxes.push_back(axis);
    axis->AdjustMaxMin();
  }
  // Positions are computed once from the current ChartRect before the room is carved out, and
  // again at the end for the shrunk rectangle.
  for (int i = 0; i < FAxes->Count(); ++i) FAxes->Get(i)->InternalCalcPositions();
  // Each visible axis takes its room off what the axes before it left.
  TRect working = ChartRect;
  for (int i = 0; i < FAxes->Count(); ++i) {
    TChartAxis* axis = FAxes->Get(i);
    if (!IsAxisVisible(axis)) continue;
    TRect room = working;
    // The second argument is true only for the first five axes of the list.
    axis->CalcRect(room, i < 5);
    // When the axis's room and the rest do not overlap, working keeps its previous value.
    IntersectRect(working, room, working);
  }
  ChartRect = working;
  ReCalcWidthHeight();
  for (int i = 0; i < FAxes->Count(); ++i) FAxes->Get(i)->InternalCalcPositions();
}

void TCustomAxisPanel::CalcSeriesMargins() {
  // For each axis, each margin is the largest that any active series on it asks for, counted only
  // where the axis's offset is zero and the matching limit is automatic.
  for (int i = 0; i < FAxes->Count(); ++i) {
    TChartAxis* axis = FAxes->Get(i);
    TRect margins{0, 0, 0, 0};
    for (TChartSeries* series : FSeriesList->Items()) {
      if (!series->Active() || !series->AssociatedToAxis(axis)) continue;
      if (axis->Horizontal()) {
        int left = 0, right = 0;
        series->CalcHorizMargins(left, right);
        if (axis->MinimumOffset() == 0 && axis->AutomaticMinimum()) margins.Left = std::max(margins.Left, left);
        if (axis->MaximumOffset() == 0 && axis->AutomaticMaximum()) margins.Right = std::max(margins.Right, right);
      } else {
        int top = 0, bottom = 0;
        series->CalcVerticalMargins(top, bottom);
        if (axis->MinimumOffset() == 0 && axis->AutomaticMaximum()) margins.Top = std::max(margins.Top, top);
        if (axis->MaximumOffset() == 0 && axis->AutomaticMinimum())
          margins.Bottom = std::max(margins.Bottom, bottom);
      }
    }
    const int minOffset = axis->MinimumOffset();
    const int maxOffset = axis->MaximumOffset();
    const bool offsets = minOffset != 0 || maxOffset != 0;
    if (offsets) {
      // An inverted axis swaps the offsets. A horizontal axis with MinimumOffset 4 adds 4 to Left,
      // or to Right when inverted; vertical axes put the low offset at Bottom.
      const int low = axis->Inverted() ? maxOffset : minOffset;
      const int high = axis->Inverted() ? minOffset : maxOffset;
      if (axis->Horizontal()) {
        margins.Left += low;
        margins.Right += high;
      } else {
        margins.Bottom += low;
        margins.Top += high;
      }
    }
    axis->AdjustMaxMinRect(margins);
    axis->CalcRoundScales();
    // The new range may want labels of another size.
    if (offsets && axis->Labels()) axis->TitlePos = axis->InflateAxisPos(axis->LabelsPos, axis->SizeLabels());
  }
}

// ---- drawing ----

bool TCustomAxisPanel::DrawBackWallAfter(int Z) {
  TCanvas3D& canvas = Canvas();
  // Always false with full rotation, so DrawAxes then draws the bottom axis itself and
  // DrawAllSeries follows only the depth axis.
  if (canvas.GetSupportsFullRotation()) return false;
  TFourPoints points;
  canvas.FourPointsFromRect(ChartRect, Z, points);
  return !VodCull(points[0], points[1], points[2]);
}

void TCustomAxisPanel::DrawAxes() {
  // With axes hidden, neither the axes nor OnBeforeDrawAxes run, though InternalDraw still
  // broadcasts cteBeforeDrawAxes.
  if (!FAxisVisible) return;
  TCanvas3D& canvas = Canvas();
  canvas.BeginEntity("axes");
  DoOnBeforeDrawAxes();
  // With the back wall in front, the chart control's walls draw the bottom axis.
  const bool bottomWithWalls = DrawBackWallAfter(0);
  for (int i = 0; i < FAxes->Count(); ++i) {
    TChartAxis* axis = FAxes->Get(i);
    if (IsAxisVisible(axis) && !(axis == FBottomAxis && bottomWithWalls)) axis->Draw(true);
  }
  canvas.EndEntity();
}

void TCustomAxisPanel::DrawAllSeries() {
  std::vector<TChartSeries*> order = FSeriesList->Items();
  // The list is reversed when exactly one of two things holds: the depth axis is inverted, or
  // DrawBackWallAfter(Width3D) is true. Both or neither keep list order.
  if (FDepthAxis->Inverted() != DrawBackWallAfter(Width3D)) std::reverse(order.begin(), order.end());
  for (TChartSeries* series : order)
    if (series->Active()) DrawSeries(series);
  // Marks on top are drawn in a second pass after every series, so no later series paints over
  // them.
  for (TChartSeries* series : order)
    if (series->Active() && series->Marks().OnTop()) DrawSeriesMarks(series);
}

void TCustomAxisPanel::DrawSeries(TChartSeries* Series) {
  // In 3D, series that share a z order with others are drawn together by the one for which
  // FirstInZOrder holds; the rest return here.
  if (View3D() && Series->MoreSameZOrder()) {
    if (Series->FirstInZOrder()) DrawSharedDepthSeries(Series);
    return;
  }
  Series->CalcFirstLastVisibleIndex();
  // FirstValueIndex -1 means there is no visible point, so not even the before and after value
  // events fire.
  if (Series->FirstValueIndex == -1) return;
  TCanvas3D& canvas = Canvas();
  const bool entity = canvas.RecordsEntities();
  if (entity) canvas.BeginEntity(SeriesTitleOrName(Series));
  Series->DoBeforeDrawValues();
  bool clipped = false;
  if (Series->UseAxis() && FClipPoints) ClipSeries(clipped);
  Series->DrawAllValues();
  UnClipSeries(clipped);
  if (!Series->Marks().OnTop()) DrawSeriesMarks(Series);
  Series->DoAfterDrawValues();
  if (entity) canvas.EndEntity();
}

// Series that share one depth draw point by point across each other, so that in 3D the
// point of one series does not hide the same point of the next.
void TCustomAxisPanel::DrawSharedDepthSeries(TChartSeries* Series) {
  const int start = FSeriesList->IndexOf(Series);
  const int zOrder = Series->ZOrder();
  auto sharesDepth = [zOrder](const TChartSeries* Other) { return Other->Active() && Other->ZOrder() == zOrder; };
  std::vector<TChartSeries*> drawn;
  int first = -1;
  int last = -1;
  bool clipped = false;
  for (int i = start; i < SeriesCount(); ++i) {
    TChartSeries* series = GetSeries(i);
    if (!sharesDepth(series)) continue;
    series->CalcFirstLastVisibleIndex();
    if (series->FirstValueIndex == -1) continue;
    // The visible ranges are merged: points 2 to 8 of one series and 0 to 5 of another give first
    // 0 and last 8.
    first = first == -1 ? series->FirstValueIndex : std::min(first, series->FirstValueIndex);
    last = std::max(last, series->LastValueIndex);
    drawn.push_back(series);
    series->DoBeforeDrawValues();
    // One clip, made for the first visible series, covers the whole group.
    if (FClipPoints && !clipped) ClipSeries(clipped);
  }
  const std::vector<int> points = first == -1 ? std::vector<int>{} : Series->SortDrawPoints(first, last);
  const bool pointsForward = Series->DrawValuesForward();
  for (std::size_t k = 0; k < points.size(); ++k) {
    const int valueIndex = points[pointsForward ? k : points.size() - 1 - k];
    const std::vector<int> seriesOrder = Series->SortDrawSeries(start, SeriesCount(), valueIndex);
    const bool seriesForward = valueIndex >= Series->Count() || Series->DrawSeriesForward(valueIndex);
    for (std::size_t s = 0; s < seriesOrder.size(); ++s) {
      TChartSeries* other = GetSeries(seriesOrder[seriesForward ? s : seriesOrder.size() - 1 - s]);
      // A series gets a point only if it has that index, so shorter series drop out at their end.
      if (sharesDepth(other) && valueIndex < other->Count()) other->DrawValue(valueIndex);
    }
  }
  UnClipSeries(clipped);
  for (TChartSeries* series : drawn) {
    if (!series->Marks().OnTop()) DrawSeriesMarks(series);
    series->DoAfterDrawValues();
  }
}

void TCustomAxisPanel::DrawSeriesMarks(TChartSeries* Series) {
  if (Series->Count() == 0 || !Series->Marks().Visible()) return;
  bool clipped = false;
  if (Series->Marks().Clip()) ClipSeries(clipped);
  Series->DrawMarks();
  UnClipSeries(clipped);
}

void TCustomAxisPanel::ClipSeries(bool& Active) {
  if (!CanClip()) return;
  // The clip reaches one pixel above and below the chart, so Top 20 and Bottom 200 become 19 and
  // 201; depth runs from 0 to Width3D.
  const TRect r{ChartRect.Left, ChartRect.Top - 1, ChartRect.Right, ChartRect.Bottom + 1};
  Canvas().ClipCube(r, 0, Width3D);
  Active = true;
}

void TCustomAxisPanel::UnClipSeries(bool& Active) {
  if (!Active) return;
  Canvas().UnClipRectangle();
  Active = false;
}

void TCustomAxisPanel::DrawLegendShape(const TRect& Rect) {
  TCanvas3D& canvas = Canvas();
  canvas.Rectangle(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
  // A symbol in the legend's own colour would not show: outline it.
  if (canvas.CanvasBrush->Color() != LegendColor) return;
  const TColor penColor = canvas.CanvasPen->Color();
  canvas.CanvasBrush->SetStyle(bsClear);
  if (LegendColor == clBlack) canvas.CanvasPen->SetColor(clWhite);
  canvas.Rectangle(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
  canvas.CanvasPen->SetColor(penColor);
}

}  // namespace lt
