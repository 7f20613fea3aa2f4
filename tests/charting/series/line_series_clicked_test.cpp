// The mouse over the line family: points, pointers, lines within a pixel, stairs and
// areas, and the chart's click event that rests on it.

#include <gtest/gtest.h>

#include "charting/series/area_series.h"
#include "charting/series/line_series.h"
#include "series_fixture.h"

namespace lt {
namespace {

using test::At;
using test::FlatChart;

TPoint Between(const TChartSeries& S, int A, int B) {
  const TPoint a = At(S, A), b = At(S, B);
  return {(a.X + b.X) / 2, (a.Y + b.Y) / 2};
}

enum class Kind { Line, Point, Area };

struct ClickCase {
  const char* Name;
  Kind Type = Kind::Line;
  bool Clickable = true;
  bool Pointer = false;
  bool Stairs = false;
  // Where the mouse is: relative to point At, or between At and At + 1.
  int At = 0;
  bool Mid = false;
  TPoint Offset{};
  int Expected = -1;
};

TEST(LineSeriesClicked, PointsLinesPointersAndAreas) {
  const ClickCase cases[] = {
      {"on a point", Kind::Line, true, false, false, 7, false, {0, 0}, 7},
      {"on the line between 4 and 5", Kind::Line, true, false, false, 4, true, {0, 0}, 4},
      {"a pixel beside the line", Kind::Line, true, false, false, 4, true, {1, 0}, 4},
      {"three pixels beside the line", Kind::Line, true, false, false, 4, true, {3, 0}, -1},
      {"line not clickable", Kind::Line, false, false, false, 4, true, {0, 0}, -1},
      {"line not clickable, on a point", Kind::Line, false, false, false, 6, false, {0, 0}, 6},
      {"inside a pointer", Kind::Line, false, true, false, 3, false, {3, -3}, 3},
      {"just outside a pointer", Kind::Line, false, true, false, 3, false, {4, 0}, -1},
      {"point series between points", Kind::Point, true, true, false, 4, true, {0, 0}, -1},
      {"point series on a pointer", Kind::Point, true, true, false, 2, false, {-2, 2}, 2},
      {"below an area's line", Kind::Area, true, false, false, 4, true, {0, 20}, 4},
      {"above an area's line", Kind::Area, true, false, false, 4, true, {0, -20}, -1},
      {"stairs: off their legs", Kind::Line, true, false, true, 4, true, {0, 0}, -1},
  };
  for (const ClickCase& c : cases) {
    FlatChart chart;
    const std::vector<double> values{2, 8, 3, 7, 2, 8, 3, 7, 2, 8};
    TCustomSeries* s = nullptr;
    switch (c.Type) {
      case Kind::Point: s = chart.Add<TPointSeries>(values); break;
      case Kind::Area: s = chart.Add<TAreaSeries>(values); break;
      case Kind::Line: s = chart.Add<TLineSeries>(values); break;
    }
    // A point series keeps its own setting: its line is never clickable.
    if (c.Type != Kind::Point) s->SetClickableLine(c.Clickable);
    if (c.Pointer) s->Pointer().Show();
    s->SetStairs(c.Stairs);
    chart.SetRanges(0, 9, 0, 10);
    chart.Paint();
    const TPoint base = c.Mid ? Between(*s, c.At, c.At + 1) : At(*s, c.At);
    EXPECT_EQ(s->Clicked(base.X + c.Offset.X, base.Y + c.Offset.Y), c.Expected) << c.Name;
  }
}

TEST(LineSeriesClicked, StairsAnswerOnTheirLegs) {
  for (bool inverted : {false, true}) {
    FlatChart chart;
    auto* s = chart.Add<TLineSeries>({2, 8, 3});
    s->SetStairs(true);
    s->SetInvertedStairs(inverted);
    chart.SetRanges(0, 2, 0, 10);
    chart.Paint();
    const TPoint a = At(*s, 0), b = At(*s, 1);
    // Half way along the first leg, and half way along the second.
    const TPoint corner = inverted ? TPoint{a.X, b.Y} : TPoint{b.X, a.Y};
    EXPECT_EQ(s->Clicked((a.X + corner.X) / 2, (a.Y + corner.Y) / 2), 0);
    EXPECT_EQ(s->Clicked((corner.X + b.X) / 2, (corner.Y + b.Y) / 2), 0);
    // The straight line between the points is no longer there.
    EXPECT_EQ(s->Clicked((a.X + b.X) / 2, (a.Y + b.Y) / 2), -1);
  }
}

TEST(LineSeriesClicked, PointerClickEvent) {
  FlatChart chart;
  auto* s = chart.Add<TLineSeries>({2, 8, 3});
  s->Pointer().Show();
  int clicked = -1;
  s->OnClickPointer = [&](TCustomSeries*, int ValueIndex, int, int) { clicked = ValueIndex; };
  EXPECT_TRUE(s->RaiseClicked());
  chart.Paint();
  EXPECT_EQ(s->Clicked(At(*s, 1).X + 1, At(*s, 1).Y), 1);
  EXPECT_EQ(clicked, 1);
  // A point whose style draws nothing has no pointer to hit.
  s->OnGetPointerStyle = [](TCustomSeries*, int ValueIndex) { return ValueIndex == 2 ? psNothing : psCircle; };
  clicked = -1;
  EXPECT_EQ(s->Clicked(At(*s, 2).X + 1, At(*s, 2).Y + 2), -1);
  EXPECT_EQ(clicked, -1);
}

TEST(LineSeriesClicked, ThreeDRibbon) {
  FlatChart chart;
  chart.SetView3D(true);
  auto* s = chart.Add<TLineSeries>({2, 8, 3, 7});
  chart.SetRanges(0, 3, 0, 10);
  chart.Paint();
  ASSERT_GT(chart.SeriesWidth3D(), 2);
  // The middle of the ribbon between points 1 and 2, at half its depth.
  const int z = (s->StartZ + s->EndZ) / 2;
  const TPoint m = Between(*s, 1, 2);
  const TPoint inside = chart.Canvas().Calculate3DPosition(m.X, m.Y, z);
  EXPECT_EQ(s->Clicked(inside.X, inside.Y), 1);
  EXPECT_EQ(s->Clicked(inside.X, inside.Y + 40), -1);
}

TEST(LineSeriesClicked, TheChartReportsTheClickedPoint) {
  FlatChart chart;
  auto* s = chart.Add<TLineSeries>({2, 8, 3, 7, 2, 8, 3, 7, 2, 8});
  chart.SetRanges(0, 9, 0, 10);
  chart.Paint();
  TChartSeries* series = nullptr;
  int index = -2;
  chart.OnClickSeries = [&](TCustomChart*, TChartSeries* Series, int ValueIndex, TMouseButton, TShiftState, int,
                            int) {
    series = Series;
    index = ValueIndex;
  };
  const TPoint m = Between(*s, 4, 5);
  chart.MouseDown(mbLeft, 0, m.X, m.Y);
  EXPECT_EQ(series, s);
  EXPECT_EQ(index, 4);
}

}  // namespace
}  // namespace lt
