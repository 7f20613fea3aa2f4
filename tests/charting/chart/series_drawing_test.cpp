// A series on a chart: its depth, its point loop and drawing direction, its pages and
// the mouse over its points.

#include <gtest/gtest.h>

#include "test_chart.h"

namespace lt {
namespace {

using test::EntityCanvas;
using test::LogSeries;
using test::TestChart;

TEST(SeriesDrawing, PagesOfPoints) {
  struct Case {
    int Points;
    int PerPage;
    int Page;
    int First;
    int Last;
  };
  // With 0 points both indexes are -1, and 0 per page puts all 12 points on one page. Page 3 of 12
  // by 5 is the short last page, 10 to 11. Page 3 of 10 by 5 lies beyond the last page and yields
  // the last page, 5 to 9.
  for (const Case& c : {Case{0, 5, 1, -1, -1}, Case{12, 0, 1, 0, 11}, Case{12, 5, 1, 0, 4}, Case{12, 5, 3, 10, 11},
                        Case{10, 5, 2, 5, 9}, Case{10, 5, 3, 5, 9}, Case{3, 5, 1, 0, 2}}) {
    TestChart chart;
    LogSeries s;
    chart.AddSeries(&s);
    for (int i = 0; i < c.Points; ++i) s.AddXY(i, i);
    chart.SetPointsPerPage(c.PerPage);
    // The page is stored as asked, beyond the last page too, as a stream may set it.
    chart.ReadPage(c.Page);
    int first = 0, last = 0;
    s.CalcFirstLastPage(first, last);
    EXPECT_EQ(first, c.First) << c.Points << "/" << c.PerPage << " page " << c.Page;
    EXPECT_EQ(last, c.Last) << c.Points << "/" << c.PerPage << " page " << c.Page;
  }
}

TEST(SeriesDrawing, ZOrderAndDepth) {
  TestChart chart;
  LogSeries s;
  chart.AddSeries(&s);
  EXPECT_EQ(s.ZOrder(), 0);
  s.SetZOrder(4);
  EXPECT_EQ(s.ZOrder(), 4);
  EXPECT_EQ(s.FInternalZOrder, 4);
  s.SetZOrder(-1);
  EXPECT_EQ(s.FInternalZOrder, 0);
  // 2D: depth 0; 3D: the next depth of the chart.
  chart.SetView3D(false);
  chart.SetMaxZOrder(3);
  s.FInternalZOrder = 7;
  // In 2D, CalcZOrder drops the stored 7 to 0 whatever the chart's counter holds.
  s.CalcZOrder();
  EXPECT_EQ(s.FInternalZOrder, 0);
  chart.SetView3D(true);
  // With -1 the last Z order set, in 3D the series takes the chart's counter plus one, 3 + 1 = 4,
  // and the counter moves to 4 as well.
  s.CalcZOrder();
  EXPECT_EQ(chart.MaxZOrder(), 4);
  EXPECT_EQ(s.ZOrder(), 4);
  // An explicit Z order only raises the chart's counter.
  s.SetZOrder(9);
  s.CalcZOrder();
  EXPECT_EQ(chart.MaxZOrder(), 9);
  s.SetZOrder(2);
  s.CalcZOrder();
  EXPECT_EQ(chart.MaxZOrder(), 9);
  // Depth coordinates from the chart's depth per series (0 before any paint).
  s.FInternalZOrder = 2;
  s.SetDepth(7);
  // StartZ stays 0 even at internal Z order 2. EndZ adds the depth of 7, and MiddleZ is the
  // integer midpoint 3, which the marks take as their Z position.
  s.CalcDepthPositions();
  EXPECT_EQ(s.StartZ, 0);
  EXPECT_EQ(s.EndZ, 7);
  EXPECT_EQ(s.MiddleZ, 3);
  EXPECT_EQ(s.Marks().ZPosition, 3);
}

TEST(SeriesDrawing, SeriesSharingAZOrder) {
  TestChart chart;
  LogSeries a, b, c;
  for (LogSeries* s : {&a, &b, &c}) chart.AddSeries(s);
  a.SetZOrder(1);
  b.SetZOrder(2);
  c.SetZOrder(1);
  // a and c share Z order 1 while b is alone; a counts as first because it was added before c.
  EXPECT_TRUE(a.MoreSameZOrder());
  EXPECT_FALSE(b.MoreSameZOrder());
  EXPECT_TRUE(a.FirstInZOrder());
  EXPECT_FALSE(c.FirstInZOrder());
  c.IgnoreSameZOrder = true;
  // A series with IgnoreSameZOrder no longer counts as sharing, so a has no partner left.
  EXPECT_FALSE(a.MoreSameZOrder());
  c.IgnoreSameZOrder = false;
  a.SetActive(false);
  // An inactive series is skipped, so c becomes first of its Z order and has nobody to share with.
  EXPECT_FALSE(a.FirstInZOrder());
  EXPECT_TRUE(c.FirstInZOrder());
  EXPECT_FALSE(c.MoreSameZOrder());
  // Without Z orders applied no series shares one.
  a.SetActive(true);
  chart.ApplyZOrder = false;
  EXPECT_FALSE(a.MoreSameZOrder());
}

TEST(SeriesDrawing, DirectionOfThePointLoop) {
  struct Case {
    bool Horizontal;  // a horizontal series (X holds the measure)
    bool Inverted;    // its index axis is inverted
    bool Rotated;     // the chart's 3D view is turned round
    bool Forward;
  };
  // A vertical series runs backwards when exactly one of inverted and rotated holds. A horizontal
  // series turns only on its inverted axis; rotation leaves it forward.
  for (const Case& c : {Case{false, false, false, true}, Case{false, true, false, false},
                        Case{false, false, true, false}, Case{false, true, true, true},
                        Case{true, false, false, true}, Case{true, true, false, false},
                        Case{true, false, true, true}}) {
    TestChart chart;
    EntityCanvas& canvas = chart.Record();
    LogSeries s;
    s.SetName("S");
    if (c.Horizontal) s.SetHorizontal();
    chart.AddSeries(&s);
    (c.Horizontal ? chart.LeftAxis() : chart.BottomAxis())->SetInverted(c.Inverted);
    chart.SetView3D(c.Rotated);
    // Rotated cases switch 3D on with an ortho angle of 120; the others use 2D at 45.
    chart.View3DOptions().SetOrthoAngle(c.Rotated ? 120 : 45);
    chart.Paint();
    EXPECT_EQ(s.DrawValuesForward(), c.Forward) << c.Horizontal << c.Inverted << c.Rotated;
    EXPECT_EQ(s.DrawSeriesForward(0), !c.Rotated);
    s.FirstValueIndex = 1;
    s.LastValueIndex = 2;
    canvas.Clear();
    // Only indexes 1 and 2 are drawn. Each DrawValue is wrapped in an entity named after its
    // index, in the loop's direction, and the displayed first and last follow that direction.
    s.DrawAllValues();
    const std::vector<std::string> expected =
        c.Forward ? std::vector<std::string>{"BeginEntity(\"1\")", "S.DrawValue(1)", "EndEntity()", "BeginEntity(\"2\")",
                                             "S.DrawValue(2)", "EndEntity()"}
                  : std::vector<std::string>{"BeginEntity(\"2\")", "S.DrawValue(2)", "EndEntity()", "BeginEntity(\"1\")",
                                             "S.DrawValue(1)", "EndEntity()"};
    EXPECT_EQ(chart.Events(), expected);
    EXPECT_EQ(s.FirstDisplayedIndex(), c.Forward ? 1 : 2);
    EXPECT_EQ(s.LastDisplayedIndex(), c.Forward ? 2 : 1);
  }
}

TEST(SeriesDrawing, PointsAsPixelsAfterAPaint) {
  TestChart chart;
  chart.Record();
  chart.SetView3D(false);
  LogSeries s;
  chart.AddSeries(&s);
  s.AddXY(0, 0);
  s.AddXY(10, 100);
  chart.BottomAxis()->SetMinMax(0, 20);
  chart.LeftAxis()->SetMinMax(0, 100);
  chart.Paint();
  const TRect& r = chart.ChartRect;
  // With the bottom axis at 0 to 20 and the left at 0 to 100, X 0 lands on the chart rect's left
  // edge and Y 100 on its top, and a size of 20 spans the full width.
  EXPECT_EQ(s.CalcXPos(0), r.Left);
  EXPECT_EQ(s.CalcYPos(1), r.Top);
  EXPECT_EQ(s.CalcXPos(1), chart.BottomAxis()->CalcXPosValue(10));
  EXPECT_EQ(s.CalcPosValue(100), r.Top);
  EXPECT_EQ(s.CalcXSizeValue(20), r.Right - r.Left);
  int x = 0, y = 0;
  s.CalcSelectionPos(1, x, y);
  EXPECT_EQ(x, s.CalcXPos(1));
  EXPECT_EQ(y, r.Top);
  EXPECT_TRUE(s.IsPointInChartRect(1));
  s.SetXValue(1, 30);
  // X 30 lies past the axis maximum of 20, so the point is outside the chart rect.
  EXPECT_FALSE(s.IsPointInChartRect(1));
  EXPECT_NEAR(s.XScreenToValue(r.Left), 0, 1e-9);
  EXPECT_NEAR(s.YScreenToValue(r.Top), 100, 1e-9);
  // The value text is the left axis' own label for that value.
  EXPECT_EQ(s.YValueToText(50), chart.LeftAxis()->LabelValue(50));
  // A custom axis asked for but not given: the bottom axis.
  s.SetHorizAxis(aCustomHorizAxis);
  EXPECT_EQ(s.GetHorizAxis(), chart.BottomAxis());
  // Off a chart nothing has a pixel.
  LogSeries loose;
  loose.AddXY(1, 1);
  EXPECT_EQ(loose.CalcXPos(0), 0);
  EXPECT_FALSE(loose.IsPointInChartRect(0));
}

TEST(SeriesDrawing, IdentityDrawingOrders) {
  LogSeries s;
  // SortDrawSeries leaves out its upper bound and SortDrawPoints includes it; equal bounds give no
  // series.
  EXPECT_EQ(s.SortDrawSeries(2, 5), (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(s.SortDrawPoints(2, 5), (std::vector<int>{2, 3, 4, 5}));
  EXPECT_TRUE(s.SortDrawSeries(3, 3).empty());
}

TEST(SeriesDrawing, MouseOverPoints) {
  TestChart chart;
  LogSeries s;
  chart.AddSeries(&s);
  int over = -1;
  // HitTest is replaced, so each CheckMouse sees the point index held in over, with -1 for none.
  s.HitTest = [&](int, int) { return over; };
  // Without a cursor or events nothing is asked.
  over = 0;
  EXPECT_FALSE(s.CheckMouse(1, 1));
  std::vector<std::string> events;
  s.OnMouseLeave = [&](TObject*) { events.push_back("leave"); };
  s.SetCursor(crCross);
  // With a cursor and a handler set, the hit is reported and the chart's cursor is changed.
  EXPECT_TRUE(s.CheckMouse(1, 1));
  EXPECT_EQ(chart.Cursor(), crCross);
  EXPECT_TRUE(s.CheckMouse(2, 1));
  s.OnMouseEnter = [&](TObject*) { events.push_back("enter"); };
  over = -1;
  EXPECT_FALSE(s.CheckMouse(50, 50));
  EXPECT_FALSE(s.CheckMouse(60, 50));
  // Leaving fires OnMouseLeave once; the second move off the points finds nothing to leave.
  EXPECT_EQ(events, (std::vector<std::string>{"leave"}));
  over = 3;
  s.CheckMouse(1, 1);
  EXPECT_EQ(events, (std::vector<std::string>{"leave", "enter"}));
  // Entering point 3 fires OnMouseEnter and records 3 as the point under the cursor.
  EXPECT_EQ(s.GetCursorValueIndex(), 3);
  EXPECT_FALSE(s.RaiseClicked());
  s.OnClick = [](TChartSeries*, int, TMouseButton, TShiftState, int, int) {};
  // RaiseClicked reports whether an OnClick handler is assigned.
  EXPECT_TRUE(s.RaiseClicked());
}

TEST(SeriesDrawing, BeforeAndAfterValuesEvents) {
  TestChart chart;
  chart.Record();
  LogSeries s;
  s.SetName("S");
  chart.AddSeries(&s);
  s.BeforeDrawValues = [&](TObject* Sender) { chart.Log(Sender == &s ? "before" : "?"); };
  s.AfterDrawValues = [&](TObject* Sender) { chart.Log(Sender == &s ? "after" : "?"); };
  s.DoBeforeDrawValues();
  s.DoAfterDrawValues();
  // Each Do call is logged under its own name before its handler runs, and the handler receives
  // the series as Sender.
  EXPECT_EQ(chart.Events(), (std::vector<std::string>{"S.DoBeforeDrawValues", "before", "S.DoAfterDrawValues", "after"}));
}

}  // namespace
}  // namespace lt
