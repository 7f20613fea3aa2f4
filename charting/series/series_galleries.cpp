// How the bar, line, point, area, fast-line and shape series show in a series gallery:
// their sample values, their preview and the sub-styles each offers.

#include <cmath>

#include "charting/engine/chart_constants.h"
#include "charting/panel/custom_vod_panel.h"
#include "charting/series/area_series.h"
#include "charting/series/bar_series.h"
#include "charting/series/fast_line_series.h"
#include "charting/series/line_series.h"
#include "charting/series/shape_series.h"
#include "charting/texts/vod_const.h"
#include "charting/utils/component_names.h"

namespace lt {

namespace {

using TAddSubChart = std::function<void(const std::string&)>;

// Calls AddSubChart once per caption, in the order listed. That order fixes each entry's index,
// which the SetSubGallery methods below map back to a setting, so inserting or moving a caption
// shifts every later index.
void AddAll(const TAddSubChart& AddSubChart, std::initializer_list<const std::string*> Captions) {
  for (const std::string* caption : Captions) AddSubChart(*caption);
}

}  // namespace

// ---- bars ----

int TCustomBarSeries::NumSampleValues() const {
  // In a chart with other series, a bar series takes the point count of the first other bar series
  // that has points, so its bars pair up with theirs: a sibling with 4 bars gives 4. A lone
  // series, or one whose siblings have no bars, gives 6.
  const IAxisPanel* chart = ParentChart();
  if (chart && chart->SeriesCount() > 1)
    for (int i = 0; i < chart->SeriesCount(); ++i) {
      auto* bars = dynamic_cast<const TCustomBarSeries*>(chart->GetSeries(i));
      if (bars && bars != this && bars->Count() > 0) return bars->Count();
    }
  return 6;
}

void TCustomBarSeries::AddSampleValues(int NumValues, bool OnlyMandatory) {
  // Along the X values of a sibling that has its own, else one bar per index.
  bool alongX = false;
  if (const IAxisPanel* chart = ParentChart())
    for (int i = 0; i < chart->SeriesCount() && !alongX; ++i) {
      TChartSeries* other = chart->GetSeries(i);
      // ClassName equality matches only series of exactly this class. A sibling whose X values
      // equal their indexes (0, 1, 2, ...) leaves alongX false, while X values 0, 1, 2, 5 set it
      // at t = 3.
      if (other != this && other->ClassName() == ClassName()) {
        const TChartValueList& x = *other->NotMandatoryValueList();
        for (int t = 0; t < x.Count() && !alongX; ++t) alongX = x[t] != t;
      }
    }
  // The caller's OnlyMandatory passes through only when such a sibling exists; otherwise true is
  // forced.
  TChartSeries::AddSampleValues(NumValues, alongX ? OnlyMandatory : true);
}

void TCustomBarSeries::PrepareForGallery(bool IsEnabled) {
  TChartSeries::PrepareForGallery(IsEnabled);
  // These run after the base preparation, so they override it.
  SetBarWidthPercent(85);
  SetBarStyle(bsRectGradient);
  Gradient().SetVisible(true);
  SetMultiBar(mbNone);
  SetDarkPen(130);
}

void TCustomBarSeries::CreateSubGallery(const TAddSubChart& AddSubChart) {
  TChartSeries::CreateSubGallery(AddSubChart);
  // The base's entry is index 0, and these take 1 to 5. The stacking entries, when
  // SubGalleryStack() allows them, take 6 to 8, and the two side entries take 9 and 10, or 6 and 7
  // without stacking.
  AddAll(AddSubChart, {&VodMsg_Colors, &VodMsg_Pyramid, &VodMsg_Ellipse, &VodMsg_InvPyramid, &VodMsg_Gradient});
  if (SubGalleryStack()) AddAll(AddSubChart, {&VodMsg_Stack, &VodMsg_Stack100, &VodMsg_SelfStack});
  AddAll(AddSubChart, {&VodMsg_Sides, &VodMsg_SideAll});
}

void TCustomBarSeries::SetSubGallery(int Index) {
  static const TBarStyle styles[] = {bsPyramid, bsEllipse, bsInvPyramid, bsRectGradient};
  if (Index == 1) return SetColorEachPoint(true);
  // For example, Index 3 (Ellipse) gives styles[1], bsEllipse.
  if (Index >= 2 && Index <= 5) return SetBarStyle(styles[Index - 2]);
  // Without the stacking entries the side entries follow the gradient directly.
  const int multi = SubGalleryStack() ? Index : Index + 3;
  static const TMultiBar multiBars[] = {mbStacked, mbStacked100, mbSelfStack, mbSide, mbSideAll};
  // With stacking, Index 9 gives multi 9 and mbSide; without it, Index 6 also gives 9. Index 0, or
  // any index past the last entry, goes to the base.
  if (multi < 6 || multi > 10) return TChartSeries::SetSubGallery(Index);
  // A companion is made only when this series is alone in its chart. With no parent chart, no
  // companion is made, but the multi-bar setting below still applies.
  if (IAxisPanel* chart = ParentChart(); chart && chart->SeriesCount() == 1) {
    // A second series of the same kind to stack or stand beside.
    TCustomBarSeries* other = dynamic_cast<THorizBarSeries*>(this)
                                  ? static_cast<TCustomBarSeries*>(new THorizBarSeries(Owner()))
                                  : new TBarSeries(Owner());
    other->SetName(VodGetUniqueName(Owner(), VodMsg_Series));
    other->SetParentChart(chart);
    // The companion has the same point count and bar width as this series, so the bars line up;
    // marks are hidden on both.
    other->FillSampleValues(Count());
    other->Marks().SetVisible(false);
    other->SetBarWidthPercent(BarWidthPercent());
    Marks().SetVisible(false);
  }
  // Only this series' multi-bar setting is changed here.
  SetMultiBar(multiBars[multi - 6]);
}

// ---- lines, points and areas ----

void TLineSeries::CreateSubGallery(const TAddSubChart& AddSubChart) {
  TCustomSeries::CreateSubGallery(AddSubChart);
  AddAll(AddSubChart, {&VodMsg_Stairs, &VodMsg_Points, &VodMsg_Height, &VodMsg_Hollow, &VodMsg_Colors, &VodMsg_Marks,
                       &VodMsg_NoBorder, &VodMsg_Outline});
}

void TLineSeries::SetSubGallery(int Index) {
  // Cases follow the caption order of CreateSubGallery, from 1 (Stairs) to 8 (Outline). Index 0
  // and larger indexes go to the base.
  switch (Index) {
    case 1: SetStairs(true); break;
    case 2: Pointer().SetVisible(true); break;
    case 3: SetLineHeight(5); break;
    case 4: SetLineBrush(bsClear); break;
    case 5: SetColorEachPoint(true); break;
    case 6: Marks().SetVisible(true); break;
    case 7: LinePen().SetVisible(false); break;
    case 8: OutLine().SetVisible(true); break;
    default: TCustomSeries::SetSubGallery(Index);
  }
}

void TPointSeries::PrepareForGallery(bool IsEnabled) {
  TCustomSeries::PrepareForGallery(IsEnabled);
  const IAxisPanel* chart = ParentChart();
  TCustomVodPanel* panel = chart ? const_cast<IAxisPanel*>(chart)->Panel() : nullptr;
  // Pointers are 4 pixels when the chart area is under 50 pixels wide, and 6 otherwise, including
  // when there is no chart or panel.
  Pointer().SetSize(panel && panel->ChartWidth < 50 ? 4 : 6);
  // The series at index 1 in its chart draws triangles, so two gallery point series look
  // different.
  if (SeriesIndexInChart(this) == 1) Pointer().SetStyle(psTriangle);
}

void TPointSeries::CreateSubGallery(const TAddSubChart& AddSubChart) {
  TCustomSeries::CreateSubGallery(AddSubChart);
  AddAll(AddSubChart, {&VodMsg_Colors, &VodMsg_Marks, &VodMsg_Hollow, &VodMsg_NoBorder, &VodMsg_Gradient,
                       &VodMsg_Point2D, &VodMsg_Triangle, &VodMsg_Star, &VodMsg_Circle, &VodMsg_DownTri,
                       &VodMsg_Cross, &VodMsg_Diamond, &VodMsg_Hexagon});
}

void TPointSeries::SetSubGallery(int Index) {
  static const TSeriesPointerStyle styles[] = {psTriangle, psStar,    psCircle, psDownTriangle,
                                               psCross,    psDiamond, psHexagon};
  switch (Index) {
    case 1: SetColorEachPoint(true); break;
    case 2: Marks().SetVisible(true); break;
    case 3: Pointer().Brush().SetStyle(bsClear); break;
    case 4: Pointer().Pen().SetVisible(false); break;
    case 5: Pointer().Gradient().SetVisible(true); break;
    case 6: Pointer().SetDraw3D(false); break;
    default:
      // Indexes 7 to 13 pick styles[Index - 7]; for example, 10 (DownTri) gives psDownTriangle.
      // Index 9 (Circle) also enlarges the pointer to 8.
      if (Index < 7 || Index > 13) return TCustomSeries::SetSubGallery(Index);
      Pointer().SetStyle(styles[Index - 7]);
      if (Index == 9) Pointer().SetSize(8);
  }
}

void TAreaSeries::PrepareForGallery(bool IsEnabled) {
  TCustomSeries::PrepareForGallery(IsEnabled);
  const IAxisPanel* chart = ParentChart();
  TVodGradient& gradient = GetGradient();
  gradient.SetVisible(true);
  // The gradient runs between two of the chart's gallery default colours. Without a chart, both
  // ends take the series colour, which gives a flat fill.
  gradient.SetStartColor(chart ? chart->GetDefaultColor(clVodGallery2) : GetSeriesColor());
  gradient.SetEndColor(chart ? chart->GetDefaultColor(clVodGallery1) : GetSeriesColor());
}

void TAreaSeries::CreateSubGallery(const TAddSubChart& AddSubChart) {
  TCustomSeries::CreateSubGallery(AddSubChart);
  AddAll(AddSubChart, {&VodMsg_Stairs, &VodMsg_Marks, &VodMsg_Colors, &VodMsg_Hollow, &VodMsg_NoLines, &VodMsg_Stack,
                       &VodMsg_Stack100, &VodMsg_Points, &VodMsg_Gradient});
}

void TAreaSeries::SetSubGallery(int Index) {
  // Cases follow the caption order of CreateSubGallery, from 1 (Stairs) to 9 (Gradient).
  switch (Index) {
    case 1: SetStairs(true); break;
    case 2: Marks().SetVisible(true); break;
    case 3: SetColorEachPoint(true); break;
    case 4: SetAreaBrush(bsClear); break;
    case 5: AreaLinesPen().SetVisible(false); break;
    case 6: SetMultiArea(maStacked); break;
    case 7: SetMultiArea(maStacked100); break;
    case 8: Pointer().SetVisible(true); break;
    case 9: GetGradient().SetVisible(true); break;
    default: TCustomSeries::SetSubGallery(Index);
  }
}

// ---- fast lines ----

void TFastLineSeries::CreateSubGallery(const TAddSubChart& AddSubChart) {
  TCustomLineSeries::CreateSubGallery(AddSubChart);
  AddAll(AddSubChart, {&VodMsg_Marks, &VodMsg_Dotted, &VodMsg_Stairs});
}

void TFastLineSeries::SetSubGallery(int Index) {
  switch (Index) {
    case 1: Marks().SetVisible(true); break;
    case 2: LinePen().SetSmallDots(true); break;
    case 3: SetStairs(true); break;
    default: TCustomLineSeries::SetSubGallery(Index);
  }
}

// ---- shapes ----

void TChartShape::AddSampleValues(int NumValues, bool) {
  double x = 0;
  double stepX = 0;
  double y = 0;
  double minY = 0;
  double difY = 0;
  // RandomBounds is asked for one value and sets the start x, its step and the Y figures used for
  // the corners.
  RandomBounds(1, x, stepX, y, minY, difY);
  (void)NumValues;  // a shape is always its two corners
  // A zero step falls back to the constructor's corners (0,0) and (100,100).
  if (stepX == 0) {
    AddXY(0, 0);
    AddXY(100, 100);
    return;
  }
  // The corners sit an eighth of the step in from each end: x = 0 and stepX = 80 give X values 10
  // and 70. The second Y adds a random amount from difY, rounded to the nearest integer.
  AddXY(x + stepX / 8, y / 2);
  AddXY(x + stepX - stepX / 8, y + RandomValue(static_cast<int>(std::nearbyint(difY))));
}

void TChartShape::PrepareForGallery(bool IsEnabled) {
  TChartSeries::PrepareForGallery(IsEnabled);
  Font().SetColor(IsEnabled ? clYellow : clGray);
  Font().SetStyle(fsBold);
  Font().SetSize(12);
  TStringList text;
  // The series at index 1 in its chart becomes a circle with ShapeGallery1; any other index gives
  // a triangle with ShapeGallery2.
  const bool second = SeriesIndexInChart(this) == 1;
  SetStyle(second ? chasCircle : chasTriangle);
  text.Add(second ? VodMsg_ShapeGallery1 : VodMsg_ShapeGallery2);
  SetText(&text);
  // clAutoColor makes DrawShape fill with the chart's default colour for this series' index.
  Brush().SetColor(IsEnabled ? clAutoColor : clSilver);
}

void TChartShape::CreateSubGallery(const TAddSubChart& AddSubChart) {
  TChartSeries::CreateSubGallery(AddSubChart);
  AddAll(AddSubChart, {&VodMsg_Rectangle, &VodMsg_VertLine, &VodMsg_HorizLine, &VodMsg_Ellipse, &VodMsg_DownTri,
                       &VodMsg_Line, &VodMsg_Diamond, &VodMsg_Cube, &VodMsg_Cross, &VodMsg_DiagCross, &VodMsg_Star,
                       &VodMsg_Pyramid, &VodMsg_InvPyramid});
}

void TChartShape::SetSubGallery(int Index) {
  static const TChartShapeStyle styles[] = {chasRectangle, chasVertLine, chasHorizLine, chasCircle, chasInvertTriangle,
                                            chasLine,      chasDiamond,  chasCube,      chasCross,  chasDiagCross,
                                            chasStar,      chasPyramid,  chasInvertPyramid};
  // Index 1 to 13 picks styles[Index - 1] in caption order; for example, 4 (Ellipse) gives
  // chasCircle and 5 (DownTri) gives chasInvertTriangle.
  if (Index < 1 || Index > 13) return TChartSeries::SetSubGallery(Index);
  SetStyle(styles[Index - 1]);
}

}  // namespace lt
