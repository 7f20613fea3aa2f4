// Flat areas: the polygon down to the origin, steps of stairs, horizontal areas, stacked
// areas, gradients and transparency.

#include <gtest/gtest.h>

#include "charting/engine/axis.h"
#include "charting/series/area_series.h"
#include "series_fixture.h"

namespace lt {
namespace {

using test::CanvasCall;
using test::At;
using test::FlatChart;

// Three points give two segments; each polygon runs from the first point's foot on the bottom
// pixel of the left axis, up to both points, and back down to the second point's foot.
TEST(AreaSeries, EachSegmentFillsDownToTheOrigin) {
  FlatChart chart;
  auto* s = chart.Add<TAreaSeries>({2, 8, 3});
  chart.SetRanges(0, 2, 0, 10);
  chart.Paint();
  const int bottom = chart.LeftAxis()->EndPixel;
  const std::vector<CanvasCall> polygons = chart.SeriesCalls("S", "Polygon");
  ASSERT_EQ(polygons.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    const TPoint a = At(*s, i), b = At(*s, i + 1);
    EXPECT_EQ(polygons[i].Args, (std::vector<int>{a.X, bottom, a.X, a.Y, b.X, b.Y, b.X, bottom}));
    EXPECT_EQ(polygons[i].BrushColor, s->GetSeriesColor());
  }
  // The top edge in the line pen, after each fill.
  const std::vector<CanvasCall> edges = chart.SeriesCalls("S", "LineWithZ");
  ASSERT_EQ(edges.size(), 2u);
  // The last argument is the z coordinate, 0 on a flat chart.
  EXPECT_EQ(edges[1].Args, (std::vector<int>{At(*s, 1).X, At(*s, 1).Y, At(*s, 2).X, At(*s, 2).Y, 0}));
  // An area colour of its own fills instead of the point colour.
  s->SetAreaColor(clLime);
  chart.Paint();
  EXPECT_EQ(chart.SeriesCalls("S", "Polygon")[0].BrushColor, clLime);
}

TEST(AreaSeries, StairsFillOneRectanglePerStep) {
  for (bool inverted : {false, true}) {
    FlatChart chart;
    auto* s = chart.Add<TAreaSeries>({2, 8, 3});
    s->SetStairs(true);
    s->SetInvertedStairs(inverted);
    chart.SetRanges(0, 2, 0, 10);
    chart.Paint();
    const int bottom = chart.LeftAxis()->EndPixel;
    std::vector<std::vector<int>> rects;
    for (const CanvasCall& call : chart.SeriesCalls("S", "Rectangle")) rects.push_back(call.Args);
    ASSERT_EQ(rects.size(), 2u);
    for (int i = 0; i < 2; ++i) {
      const TPoint a = At(*s, i), b = At(*s, i + 1);
      // Each step spans the two points' X; its top is the first point's Y, or with inverted stairs
      // the second's.
      EXPECT_EQ(rects[i], (std::vector<int>{a.X, inverted ? b.Y : a.Y, b.X, bottom})) << i;
    }
  }
}

TEST(AreaSeries, HorizontalAreasFillTowardTheLeftAxis) {
  FlatChart chart;
  auto* s = chart.Add<THorizAreaSeries>({});
  s->AddXY(2, 0);
  s->AddXY(8, 1);
  chart.SetRanges(0, 10, 0, 1);
  chart.Paint();
  // Horizontal areas fill from the bottom axis's start pixel, the left edge, to each point at that
  // point's height.
  const int left = chart.BottomAxis()->StartPixel;
  const std::vector<CanvasCall> polygons = chart.SeriesCalls("S", "Polygon");
  ASSERT_EQ(polygons.size(), 1u);
  const TPoint a = At(*s, 0), b = At(*s, 1);
  EXPECT_EQ(polygons[0].Args, (std::vector<int>{left, a.Y, a.X, a.Y, b.X, b.Y, left, b.Y}));
}

TEST(AreaSeries, StackedAreasRestOnEachOther) {
  FlatChart chart;
  auto* a = chart.Add<TAreaSeries>({2, 3}, "A");
  auto* b = chart.Add<TAreaSeries>({4, 1}, "B");
  // Stacking is set on A only, yet B is drawn resting on A.
  a->SetMultiArea(maStacked);
  chart.SetRanges(0, 1, 0, 10);
  chart.Paint();
  const std::vector<CanvasCall> polygons = chart.SeriesCalls("B", "Polygon");
  ASSERT_EQ(polygons.size(), 1u);
  const TPoint a0 = At(*a, 0), a1 = At(*a, 1), b0 = At(*b, 0), b1 = At(*b, 1);
  // B's base follows A's tops, and B's first point sits at 2 + 4 = 6.
  EXPECT_EQ(polygons[0].Args, (std::vector<int>{b0.X, a0.Y, b0.X, b0.Y, b1.X, b1.Y, b1.X, a1.Y}));
  EXPECT_EQ(b0.Y, chart.LeftAxis()->CalcYPosValue(6));
}

TEST(AreaSeries, GradientAndTransparency) {
  FlatChart chart;
  auto* s = chart.Add<TAreaSeries>({2, 8});
  s->GetGradient().SetVisible(true);
  s->SetTransparency(50);
  chart.SetRanges(0, 1, 0, 10);
  chart.Paint();
  std::vector<std::string> ops;
  for (const CanvasCall& call : chart.SeriesCalls("S")) ops.push_back(call.Op);
  // Clipped to the area, filled, unclipped, inside one blending pass; no plain polygon.
  const std::vector<std::string> expected{"ClipCube",      "BeginBlending", "ClipPolygon", "GradientFill",
                                          "UnClipRectangle", "Line",        "EndBlending", "LineWithZ",
                                          "UnClipRectangle"};
  // A plain Line is drawn inside the blend and the top edge as LineWithZ after it; the blend's
  // last argument is the transparency of 50.
  EXPECT_EQ(ops, expected);
  EXPECT_EQ(chart.SeriesCalls("S", "BeginBlending")[0].Args.back(), 50);
}

}  // namespace
}  // namespace lt
