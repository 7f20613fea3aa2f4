// What each type of the line family is, how it copies another, its legend symbol and
// marks, and what it shows on an offscreen image.

#include <gtest/gtest.h>

#include "charting/series/area_series.h"
#include "charting/series/line_series.h"
#include "charting/chart/test_chart.h"
#include "series_fixture.h"

namespace lt {
namespace {

using test::CanvasCall;
using test::At;
using test::FlatChart;

TEST(LineSeriesTypes, WhatEachTypeStartsWith) {
  struct Case {
    const char* Name;
    TCustomSeries* Series;
    bool Pointer, Line, Area, Clickable, Vertical;
  };
  // Each series is built without a chart, so only its own defaults are in play.
  TLineSeries line(nullptr);
  THorizLineSeries horizLine(nullptr);
  TPointSeries point(nullptr);
  TAreaSeries area(nullptr);
  THorizAreaSeries horizArea(nullptr);
  for (const Case& c : {Case{"line", &line, false, true, false, true, true},
                        Case{"horizontal line", &horizLine, false, true, false, true, false},
                        Case{"point", &point, true, false, false, false, true},
                        Case{"area", &area, false, true, true, true, true},
                        Case{"horizontal area", &horizArea, false, true, true, true, false}}) {
    TCustomSeries& s = *c.Series;
    EXPECT_EQ(s.Pointer().Visible(), c.Pointer) << c.Name;
    EXPECT_EQ(s.DrawLine(), c.Line) << c.Name;
    EXPECT_EQ(s.DrawArea(), c.Area) << c.Name;
    EXPECT_EQ(s.ClickableLine(), c.Clickable) << c.Name;
    EXPECT_EQ(s.YMandatory(), c.Vertical) << c.Name;
    EXPECT_EQ(s.TreatNulls(), tnDontPaint);
    EXPECT_EQ(s.Stacked(), cssNone);
    EXPECT_TRUE(s.ColorEachLine() && s.Dark3D());
    EXPECT_FALSE(s.Stairs() || s.InvertedStairs() || s.OutLine().Visible() || s.GetGradient().Visible());
    EXPECT_EQ(s.AreaColor(), clAutoColor);
    EXPECT_EQ(s.LineHeight(), 0);
    // The line is drawn with the series' own pen, not with a separate one.
    EXPECT_EQ(s.GetLinePen(), &s.Pen());
    // Horizontal types run along Y.
    EXPECT_EQ(s.XValues()->Order(), c.Vertical ? loAscending : loNone) << c.Name;
    EXPECT_EQ(s.YValues()->Order(), c.Vertical ? loNone : loAscending) << c.Name;
  }
  // A horizontal line runs along Y, so its visible range is not found by X.
  EXPECT_FALSE(horizLine.VisibleRangeByX);
  EXPECT_EQ(point.Marks().Callout().Length(), 0);
  EXPECT_EQ(horizArea.GetGradient().Direction(), gdRightLeft);
  // A point series' transparency is its pointer's; colouring each point frees the
  // pointer's colour.
  point.SetTransparency(40);
  EXPECT_EQ(point.Pointer().Transparency(), 40);
  point.Pointer().SetColor(clRed);
  point.SetColorEachPoint(true);
  // Colouring each point resets the pointer's own colour to automatic.
  EXPECT_EQ(point.Pointer().Color(), clAutoColor);
}

TEST(LineSeriesTypes, CopyingKeepsEachTypeWhatItIs) {
  TAreaSeries area(nullptr);
  area.SetStairs(true);
  area.SetTreatNulls(tnSkip);
  area.SetYOrigin(3);
  area.SetUseYOrigin(true);
  area.SetStackGroup(2);
  area.Pointer().Show();
  area.AreaLinesPen().SetWidth(4);
  area.AddXY(1, 2);

  TLineSeries line(nullptr);
  // Assign takes settings and points from an area, but the line keeps its own drawing: no area,
  // and a line.
  line.Assign(&area);
  EXPECT_TRUE(line.Stairs());
  EXPECT_EQ(line.TreatNulls(), tnSkip);
  EXPECT_EQ(line.AreaLinesPen().Width(), 4);
  EXPECT_EQ(line.Count(), 1);
  EXPECT_FALSE(line.DrawArea());
  EXPECT_TRUE(line.DrawLine());
  EXPECT_FALSE(line.Pointer().Visible());  // not from a line series

  TPointSeries point(nullptr);
  point.Assign(&line);
  // A point series shows its pointer and draws no line or area, even when copied from a line.
  EXPECT_TRUE(point.Pointer().Visible());
  EXPECT_FALSE(point.DrawLine() || point.DrawArea() || point.ClickableLine());

  TAreaSeries copy(nullptr);
  copy.Assign(&area);
  // Copying between two areas also carries the origin, the stack group and the pointer.
  EXPECT_EQ(copy.YOrigin(), 3);
  EXPECT_TRUE(copy.UseYOrigin());
  EXPECT_EQ(copy.StackGroup(), 2);
  EXPECT_TRUE(copy.Pointer().Visible());
  TAreaSeries fromLine(nullptr);
  fromLine.Pointer().Show();
  fromLine.Assign(&point);
  // Copied from a point series, the area takes the source's hidden pointer state, yet still draws
  // both area and line.
  EXPECT_FALSE(fromLine.Pointer().Visible());
  EXPECT_TRUE(fromLine.DrawArea() && fromLine.DrawLine());
}

TEST(LineSeriesTypes, SettersRepaintOnlyOnChange) {
  test::TestChart chart;
  TLineSeries s(nullptr);
  chart.AddSeries(&s);
  const int before = chart.Invalidations;
  s.SetStairs(false);
  s.SetTreatNulls(tnDontPaint);
  s.SetLineHeight(0);
  s.SetStacked(cssNone);
  // Each call here sets the value the series already has, so none of them repaints.
  EXPECT_EQ(chart.Invalidations, before);
  s.SetStairs(true);
  s.SetTreatNulls(tnSkip);
  s.SetTransparency(30);
  s.SetStacked(cssStack);
  // Four changed values give exactly four invalidations, one for each setter.
  EXPECT_EQ(chart.Invalidations, before + 4);
}

TEST(LineSeriesTypes, TheSeriesPointerFollowsItsChart) {
  FlatChart chart;
  auto* s = chart.Add<TLineSeries>({1});
  EXPECT_EQ(s->Pointer().Parent(), &chart);
  // Detaching the series from its chart also detaches its pointer.
  s->SetParentChart(nullptr);
  EXPECT_EQ(s->Pointer().Parent(), nullptr);
  delete s;
}

TEST(LineSeriesTypes, LegendSymbols) {
  struct Case {
    const char* Name;
    std::function<TCustomSeries*(FlatChart&)> Make;
    std::vector<std::string> Ops;  // operations of the symbol, in order
  };
  const Case cases[] = {
      {"line", [](FlatChart& C) { return C.Add<TLineSeries>({1}); }, {"DoHorizLine"}},
      {"line with pointer",
       [](FlatChart& C) {
         auto* s = C.Add<TLineSeries>({1});
         s->Pointer().Show();
         return s;
       },
       {"DoHorizLine", "Rectangle"}},
      {"point", [](FlatChart& C) { return C.Add<TPointSeries>({1}); }, {"Rectangle"}},
      {"area", [](FlatChart& C) { return C.Add<TAreaSeries>({1}); }, {"Rectangle"}},
  };
  for (const Case& c : cases) {
    FlatChart chart;
    TCustomSeries* s = c.Make(chart);
    s->SetSeriesColor(clRed);
    chart.Paint();
    // Clearing the record after painting leaves only the legend symbol's calls.
    chart.Recording->Clear();
    s->DrawLegend(-1, {10, 10, 30, 20});
    std::vector<std::string> ops;
    for (const CanvasCall& call : chart.Recording->Log)
      if (call.Depth == 0) ops.push_back(call.Op);
    if (c.Ops.front() == "DoHorizLine") {
      EXPECT_EQ(ops, c.Ops) << c.Name;
      const CanvasCall& line = chart.Recording->Log.front();
      // The horizontal line runs from the rectangle's left (10) to its right (30) at the middle of
      // its height: (10 + 20) / 2 = 15.
      EXPECT_EQ(line.Args, (std::vector<int>{10, 30, 15}));
      EXPECT_EQ(line.PenColor, clRed);
    } else {
      // The symbol ends with the filled rectangle (after the legend symbol's shadow).
      ASSERT_FALSE(ops.empty()) << c.Name;
      EXPECT_EQ(ops.back(), c.Ops.back()) << c.Name;
    }
  }
}

TEST(LineSeriesTypes, MarksStandAboveOrBesideThePoints) {
  FlatChart chart;
  auto* line = chart.Add<TLineSeries>({5}, "L");
  line->Marks().SetVisible(true);
  chart.SetRanges(-1, 1, 0, 10);
  chart.Paint();
  TSeriesMarkPosition above = *line->Marks().Positions().Get(0);
  const TPoint p = At(*line, 0);
  // The arrow rises from the point by the callout's length.
  EXPECT_EQ(above.ArrowStart, p);
  EXPECT_EQ(above.ArrowEnd, (TPoint{p.X, p.Y - line->Marks().Callout().Length()}));

  FlatChart horizontal;
  auto* h = horizontal.Add<THorizLineSeries>({}, "H");
  h->AddXY(5, 0);
  h->Marks().SetVisible(true);
  horizontal.SetRanges(0, 10, -1, 1);
  horizontal.Paint();
  TSeriesMarkPosition beside = *h->Marks().Positions().Get(0);
  const TPoint q = At(*h, 0);
  EXPECT_EQ(beside.ArrowStart, q);
  EXPECT_EQ(beside.ArrowEnd, (TPoint{q.X + h->Marks().Callout().Length(), q.Y}));
  // The box of a horizontal series' mark lies to the right of its point.
  EXPECT_GT(beside.LeftTop.X, q.X);

  // A horizontal area's arrow runs level to the right, the box centred on its end.
  FlatChart areaChart;
  auto* area = areaChart.Add<THorizAreaSeries>({}, "A");
  area->AddXY(5, 0);
  area->Marks().SetVisible(true);
  areaChart.SetRanges(0, 10, -1, 1);
  areaChart.Paint();
  TSeriesMarkPosition level = *area->Marks().Positions().Get(0);
  const TPoint r = At(*area, 0);
  EXPECT_EQ(level.ArrowStart, r);
  EXPECT_EQ(level.ArrowEnd, (TPoint{r.X + area->Marks().Callout().Length(), r.Y}));
  // The arrow ends at the point's Y, so placing the top at Y - Height / 2 centres the box on it.
  EXPECT_EQ(level.LeftTop.Y, r.Y - level.Height / 2);
}

TEST(LineSeriesTypes, OffscreenImageShowsTheLineAndTheArea) {
  FlatChart chart;
  auto* area = chart.Add<TAreaSeries>({6, 6}, "A");
  area->SetSeriesColor(clBlue);
  auto* line = chart.Add<TLineSeries>({2, 2}, "L");
  line->SetSeriesColor(clRed);
  line->LinePen().SetWidth(3);
  chart.SetRanges(0, 1, 0, 10);
  chart.Paint();
  TCanvas& image = chart.Recording->Surface().Canvas();
  const int midX = (At(*line, 0).X + At(*line, 1).X) / 2;
  // The line is drawn over the area, so its pixel shows red.
  EXPECT_EQ(image.GetPixel(midX, At(*line, 0).Y), clRed);
  // The area is filled from its line down to the bottom of the chart, and no higher.
  const int areaTop = At(*area, 0).Y;
  // Half way between the area's top (value 6) and the line (value 2), the area's fill shows blue.
  EXPECT_EQ(image.GetPixel(midX, (areaTop + At(*line, 0).Y) / 2), clBlue);
  EXPECT_NE(image.GetPixel(midX, areaTop - 10), clBlue);
}

TEST(LineSeriesTypes, AsTheChartWindowUsesIt) {
  FlatChart chart(600, 80);
  auto* s = chart.Add<TLineSeries>({});
  s->Pointer().SetStyle(psRectangle);
  s->Pointer().SetInflateMargins(true);
  s->SetCursor(crCross);
  s->XValues()->SetOrder(loAscending);
  s->YValues()->SetOrder(loNone);
  s->GetLinePen()->SetColor(0xFF0000);
  s->GetLinePen()->SetWidth(2);
  s->Clear();
  for (int b = 0; b < 200; ++b) {
    // Two points per X, 400 in all, with Y values from two different sequences, so neighbours
    // mostly differ in pixel.
    s->AddXY(b, (b * 37) % 100, "", 0xFF0000);
    s->AddXY(b, (b * 11) % 50, "", 0xFF0000);
  }
  chart.Paint();
  // A segment between two points at one pixel is not drawn.
  std::size_t segments = 0;
  // Only neighbours that land on different pixels count as segments; at least 391 of the 399 pairs
  // must be drawn.
  for (int i = 0; i + 1 < s->Count(); ++i) segments += At(*s, i) != At(*s, i + 1);
  const std::vector<CanvasCall> lines = chart.SeriesCalls("S", "Line");
  EXPECT_GT(segments, 390u);
  EXPECT_EQ(lines.size(), segments);
  for (const CanvasCall& call : lines) {
    EXPECT_EQ(call.PenColor, static_cast<TColor>(0xFF0000));
    EXPECT_EQ(call.PenWidth, 2);
  }
  // The cursor's value index matches what Clicked returns at the cursor's position.
  EXPECT_EQ(s->GetCursorValueIndex(), s->Clicked(chart.GetCursorPos()));
}

}  // namespace
}  // namespace lt
