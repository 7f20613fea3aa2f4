// Where bars go: slots shared among bar series, the bar size from the axis, positions
// side by side and stacked, origins, bounds, axis ranges and the visible points.

#include <gtest/gtest.h>

#include "series_fixture.h"
#include "charting/engine/axis.h"
#include "charting/texts/vod_const.h"

namespace lt::test {
namespace {

TEST(BarSeries, ConstructionDefaults) {
  TBarSeries bars;
  EXPECT_EQ(bars.BarWidthPercent(), 70);
  EXPECT_EQ(bars.MultiBar(), mbSide);
  EXPECT_EQ(bars.BarStyle(), bsRectangle);
  EXPECT_TRUE(bars.SideMargins());
  EXPECT_TRUE(bars.Dark3D());
  EXPECT_TRUE(bars.UseYOrigin());
  EXPECT_TRUE(bars.Marks().Visible());
  EXPECT_EQ(bars.Marks().Callout().Length(), 20);
  EXPECT_FALSE(bars.Marks().Callout().IsLengthStored());
  EXPECT_EQ(bars.Shadow().Color(), clGray);
  EXPECT_TRUE(bars.Gradient().Visible());
  EXPECT_EQ(bars.Gradient().Direction(), gdTopBottom);
  EXPECT_FALSE(bars.TickLines().Visible());
  EXPECT_EQ(bars.YValues()->Name(), VodMsg_ValuesBar);
  EXPECT_EQ(bars.GetEditorClass(), "TBarSeriesEditor");

  THorizBarSeries lying;
  EXPECT_FALSE(lying.YMandatory());
  EXPECT_EQ(lying.MandatoryValueList(), lying.XValues());
  EXPECT_EQ(lying.XValues()->Name(), VodMsg_ValuesBar);
  EXPECT_EQ(lying.XValues()->Order(), loNone);
  EXPECT_EQ(lying.YValues()->Order(), loAscending);
  EXPECT_EQ(lying.Gradient().Direction(), gdLeftRight);
}

TEST(BarSeries, AssignCopiesTheBarSettings) {
  TBarSeries from;
  from.SetBarStyle(bsCone);
  from.SetBarWidthPercent(55);
  from.SetCustomBarWidth(9);
  from.SetDarkPen(30);
  from.SetMultiBar(mbStacked);
  from.SetStackGroup(2);
  from.SetYOrigin(4);
  from.SetTransparency(40);
  from.Gradient().SetRelative(true);
  from.Shadow().SetSize(3);
  from.TickLines().SetVisible(true);
  from.Add(5);
  TBarSeries to;
  to.Assign(&from);
  EXPECT_EQ(to.BarStyle(), bsCone);
  EXPECT_EQ(to.BarWidthPercent(), 55);
  EXPECT_EQ(to.CustomBarWidth(), 9);
  EXPECT_EQ(to.DarkPen(), 30);
  EXPECT_EQ(to.MultiBar(), mbStacked);
  EXPECT_EQ(to.StackGroup(), 2);
  EXPECT_EQ(to.YOrigin(), 4);
  EXPECT_EQ(to.Transparency(), 40);
  EXPECT_TRUE(to.Gradient().Relative());
  EXPECT_EQ(to.Shadow().Size(), 3);
  EXPECT_TRUE(to.TickLines().Visible());
  EXPECT_EQ(to.Count(), 1);
}

TEST(BarSeries, MultiBarAndSideMarginsAreSharedByOneKind) {
  BarChart f;
  TBarSeries* a = f.Add("A", {1});
  TBarSeries* b = f.Add("B", {1});
  THorizBarSeries* lying = f.Add<THorizBarSeries>("H", {1});
  a->SetMultiBar(mbStacked);
  b->SetSideMargins(false);
  EXPECT_EQ(b->MultiBar(), mbStacked);
  EXPECT_FALSE(a->SideMargins());
  EXPECT_EQ(lying->MultiBar(), mbSide);
  EXPECT_TRUE(lying->SideMargins());
  // A series joining the chart takes the setting of those already there.
  TBarSeries* c = f.Add("C", {1});
  EXPECT_EQ(c->MultiBar(), mbStacked);
  EXPECT_FALSE(c->SideMargins());
  // Self-stacked series draw every point, whatever the axis shows.
  c->SetMultiBar(mbSelfStack);
  EXPECT_FALSE(a->VisibleRangeByX);
  c->SetMultiBar(mbNone);
  EXPECT_TRUE(a->VisibleRangeByX);
}

// Slots and bar size on a category axis 700 pixels long.
TEST(BarSeries, SlotsAndBarSize) {
  struct Case {
    const char* Name;
    TMultiBar Mode;
    std::vector<int> Counts;
    std::vector<int> Groups;
    bool SideMargins;
    int Percent;
    int PerPage;
    int Slots;
    std::vector<int> Order;
    std::vector<int> Preceding;
    int Size;
    int Margin;
  };
  const std::vector<Case> cases{
      {"one series", mbSide, {10}, {0}, true, 70, 0, 1, {1}, {0}, 44, 44},
      {"odd size made even", mbSide, {10}, {0}, false, 70, 0, 1, {1}, {0}, 50, 25},
      {"two side by side", mbSide, {10, 10}, {0, 0}, true, 70, 0, 2, {1, 2}, {0, 10}, 22, 44},
      {"two side by side, no side margins", mbSide, {10, 10}, {0, 0}, false, 70, 0, 2, {1, 2}, {0, 10}, 24, 24},
      {"side all", mbSideAll, {10, 6}, {0, 0}, true, 70, 0, 2, {1, 2}, {0, 10}, 22, 22},
      {"one stack", mbStacked, {10, 10}, {0, 0}, true, 70, 0, 1, {1, 1}, {0, 10}, 44, 44},
      {"two stack groups", mbStacked100, {10, 10, 10}, {0, 5, 0}, true, 70, 0, 2, {1, 2, 1}, {0, 10, 20}, 22, 44},
      {"no multi-bar", mbNone, {10, 10}, {0, 0}, true, 70, 0, 1, {1, 1}, {0, 10}, 44, 44},
      {"self stacked", mbSelfStack, {10}, {0}, true, 70, 0, 1, {1}, {0}, 490, 490},
      {"points per page", mbSide, {10}, {0}, true, 100, 5, 1, {1}, {0}, 140, 140},
  };
  for (const Case& c : cases) {
    BarChart f;
    std::vector<TBarSeries*> bars;
    for (std::size_t i = 0; i < c.Counts.size(); ++i) {
      bars.push_back(f.Add("S" + std::to_string(i), std::vector<double>(c.Counts[i], 1.0)));
      bars.back()->SetStackGroup(c.Groups[i]);
      bars.back()->SetBarWidthPercent(c.Percent);
    }
    bars[0]->SetMultiBar(c.Mode);
    bars[0]->SetSideMargins(c.SideMargins);
    f.SetPointsPerPage(c.PerPage);
    f.BottomAxis()->AxisLength = 700;
    for (std::size_t i = 0; i < bars.size(); ++i) {
      TBarSeries* s = bars[i];
      s->DoBeforeDrawChart();
      int left = 0, right = 0;
      s->CalcHorizMargins(left, right);
      EXPECT_EQ(s->NumBars(), c.Slots) << c.Name;
      EXPECT_EQ(s->OrderPosition(), c.Order[i]) << c.Name << " series " << i;
      EXPECT_EQ(s->PrecedingCount(), c.Preceding[i]) << c.Name << " series " << i;
      EXPECT_EQ(s->BarSize(), c.Size) << c.Name;
      EXPECT_EQ(left, c.Margin) << c.Name;
      EXPECT_EQ(right, c.Margin) << c.Name;
    }
  }
}

TEST(BarSeries, BarSizeFromOtherSeriesAndFixedSizes) {
  BarChart f;
  TBarSeries* bars = f.Add("B", std::vector<double>(10, 1.0));
  f.BottomAxis()->AxisLength = 700;
  // A series of another kind with more points makes the bars narrower.
  auto* other = new LogSeries(&f);
  f.AddSeries(other);
  for (int i = 0; i < 20; ++i) other->AddXY(i, 1);
  bars->DoBeforeDrawChart();
  EXPECT_EQ(bars->MaxBarPoints(), 20);
  int left = 0, right = 0;
  // A fixed width is used as it is, odd or not.
  bars->SetCustomBarWidth(7);
  bars->CalcHorizMargins(left, right);
  EXPECT_EQ(bars->BarSize(), 7);
  // Automatic size: the axis range plus two points shares the length.
  bars->SetCustomBarWidth(0);
  bars->SetAutoBarSize(true);
  f.BottomAxis()->SetMinMax(0, 9);
  bars->CalcHorizMargins(left, right);
  EXPECT_EQ(bars->BarSize(), 46);  // 700 / 11 = 64 pixels, 70 % of it 45, made even
}

TEST(BarSeries, ASeriesLeftOutOfTheSlotsHasNoBarsAndNoDivisionByZero) {
  BarChart f;
  TBarSeries* bars = f.Add("B", {1, 2, 3});
  bars->SetActive(false);
  f.BottomAxis()->AxisLength = 700;
  bars->DoBeforeDrawChart();
  EXPECT_EQ(bars->NumBars(), 0);
  int left = 0, right = 0;
  bars->CalcHorizMargins(left, right);
  EXPECT_EQ(bars->BarSize(), 0);
  EXPECT_EQ(left, 0);
}

// The bars' room at the axis ends is worked out at every paint, so it follows the bar
// size when points come and go (the axis's stored offsets stay untouched).
TEST(BarSeries, MarginsFollowTheBarsAtEveryPaint) {
  BarChart f;
  TChartAxis& axis = *f.BottomAxis();
  axis.SetAutomatic(true);
  TBarSeries* s = f.Add("S", {1, 2, 3});
  f.Paint();
  EXPECT_EQ(s->BarSize(), 66);  // 374 pixels for 3 points and a slot of margin
  EXPECT_EQ(axis.CalcXPosValue(0), axis.StartPixel + 66);
  EXPECT_EQ(axis.CalcXPosValue(2), axis.EndPixel - 66);
  for (int i = 0; i < 7; ++i) s->Add(1);
  f.Paint();
  EXPECT_EQ(s->BarSize(), 24);
  EXPECT_EQ(axis.CalcXPosValue(0), axis.StartPixel + 24);
  EXPECT_EQ(axis.MinimumOffset(), 0);
  EXPECT_EQ(axis.MaximumOffset(), 0);
}

TEST(BarSeries, PositionsAlongTheCategoryAxis) {
  BarChart f;
  TBarSeries* a = f.Add("A", {1, 2, 3, 4, 5});
  TBarSeries* b = f.Add("B", {1, 2, 3, 4, 5});
  f.Paint();
  const TChartAxis& axis = *f.BottomAxis();
  const int size = a->BarSize();
  ASSERT_GT(size, 0);
  // Side by side: slot k of 2 is shifted by the bar size times (k - 2).
  EXPECT_EQ(a->CalcXPos(2), axis.CalcXPosValue(2) - size);
  EXPECT_EQ(b->CalcXPos(2), axis.CalcXPosValue(2));
  // No multi-bar: centred on the point; an offset moves it by a share of the bar size.
  a->SetMultiBar(mbNone);
  f.Paint();
  EXPECT_EQ(a->CalcXPos(2), axis.CalcXPosValue(2) - a->BarSize() / 2);
  a->SetOffsetPercent(50);
  EXPECT_EQ(a->CalcXPos(2), axis.CalcXPosValue(2) - a->BarSize() / 2 + a->BarSize() / 2);
  // Side all: the points of all series in a row.
  a->SetOffsetPercent(0);
  a->SetMultiBar(mbSideAll);
  f.BottomAxis()->SetMinMax(-0.5, 9.5);
  f.Paint();
  EXPECT_EQ(b->PrecedingCount(), 5);
  EXPECT_EQ(b->CalcXPos(1), axis.CalcXPosValue(6) - b->BarSize() / 2);
  EXPECT_EQ(b->MaxXValue(), 9);
  EXPECT_EQ(a->MaxXValue(), 4);
}

TEST(BarSeries, StackedBarsStackOnValuesOfTheirOwnSign) {
  BarChart f;
  TBarSeries* a = f.Add("A", {2, -1, 3});
  TBarSeries* b = f.Add("B", {3, -2, -1});
  a->SetMultiBar(mbStacked);
  f.LeftAxis()->SetMinMax(-5, 5);
  f.Paint();
  EXPECT_EQ(b->PointOrigin(0, false), 2);
  EXPECT_EQ(b->PointOrigin(1, false), -1);
  EXPECT_EQ(b->PointOrigin(2, false), 0);  // the 3 below is of the other sign
  EXPECT_EQ(b->PointOrigin(0, true), 5);
  const TChartAxis& axis = *f.LeftAxis();
  EXPECT_EQ(b->CalcYPos(0), axis.CalcYPosValue(5));
  EXPECT_EQ(b->GetOriginPos(0), axis.CalcYPosValue(2));
  EXPECT_EQ(b->CalcYPos(1), axis.CalcYPosValue(-3));
  EXPECT_EQ(b->GetOriginPos(1), axis.CalcYPosValue(-1));
  EXPECT_EQ(b->MaxYValue(), 5);
  EXPECT_EQ(b->MinYValue(), -3);
  // Other stack groups stay out of the stack.
  b->SetStackGroup(1);
  EXPECT_EQ(b->PointOrigin(0, false), 0);
}

TEST(BarSeries, StackedTo100PercentSkipsAStackOfNothing) {
  BarChart f;
  TBarSeries* a = f.Add("A", {2, 0, 1});
  TBarSeries* b = f.Add("B", {6, 0, 3});
  a->SetMultiBar(mbStacked100);
  f.LeftAxis()->SetMinMax(0, 100);
  f.Paint();
  const TChartAxis& axis = *f.LeftAxis();
  EXPECT_EQ(a->CalcYPos(0), axis.CalcYPosValue(25));
  EXPECT_EQ(b->GetOriginPos(0), axis.CalcYPosValue(25));
  EXPECT_EQ(b->CalcYPos(0), axis.CalcYPosValue(100));
  EXPECT_EQ(b->MaxYValue(), 100);
  EXPECT_EQ(b->MinYValue(), 0);
  // All values 0: no bar, not even one at pixel 0, and nothing to click.
  EXPECT_EQ(b->CalcYPos(1), 0);
  EXPECT_FALSE(f.PointOps("A", 0).empty());
  EXPECT_TRUE(f.PointOps("A", 1).empty());
  EXPECT_TRUE(f.PointOps("B", 1).empty());
  EXPECT_FALSE(f.PointOps("B", 2).empty());
  const int x = a->CalcXPos(1) + 1;
  EXPECT_EQ(a->Clicked(x, 0), -1);
  EXPECT_EQ(a->Clicked(x, 1), -1);
}

TEST(BarSeries, SelfStackedSeriesIsOneStackAtItsIndex) {
  BarChart f;
  f.Add("Other", {1});
  TBarSeries* s = f.Add("S", {2, 3, 5});
  s->SetMultiBar(mbSelfStack);
  EXPECT_EQ(s->PointOrigin(2, false), 5);
  EXPECT_EQ(s->MaxYValue(), 10);
  EXPECT_EQ(s->MinXValue(), 1);
  EXPECT_EQ(s->MaxXValue(), 1);
  f.BottomAxis()->SetMinMax(0, 2);
  f.Paint();
  EXPECT_EQ(s->FirstValueIndex, 0);
  EXPECT_EQ(s->LastValueIndex, 2);
  EXPECT_EQ(s->CalcXPos(0), s->CalcXPos(2));
  EXPECT_EQ(s->CalcXPos(0), f.BottomAxis()->CalcXPosValue(1) - s->BarSize() / 2);
  EXPECT_EQ(s->GetOriginPos(2), f.LeftAxis()->CalcYPosValue(5));
}

TEST(BarSeries, OriginWithoutYOriginIsTheAxisEdge) {
  BarChart f;
  TBarSeries* up = f.Add("U", {4});
  THorizBarSeries* lying = f.Add<THorizBarSeries>("H", {4});
  f.Paint();
  EXPECT_EQ(up->GetOriginPos(0), f.LeftAxis()->CalcYPosValue(0));
  up->SetYOrigin(2);
  EXPECT_EQ(up->GetOriginPos(0), f.LeftAxis()->CalcYPosValue(2));
  EXPECT_EQ(up->MinYValue(), 2);
  up->SetUseYOrigin(false);
  lying->SetUseYOrigin(false);
  EXPECT_EQ(up->GetOriginPos(0), f.LeftAxis()->EndPixel);
  EXPECT_EQ(lying->GetOriginPos(0), f.BottomAxis()->StartPixel);
  EXPECT_EQ(up->MinYValue(), 4);
}

// The chart window's bars: 100 %, no multi-bar, no side margins, a pen of 1.
TEST(BarSeries, TheChartWindowsBarsTouch) {
  BarChart f;
  TBarSeries* s = f.Add("S", {3, 5, 2, 8, 4});
  s->SetBarWidthPercent(100);
  s->SetMultiBar(mbNone);
  s->SetSideMargins(false);
  s->SetDark3D(false);
  s->GetBarPen().SetColor(clBlue);
  f.Paint();
  EXPECT_EQ(s->BarSize(), 74);  // 374 pixels for 5 points
  const std::vector<CanvasCall> bars = f.CallsInColor("Rectangle", clRed);
  ASSERT_EQ(bars.size(), 5u);
  for (std::size_t i = 0; i + 1 < bars.size(); ++i) {
    EXPECT_EQ(bars[i].Args[2], bars[i + 1].Args[0] + 1) << i;
    EXPECT_EQ(bars[i].PenColor, clBlue);
  }
  EXPECT_EQ(bars[4].Args[2], bars[4].Args[0] + s->BarSize() + 1);
  // On the image no background shows between the bars: only fill and outline (the
  // outer edges lie on the clipped border of the chart rectangle).
  const int y = f.ChartRect.Bottom - 2;
  auto bar = [&](int X) { return f.Pixel(X, y) == clRed || f.Pixel(X, y) == clBlue; };
  for (int x = bars[0].Args[0] + 1; x < bars[4].Args[2] - 1; ++x) EXPECT_TRUE(bar(x)) << x;
  // Narrower bars leave the background between them.
  s->SetBarWidthPercent(90);
  f.Paint();
  EXPECT_FALSE(bar(f.CallsInColor("Rectangle", clRed)[0].Args[2] + 1));
  // With the axis inverted the bars still close up, the other way round.
  s->SetBarWidthPercent(100);
  f.BottomAxis()->SetInverted(true);
  f.Paint();
  EXPECT_EQ(s->CalcBarBounds(1).Right, s->CalcXPos(0));
}

TEST(BarSeries, AHiddenPenMakesTheBarOnePixelLarger) {
  for (int percent : {70, 100}) {
    BarChart f;
    TBarSeries* s = f.Add("S", {3, 5, 2});
    s->SetBarWidthPercent(percent);
    s->SetMultiBar(mbNone);
    s->GetBarPen().SetColor(clRed);
    f.Paint();
    const TRect framed = s->CalcBarBounds(1);
    const int y = framed.Bottom - 3;
    auto redRun = [&] {
      int n = 0;
      for (int x = framed.Left - 3; x <= framed.Right + 3; ++x) n += f.Pixel(x, y) == clRed;
      return n;
    };
    const int framedRun = redRun();
    s->GetBarPen().SetVisible(false);
    f.Paint();
    const TRect bare = s->CalcBarBounds(1);
    EXPECT_EQ(bare.Left, framed.Left) << percent;
    EXPECT_EQ(bare.Top, framed.Top) << percent;
    EXPECT_EQ(bare.Right, framed.Right + 1) << percent;
    EXPECT_EQ(bare.Bottom, framed.Bottom + 1) << percent;
    // ... which the fill without an outline needs to cover as much as the framed bar.
    EXPECT_EQ(redRun(), framedRun) << percent;
  }
}

TEST(BarSeries, LyingBarsMirrorTheBounds) {
  BarChart f;
  f.LyingAxes();
  THorizBarSeries* s = f.Add<THorizBarSeries>("H", {3, 5, 2});
  s->SetMultiBar(mbNone);
  f.Paint();
  const TRect r = s->CalcBarBounds(1);
  EXPECT_EQ(r.Left, f.BottomAxis()->CalcXPosValue(0));
  EXPECT_EQ(r.Right, f.BottomAxis()->CalcXPosValue(5));
  EXPECT_EQ(r.Top, f.LeftAxis()->CalcYPosValue(1) - s->BarSize() / 2);
  EXPECT_EQ(r.Bottom, r.Top + s->BarSize() - 1);
  EXPECT_EQ(f.CallsInColor("Rectangle", clRed).size(), 3u);
  // Touching: each bar reaches down to the top of the one below.
  s->SetBarWidthPercent(100);
  f.Paint();
  EXPECT_EQ(s->CalcBarBounds(1).Bottom, s->CalcYPos(0));
  EXPECT_EQ(s->CalcBarBounds(0).Bottom, s->CalcYPos(0) + s->BarSize() - 1);
}

TEST(BarSeries, BarsPartlyInsideTheChartAreVisible) {
  BarChart f;
  TBarSeries* s = f.Add("S", {1, 2, 3, 4, 5, 6});
  s->SetMultiBar(mbNone);
  s->SetBarWidthPercent(100);
  s->SetSideMargins(false);
  // Points 0 and 5 lie just outside, but most of their bars shows.
  f.BottomAxis()->SetMinMax(0.1, 4.9);
  f.Paint();
  EXPECT_EQ(s->FirstValueIndex, 0);
  EXPECT_EQ(s->LastValueIndex, 5);
  // Bars of 100 % reach to their neighbour whatever the zoom: narrower ones do not.
  s->SetBarWidthPercent(70);
  f.BottomAxis()->SetMinMax(2.8, 3.2);
  f.Paint();
  EXPECT_EQ(s->FirstValueIndex, 3);
  EXPECT_EQ(s->LastValueIndex, 3);
  // One point a page: the page's point.
  f.SetPointsPerPage(1);
  f.SetPage(2);
  s->CalcFirstLastVisibleIndex();
  EXPECT_EQ(s->FirstValueIndex, 1);
  EXPECT_EQ(s->LastValueIndex, 1);
}

TEST(BarSeries, DepthAndDrawingOrder) {
  BarChart f;
  f.SetView3D(true);
  TBarSeries* a = f.Add("A", {1, -2});
  TBarSeries* b = f.Add("B", {-1, 2});
  TBarSeries* c = f.Add("C", {-3, 1});
  a->SetDepthPercent(50);
  f.Paint();
  // Side by side bars share one depth; half the depth is cut off front and back.
  EXPECT_EQ(a->ZOrder(), b->ZOrder());
  EXPECT_GT(a->StartZ, b->StartZ);
  EXPECT_EQ(a->StartZ - b->StartZ, b->EndZ - a->EndZ);
  a->SetMultiBar(mbNone);
  f.Paint();
  EXPECT_NE(a->ZOrder(), b->ZOrder());
  // Stacked: below the origin from the outermost in, then the rest in list order.
  a->SetMultiBar(mbStacked);
  EXPECT_EQ(a->SortDrawSeries(0, 3, 0), (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(a->SortDrawSeries(0, 3, 1), (std::vector<int>{0, 1, 2}));
  a->SetMultiBar(mbSide);
  EXPECT_EQ(a->SortDrawSeries(0, 3, 0), (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(c->DrawSeriesForward(0));
  f.BottomAxis()->SetInverted(true);
  EXPECT_FALSE(c->DrawSeriesForward(0));
}

}  // namespace
}  // namespace lt::test
