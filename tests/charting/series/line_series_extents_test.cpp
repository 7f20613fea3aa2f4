// Stacking, value extents, margins, the visible range and the depth of the line family.

#include <gtest/gtest.h>

#include <cmath>

#include "charting/engine/axis.h"
#include "charting/series/area_series.h"
#include "charting/series/line_series.h"
#include "series_fixture.h"

namespace lt {
namespace {

using test::FlatChart;

TEST(LineSeriesExtents, MinimumAndMaximumOfTheValuesDrawn) {
  struct Case {
    TTreatNullsStyle Treat;
    std::vector<int> Nulls;
    double Min;
    double Max;
  };
  for (const Case& c : {Case{tnDontPaint, {}, -2, 9}, Case{tnDontPaint, {1, 3}, 1, 4}, Case{tnSkip, {1, 3}, 1, 4},
                        Case{tnIgnore, {1, 3}, -2, 9}, Case{tnDontPaint, {0, 1, 2, 3}, 0, 0}}) {
    FlatChart chart;
    auto* s = chart.Add<TLineSeries>({4, -2, 1, 9});
    s->SetTreatNulls(c.Treat);
    for (int i : c.Nulls) s->SetNull(i);
    EXPECT_EQ(s->MinYValue(), c.Min);
    EXPECT_EQ(s->MaxYValue(), c.Max);
    // The other coordinate is the series base's.
    EXPECT_EQ(s->MinXValue(), 0);
    EXPECT_EQ(s->MaxXValue(), 3);
  }
  FlatChart chart;
  EXPECT_EQ(chart.Add<TLineSeries>({})->MaxYValue(), 0);
}

TEST(LineSeriesExtents, StackedSeriesSumTheSeriesBeforeThem) {
  FlatChart chart;
  auto* a = chart.Add<TLineSeries>({1, 2, 3}, "A");
  auto* points = chart.Add<TPointSeries>({50, 50, 50}, "P");
  auto* b = chart.Add<TLineSeries>({4, 1, 2}, "B");
  auto* shortOne = chart.Add<TLineSeries>({10}, "C");
  // One series' setting is every series' of its class.
  a->SetStacked(cssStack);
  EXPECT_EQ(b->Stacked(), cssStack);
  EXPECT_EQ(shortOne->Stacked(), cssStack);
  EXPECT_EQ(points->Stacked(), cssNone);

  EXPECT_EQ(a->PointOrigin(0, false), 0);
  EXPECT_EQ(b->PointOrigin(0, false), 1);
  EXPECT_EQ(shortOne->PointOrigin(0, false), 5);
  // A series without a point there adds nothing; an inactive one neither.
  EXPECT_EQ(b->PointOrigin(1, true), 3);
  a->SetActive(false);
  EXPECT_EQ(b->PointOrigin(1, true), 1);
  a->SetActive(true);

  EXPECT_EQ(b->MaxYValue(), 5);  // 1 + 4
  EXPECT_EQ(b->MinYValue(), 1);
  chart.SetRanges(0, 2, 0, 20);
  chart.Paint();
  for (int i = 0; i < 3; ++i) {
    const double sum = a->YValues()->Value(i) + b->YValues()->Value(i);
    EXPECT_EQ(b->CalcYPos(i), chart.LeftAxis()->CalcYPosValue(sum));
  }
  // The area of a stacked series reaches down to the one below.
  EXPECT_EQ(b->GetOriginPos(2), a->CalcYPos(2));
  EXPECT_EQ(a->GetOriginPos(2), chart.LeftAxis()->EndPixel);
}

TEST(LineSeriesExtents, StackedToAHundredPercent) {
  FlatChart chart;
  auto* a = chart.Add<TLineSeries>({1, 0, 3, -1}, "A");
  auto* b = chart.Add<TLineSeries>({3, 0, 1, -3}, "B");
  a->SetStacked(cssStack100);
  for (TLineSeries* s : {a, b}) EXPECT_EQ(s->MaxYValue(), 100);
  EXPECT_EQ(a->MinYValue(), -25);  // -1 of a total of 4
  // Point 1 has no total: it counts for nothing in the minimum, and lies at the axis end.
  EXPECT_EQ(b->MinYValue(), -100);
  chart.Paint();  // automatic axes from the extents above
  EXPECT_EQ(b->CalcYPos(1), chart.LeftAxis()->EndPixel);
  EXPECT_EQ(b->CalcYPos(0), chart.LeftAxis()->CalcYPosValue(100));
  EXPECT_EQ(a->CalcYPos(0), chart.LeftAxis()->CalcYPosValue(25));
  for (const test::CanvasCall& call : chart.SeriesCalls("B", "Line"))
    for (int arg : call.Args) EXPECT_LT(std::abs(arg), 10000);
}

TEST(LineSeriesExtents, AreasStackWithinTheirGroupAndFromTheirOrigin) {
  FlatChart chart;
  auto* a = chart.Add<TAreaSeries>({1, 2}, "A");
  auto* b = chart.Add<TAreaSeries>({4, 4}, "B");
  auto* other = chart.Add<TAreaSeries>({7, 7}, "C");
  other->SetStackGroup(1);
  a->SetMultiArea(maStacked);
  EXPECT_EQ(b->MultiArea(), maStacked);
  EXPECT_EQ(b->Stacked(), cssStack);
  EXPECT_EQ(b->MaxYValue(), 6);
  EXPECT_EQ(other->MaxYValue(), 7);
  a->SetMultiArea(maNone);
  EXPECT_EQ(b->Stacked(), cssNone);
  b->SetStacked(cssOverlap);
  EXPECT_EQ(b->MultiArea(), maNone);

  a->SetUseYOrigin(true);
  a->SetYOrigin(10);
  EXPECT_EQ(a->MaxYValue(), 10);
  EXPECT_EQ(a->MinYValue(), 1);
  a->SetYOrigin(-5);
  EXPECT_EQ(a->MaxYValue(), 2);
  EXPECT_EQ(a->MinYValue(), -5);
  chart.Paint();
  EXPECT_EQ(a->GetOriginPos(0), chart.LeftAxis()->CalcYPosValue(-5));
}

TEST(LineSeriesExtents, MarginsForPointersStairsOutlinesMarksAndHeight) {
  struct Case {
    const char* Name;
    std::function<void(TLineSeries&)> Set;
    TRect Expected;  // left, top, right, bottom margins
  };
  const Case cases[] = {
      {"nothing", [](TLineSeries&) {}, {0, 0, 0, 0}},
      {"pointer", [](TLineSeries& S) { S.Pointer().Show(); }, {5, 5, 5, 5}},
      {"stairs", [](TLineSeries& S) { S.SetStairs(true); S.LinePen().SetWidth(3); }, {3, 3, 3, 3}},
      {"outline", [](TLineSeries& S) { S.OutLine().Show(); S.OutLine().SetWidth(2); }, {2, 2, 2, 2}},
      // The callout's length plus its distance above the points.
      {"marks", [](TLineSeries& S) { S.Marks().SetVisible(true); S.Marks().Callout().SetDistance(2); },
       {0, 10, 0, 0}},
      {"line height in 3D", [](TLineSeries& S) { S.SetLineHeight(6); }, {0, 0, 0, 6}},
  };
  for (const Case& c : cases) {
    FlatChart chart;
    chart.SetView3D(std::string(c.Name) == "line height in 3D");
    auto* s = chart.Add<TLineSeries>({1, 2});
    c.Set(*s);
    TRect m{};
    s->CalcHorizMargins(m.Left, m.Right);
    s->CalcVerticalMargins(m.Top, m.Bottom);
    EXPECT_EQ(m, c.Expected) << c.Name;
  }
  // A horizontal series keeps the room for marks beside its points.
  FlatChart chart;
  auto* h = chart.Add<THorizLineSeries>({1, 2});
  h->Marks().SetVisible(true);
  TRect m{};
  h->CalcHorizMargins(m.Left, m.Right);
  h->CalcVerticalMargins(m.Top, m.Bottom);
  EXPECT_EQ(m.Right, h->MaxMarkWidth());
  EXPECT_EQ(m.Top, 0);
}

TEST(LineSeriesExtents, VisibleRangeGrowsOverPointersAndEqualX) {
  struct Case {
    double XMax;
    double Y;  // of every point; 100 lies far above the chart
    int First;
    int Last;
  };
  // The range by X ends at the first of the points at X 4; the others at X 4 follow
  // it. A pointer box that reaches into the chart brings its point in.
  for (const Case& c : {Case{4, 100, 2, 6}, Case{5.5, 1, 2, 6}, Case{5.97, 1, 2, 7}}) {
    FlatChart chart;
    auto* s = chart.Add<TLineSeries>({});
    for (double x : {0.0, 1.0, 2.0, 3.0, 4.0, 4.0, 4.0, 6.0}) s->AddXY(x, c.Y);
    chart.SetRanges(1.5, c.XMax, 0, 2);
    chart.Paint();
    EXPECT_EQ(s->FirstValueIndex, c.First) << c.XMax;
    EXPECT_EQ(s->LastValueIndex, c.Last) << c.XMax;
  }
}

TEST(LineSeriesExtents, StackedSeriesShareTheirDepth) {
  FlatChart chart;
  chart.SetView3D(true);
  auto* a = chart.Add<TLineSeries>({1, 2}, "A");
  auto* b = chart.Add<TLineSeries>({1, 2}, "B");
  auto* area1 = chart.Add<TAreaSeries>({1, 2}, "C");
  auto* area2 = chart.Add<TAreaSeries>({1, 2}, "D");
  chart.Paint();
  EXPECT_NE(a->ZOrder(), b->ZOrder());
  EXPECT_NE(area1->ZOrder(), area2->ZOrder());
  a->SetStacked(cssStack);
  area1->SetMultiArea(maStacked);
  chart.Paint();
  EXPECT_EQ(a->ZOrder(), b->ZOrder());
  EXPECT_EQ(area1->ZOrder(), area2->ZOrder());
  EXPECT_NE(a->ZOrder(), area1->ZOrder());
  EXPECT_GE(a->StartZ, 0);
  // Stacked areas draw forwards unless their value axis is inverted.
  EXPECT_TRUE(area1->DrawSeriesForward(0));
  chart.LeftAxis()->SetInverted(true);
  EXPECT_FALSE(area1->DrawSeriesForward(0));
}

}  // namespace
}  // namespace lt
