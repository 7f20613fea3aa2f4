// The axis panel apart from the paint: construction, properties, series management and
// its events, axis visibility and ranges, colours, data-source chains and the mouse.

#include <gtest/gtest.h>

#include "charting/engine/chart_exceptions.h"
#include "charting/utils/color_palette.h"
#include "test_chart.h"

namespace lt {
namespace {

using test::LogSeries;
using test::LogTool;
using test::TestChart;

// Listens to a panel and keeps the series events it hears.
class SeriesEventLog : public IVodEventListener {
public:
  // Tests for the axis panel that each build a TestChart, attach LogSeries and LogTool objects and
  // check returned values, counted invalidations, recorded canvas calls and the events heard by
  // SeriesEventLog. SeriesEventLog adds itself to the panel's listeners when built and removes
  // itself when destroyed. It therefore has to be declared after the chart it watches, so that it
  // is destroyed first. Several tests reset chart.Invalidations before the calls under test, so
  // the count covers only those calls.
  explicit SeriesEventLog(TCustomVodPanel& Panel) : FPanel(Panel) { Panel.Listeners().Add(this); }
  ~SeriesEventLog() override { FPanel.RemoveListener(this); }
  // Colour-change series events are dropped, so the colours given out while series are added do
  // not show up in Heard. Page changes are only counted.
  void VodEvent(TVodEvent& Event) override {
    auto* e = dynamic_cast<TVodSeriesEvent*>(&Event);
    if (e && e->Event != seChangeColor) Heard.push_back({e->Event, e->Series});
    if (dynamic_cast<TChartChangePage*>(&Event)) ++PageChanges;
  }
  // Series events in the order they arrived, each paired with the series it names (null for a
  // swap).
  std::vector<std::pair<TChartSeriesEvent, TCustomChartSeries*>> Heard;
  int PageChanges = 0;

private:
  // A reference, not an owner: the panel has to outlive this log.
  TCustomVodPanel& FPanel;
};

TEST(AxisPanel, ConstructionDefaults) {
  TestChart chart;
  EXPECT_TRUE(chart.AutoRepaint);
  EXPECT_EQ(chart.Chart3DPercent(), 15);
  EXPECT_TRUE(chart.AxisBehind());
  EXPECT_TRUE(chart.AxisVisible());
  EXPECT_TRUE(chart.ClipPoints());
  EXPECT_TRUE(chart.View3DWalls());
  EXPECT_EQ(chart.SeriesCount(), 0);
  EXPECT_EQ(chart.Tools().Count(), 0);
  EXPECT_EQ(chart.Pages().MaxPointsPerPage(), 0);
  EXPECT_EQ(chart.Pages().Current(), 1);
  EXPECT_TRUE(chart.Pages().ScaleLastPage());
  EXPECT_FALSE(chart.Pages().AutoScale());
  EXPECT_FALSE(chart.IsCustomAxesStored());
  EXPECT_FALSE(chart.IsSeriesGroupsStored());

  // The axes in creation order.
  const std::vector<TChartAxis*> axes{chart.BottomAxis(), chart.TopAxis(),   chart.LeftAxis(),
                                      chart.RightAxis(),  chart.DepthAxis(), chart.DepthTopAxis()};
  // Creation order: bottom, top, left, right, depth, depth top.
  ASSERT_EQ(chart.Axes().Count(), 6);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(chart.Axes().Get(i), axes[static_cast<std::size_t>(i)]) << i;
  struct Expect {
    bool Horizontal, OtherSide, Visible, Depth;
    double ZPosition;
  };
  // Rows match the axes above. For example, the top axis is horizontal on the other side at Z 100,
  // and both depth axes start hidden.
  const std::vector<Expect> expected{{true, false, true, false, 0},  {true, true, true, false, 100},
                                     {false, false, true, false, 0}, {false, true, true, false, 100},
                                     {false, true, false, true, 0},  {false, false, false, true, 0}};
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(axes[i]->Horizontal(), expected[i].Horizontal) << i;
    EXPECT_EQ(axes[i]->OtherSide(), expected[i].OtherSide) << i;
    EXPECT_EQ(axes[i]->Visible(), expected[i].Visible) << i;
    EXPECT_EQ(axes[i]->IsDepthAxis, expected[i].Depth) << i;
    EXPECT_DOUBLE_EQ(axes[i]->ZPosition(), expected[i].ZPosition) << i;
    EXPECT_FALSE(axes[i]->IsCustom()) << i;
  }
}

// Each refused value throws and leaves the default 15 in place. Setting 100 twice invalidates only
// once, so setting an unchanged value costs no repaint.
TEST(AxisPanel, ThreeDPercentOutsideItsRangeIsRefused) {
  TestChart chart;
  for (int bad : {0, 101, -5}) {
    try {
      chart.Set3DPercent(bad);
      ADD_FAILURE() << bad;
    } catch (const ChartException& e) {
      EXPECT_STREQ(e.what(), "3D effect percent must be between 1 and 100");
    }
    EXPECT_EQ(chart.Chart3DPercent(), 15);
  }
  chart.Invalidations = 0;
  chart.Set3DPercent(100);
  chart.Set3DPercent(100);
  EXPECT_EQ(chart.Chart3DPercent(), 100);
  EXPECT_EQ(chart.Invalidations, 1);
}

TEST(AxisPanel, AddingAndRemovingSeries) {
  TestChart chart;
  SeriesEventLog log(chart);
  std::vector<std::string> calls;
  chart.OnAddSeries = [&](TCustomChartSeries* s) { calls.push_back("add " + s->Name()); };
  chart.OnRemoveSeries = [&](TCustomChartSeries* s) { calls.push_back("remove " + s->Name()); };
  LogSeries a, b;
  a.SetName("A");
  b.SetName("B");
  chart.Invalidations = 0;
  EXPECT_EQ(chart.AddSeries(&a), &a);
  chart.InternalAddSeries(&b);  // reaches the list through the series' own placement
  chart.AddSeries(&a);          // twice: nothing
  EXPECT_EQ(chart.SeriesCount(), 2);
  EXPECT_EQ(a.ParentChart(), &chart);
  EXPECT_EQ(b.ParentChart(), &chart);
  // Two invalidations, one each for a and b; adding a again changed nothing and cost none.
  EXPECT_EQ(chart.Invalidations, 2);
  // The series took the palette's first free colours.
  EXPECT_EQ(a.GetSeriesColor(), ColorPalette[0]);
  EXPECT_EQ(b.GetSeriesColor(), ColorPalette[1]);

  // An out-of-range index and a series the chart does not hold are both ignored without an event.
  chart.RemoveSeries(-1);
  chart.RemoveSeries(7);
  LogSeries stranger;
  chart.RemoveSeries(&stranger);
  EXPECT_EQ(chart.SeriesCount(), 2);
  chart.RemoveSeries(&a);
  EXPECT_EQ(a.ParentChart(), nullptr);
  EXPECT_EQ(chart.GetSeries(0), &b);
  EXPECT_EQ(calls, (std::vector<std::string>{"add A", "add B", "remove A"}));
  using Heard = std::vector<std::pair<TChartSeriesEvent, TCustomChartSeries*>>;
  EXPECT_EQ(log.Heard, (Heard{{seAdd, &a}, {seAdd, &b}, {seRemove, &a}}));
  // Removing a is the third invalidation; its seRemove event reaches the listener after the
  // callback has run.
  EXPECT_EQ(chart.Invalidations, 3);
}

// AddSeries<T> makes the series owned by the chart's owner, and FreeAllSeries frees only the
// series the predicate accepts. After the chart is destroyed the owner has no components left, so
// the remaining series went with the chart.
TEST(AxisPanel, SeriesOfTheirOwnTypeAndFreeingThem) {
  auto owner = std::make_unique<TComponent>(nullptr);
  auto chart = std::make_unique<TestChart>(owner.get());
  LogSeries* a = chart->AddSeries<LogSeries>();
  chart->AddSeries<TChartSeries>();
  EXPECT_EQ(a->Owner(), owner.get());
  chart->FreeAllSeries([](const TChartSeries* s) { return dynamic_cast<const LogSeries*>(s) != nullptr; });
  ASSERT_EQ(chart->SeriesCount(), 1);
  EXPECT_EQ(dynamic_cast<LogSeries*>(chart->GetSeries(0)), nullptr);
  // The chart frees the rest when it goes.
  chart.reset();
  EXPECT_EQ(owner->ComponentCount(), 0);
}

TEST(AxisPanel, ExchangingSeriesAlsoExchangesThemInTheirGroup) {
  TestChart chart;
  LogSeries a, b, c;
  for (LogSeries* s : {&a, &b, &c}) chart.AddSeries(s);
  TSeriesGroup* group = chart.SeriesList().AddGroup("G");
  group->Add(&a);
  group->Add(&c);
  SeriesEventLog log(chart);
  chart.ExchangeSeries(0, 2);
  EXPECT_EQ(chart.GetSeries(0), &c);
  EXPECT_EQ(chart.GetSeries(2), &a);
  EXPECT_EQ(group->Series().Get(0), &c);
  EXPECT_EQ(group->Series().Get(1), &a);
  using Heard = std::vector<std::pair<TChartSeriesEvent, TCustomChartSeries*>>;
  // A swap inside one group is heard as a single seSwap event with no series attached.
  EXPECT_EQ(log.Heard, (Heard{{seSwap, nullptr}}));
  // A pair not in one group swaps only on the chart.
  chart.ExchangeSeries(&b, &c);
  EXPECT_EQ(chart.GetSeries(1), &c);
  EXPECT_EQ(group->Series().Get(0), &c);
  // A removed series leaves the chart's groups.
  chart.RemoveSeries(&c);
  EXPECT_EQ(group->Series().Count(), 1);
}

TEST(AxisPanel, SeriesShownInTheLegend) {
  TestChart chart;
  LogSeries a, b, c, d;
  a.SetTitle("A");
  b.SetTitle("B");
  c.SetTitle("C");
  d.SetName("D");
  b.SetShowInLegend(false);
  c.SetActive(false);
  for (LogSeries* s : {&a, &b, &c, &d}) chart.AddSeries(s);
  struct Case {
    int Index;
    bool OnlyActive;
    TChartSeries* Expected;
    std::string Title;
  };
  // Traced for OnlyActive true: b is never in the legend and c is inactive, so index 0 is a, 1 is
  // d and 2 is none. For false: a, c, d. The title of d falls back to its name "D".
  for (const Case& t : {Case{0, true, &a, "A"}, Case{1, true, &d, "D"}, Case{2, true, nullptr, ""},
                        Case{1, false, &c, "C"}, Case{2, false, &d, "D"}}) {
    EXPECT_EQ(chart.SeriesLegend(t.Index, t.OnlyActive), t.Expected) << t.Index << t.OnlyActive;
    EXPECT_EQ(chart.SeriesTitleLegend(t.Index, t.OnlyActive), t.Title) << t.Index << t.OnlyActive;
  }
  EXPECT_EQ(chart.ActiveSeriesLegend(1), &d);
  EXPECT_EQ(chart.CountActiveSeries(), 3);
}

// With 3D off, the depth axis stays hidden even when nothing else hides it.
TEST(AxisPanel, AxisVisibilityFollowsTheSeries) {
  TestChart chart;
  chart.SetView3D(false);
  // No series: every non-depth axis shows.
  EXPECT_TRUE(chart.CalcIsAxisVisible(chart.LeftAxis()));
  EXPECT_TRUE(chart.CalcIsAxisVisible(chart.TopAxis()));
  EXPECT_FALSE(chart.CalcIsAxisVisible(chart.DepthAxis()));
  LogSeries line;
  line.SetVertAxis(aRightAxis);
  chart.AddSeries(&line);
  EXPECT_TRUE(chart.CalcIsAxisVisible(chart.BottomAxis()));
  EXPECT_TRUE(chart.CalcIsAxisVisible(chart.RightAxis()));
  // The only series uses the bottom and right axes, so left and top have nothing to show.
  EXPECT_FALSE(chart.CalcIsAxisVisible(chart.LeftAxis()));
  EXPECT_FALSE(chart.CalcIsAxisVisible(chart.TopAxis()));
  chart.BottomAxis()->SetVisible(false);
  EXPECT_FALSE(chart.CalcIsAxisVisible(chart.BottomAxis()));
  chart.BottomAxis()->SetVisible(true);
  chart.SetAxisVisible(false);
  EXPECT_FALSE(chart.CalcIsAxisVisible(chart.BottomAxis()));
  chart.SetAxisVisible(true);

  // A series drawn without axes first hides every axis, whatever follows.
  LogSeries pie, bars;
  // The pie is first in the list and draws without axes, so it hides all four axes even though
  // line and bars follow it.
  pie.UsesAxis = false;
  chart.RemoveSeries(&line);
  chart.AddSeries(&pie);
  chart.AddSeries(&bars);
  chart.AddSeries(&line);
  for (TChartAxis* axis : {chart.BottomAxis(), chart.TopAxis(), chart.LeftAxis(), chart.RightAxis()})
    EXPECT_FALSE(chart.CalcIsAxisVisible(axis));
  // ... and leaves the depth axes to the 3D switch.
  chart.DepthAxis()->SetVisible(true);
  // A visible depth axis still shows only in 3D view.
  EXPECT_FALSE(chart.CalcIsAxisVisible(chart.DepthAxis()));
  chart.SetView3D(true);
  EXPECT_TRUE(chart.CalcIsAxisVisible(chart.DepthAxis()));
  // Inactive series do not count.
  pie.SetActive(false);
  EXPECT_TRUE(chart.CalcIsAxisVisible(chart.BottomAxis()));
  // Only series on the top axis count here, and no series uses it.
  EXPECT_TRUE(chart.HasActiveSeries(chart.TopAxis(), true) == false);
}

TEST(AxisPanel, AxisSeriesCandidates) {
  TestChart chart;
  LogSeries a, b;
  chart.AddSeries(&a);
  chart.AddSeries(&b);
  a.AddXY(0, 1);
  for (int i = 0; i < 3; ++i) b.AddXY(i, i);
  // GetAxisSeries returns the first series on the axis. The max-points variant returns the one
  // with the most points: b with 3 against a with 1.
  EXPECT_EQ(chart.GetAxisSeries(chart.BottomAxis()), &a);
  EXPECT_EQ(chart.GetAxisSeriesMaxPoints(chart.BottomAxis()), &b);
  EXPECT_EQ(chart.GetAxisSeries(chart.TopAxis()), nullptr);
  // With no active series on the axis, inactive ones count.
  a.SetActive(false);
  b.SetActive(false);
  EXPECT_TRUE(chart.NoActiveSeries(chart.BottomAxis()));
  // With nothing active on the axis, the first series is used even though it is inactive. Once b
  // is active it wins, and GetMaxValuesCount counts only active series: 0, then 3.
  EXPECT_EQ(chart.GetAxisSeries(chart.BottomAxis()), &a);
  EXPECT_EQ(chart.GetMaxValuesCount(), 0);
  b.SetActive(true);
  EXPECT_EQ(chart.GetAxisSeries(chart.BottomAxis()), &b);
  EXPECT_EQ(chart.GetMaxValuesCount(), 3);
}

TEST(AxisPanel, DataRangesOfTheAxes) {
  TestChart chart;
  // Without series every range is 0.
  for (bool isMin : {true, false}) {
    EXPECT_EQ(chart.InternalMinMax(chart.BottomAxis(), isMin, true), 0);
    EXPECT_EQ(chart.InternalMinMax(chart.LeftAxis(), isMin, false), 0);
  }
  LogSeries a, b, both;
  chart.AddSeries(&a);
  chart.AddSeries(&b);
  chart.AddSeries(&both);
  a.AddXY(1, -3);
  a.AddXY(4, 7);
  b.AddXY(-2, 50);
  b.SetVertAxis(aRightAxis);
  // Series "both" lies on the bottom and top axes, so X 10 is the top axis's only value. b lies on
  // the right axis, so its Y 50 is left out of the left axis range.
  both.SetHorizAxis(aBothHorizAxis);
  both.AddXY(10, 0);
  EXPECT_EQ(chart.MinXValue(chart.BottomAxis()), -2);
  EXPECT_EQ(chart.MaxXValue(chart.BottomAxis()), 10);
  EXPECT_EQ(chart.MaxXValue(chart.TopAxis()), 10);  // only the series on both
  EXPECT_EQ(chart.MinYValue(chart.LeftAxis()), -3);
  EXPECT_EQ(chart.MaxYValue(chart.LeftAxis()), 7);
  EXPECT_EQ(chart.MaxYValue(chart.RightAxis()), 50);
  // A depth axis spans the series depths.
  chart.SetMaxZOrder(2);
  // Z orders 0..2 span the depth axis with half a unit on each side: -0.5 to 2.5.
  EXPECT_EQ(chart.InternalMinMax(chart.DepthAxis(), true, false), -0.5);
  EXPECT_EQ(chart.InternalMinMax(chart.DepthAxis(), false, false), 2.5);
}

// 44 points at X 0..43 (or a last point at X 50), 10 per page.
struct PagedRangeCase {
  const char* Name;
  int Points;
  // Whether a short last page gets its own X range or keeps the page scale.
  bool ScaleLastPage;
  int Page;
  double Min;
  double Max;
};

TEST(AxisPanel, PagedAxisRanges) {
  // At 10 points per page, page 2 holds X 10..19 and page 5 holds X 40..43. The expected maximum
  // is 47.5 when the scale is kept and 43 when the page has its own scale. With 41 points the
  // fifth page holds only the point at X 50, and its expected range is 50..60.
  for (const PagedRangeCase& c : {PagedRangeCase{"full page", 44, false, 2, 10, 19},
                                  PagedRangeCase{"short last page, kept scale", 44, false, 5, 40, 47.5},
                                  PagedRangeCase{"short last page, own scale", 44, true, 5, 40, 43},
                                  PagedRangeCase{"one point on the last page", 41, false, 5, 50, 60}}) {
    TestChart chart;
    LogSeries s;
    chart.AddSeries(&s);
    // Only in the 41-point case is point 40 moved to X 50.
    for (int i = 0; i < c.Points; ++i) s.AddXY(i == 40 && c.Points == 41 ? 50 : i, i);
    chart.SetPointsPerPage(10);
    chart.SetScaleLastPage(c.ScaleLastPage);
    chart.SetPage(c.Page);
    EXPECT_EQ(chart.MinXValue(chart.BottomAxis()), c.Min) << c.Name;
    EXPECT_EQ(chart.MaxXValue(chart.BottomAxis()), c.Max) << c.Name;
    // The value axis is not paged.
    EXPECT_EQ(chart.MaxYValue(chart.LeftAxis()), c.Points - 1) << c.Name;
  }
}

TEST(AxisPanel, AutoScaledPagesScaleTheValueAxisToThePage) {
  TestChart chart;
  LogSeries a, shortSeries;
  chart.AddSeries(&a);
  chart.AddSeries(&shortSeries);
  for (int i = 0; i < 30; ++i) a.AddXY(i, i % 10 == 0 ? 100 + i : i);
  shortSeries.AddXY(0, 1000);
  chart.SetPointsPerPage(10);
  chart.Pages().SetAutoScale(true);
  chart.SetPage(2);
  // Page 2 holds points 10..19; the one-point series has nothing there.
  EXPECT_EQ(chart.MaxYValue(chart.LeftAxis()), 110);
  EXPECT_EQ(chart.MinYValue(chart.LeftAxis()), 11);
}

TEST(AxisPanel, FreeSeriesColours) {
  TestChart chart;
  chart.ColorPalette = {clRed, clGreen, clBlue};
  LogSeries a, b;
  chart.AddSeries(&a);
  EXPECT_EQ(a.GetSeriesColor(), clRed);
  // The first palette colour that no series uses.
  EXPECT_EQ(chart.GetFreeSeriesColor(false, nullptr), clGreen);
  chart.AddSeries(&b);
  EXPECT_EQ(b.GetSeriesColor(), clGreen);
  EXPECT_EQ(chart.GetFreeSeriesColor(false, nullptr), clBlue);
  // Every colour in use: the last one as it is.
  b.SetSeriesColor(clBlue);
  chart.ColorPalette = {clRed, clBlue};
  // With red and blue both taken, the palette's last colour comes back unchanged.
  EXPECT_EQ(chart.GetFreeSeriesColor(false, nullptr), clBlue);
  // A series' own colour does not count against it.
  EXPECT_EQ(chart.GetFreeSeriesColor(false, &a), clRed);
  chart.ColorPalette = {clRed, clGreen, clBlue};
  // Index 4 wraps around the three colours: 4 mod 3 = 1, which is clGreen.
  EXPECT_EQ(chart.GetDefaultColor(4), clGreen);
  chart.ColorPalette.clear();
  // An empty palette defers to the global default colours.
  EXPECT_EQ(chart.GetDefaultColor(4), GetDefaultColor(4));
}

TEST(AxisPanel, PaletteChangeRecoloursAutomaticSeries) {
  TestChart chart;
  LogSeries a, b;
  chart.AddSeries(&a);
  chart.AddSeries(&b);
  b.SetSeriesColor(clYellow);
  chart.ColorPalette = {clYellow, clAqua, clLime};
  chart.ColorPaletteChanged();
  // a was automatic, so it takes the first free colour. Yellow is held by b, so a gets aqua, and
  // its stored colour stays clAutoColor.
  EXPECT_EQ(a.GetSeriesColor(), clAqua);
  EXPECT_EQ(a.SeriesColor(), clAutoColor);
  EXPECT_EQ(b.GetSeriesColor(), clYellow);
}

TEST(AxisPanel, CircularDataSourcesAreRefused) {
  TestChart chart;
  LogSeries a, b, c;
  a.AddLinkedSeries(&b);  // b takes its data from a
  b.AddLinkedSeries(&c);  // c from b
  EXPECT_NO_THROW(chart.CheckOtherSeries(&c, &a));
  try {
    chart.CheckOtherSeries(&a, &c);  // a from c would close the circle
    ADD_FAILURE();
  } catch (const ChartException& e) {
    EXPECT_STREQ(e.what(), "Circular Series dependences are not allowed");
  }
  // b already takes its data from a, so linking in the other direction is a circle as well.
  EXPECT_THROW(chart.CheckOtherSeries(&a, &b), ChartException);
}

TEST(AxisPanel, MultiLineTextWidths) {
  TestChart chart;
  chart.Record();
  int lines = -1;
  // Empty text gives width 0 and zero lines.
  EXPECT_EQ(chart.MultiLineTextWidth("", lines), 0);
  EXPECT_EQ(lines, 0);
  const int one = chart.Canvas().TextWidth("abcd");
  EXPECT_EQ(chart.MultiLineTextWidth("abcd", lines), one);
  EXPECT_EQ(lines, 1);
  // A trailing separator still counts as a line: "ab", "abcd", "" is 3 lines. The width is that of
  // the widest line.
  EXPECT_EQ(chart.MultiLineTextWidth(std::string("ab") + VodLineSeparator + "abcd" + VodLineSeparator, lines), one);
  EXPECT_EQ(lines, 3);
  LogSeries s;
  chart.AddSeries(&s);
  s.AddXY(0, 0, "ab");
  s.AddXY(1, 0, std::string("x") + VodLineSeparator + "abcd");
  // MaxTextWidth measures the point labels line by line, so the widest is the "abcd" line of the
  // second label.
  EXPECT_EQ(chart.MaxTextWidth(), one);
}

TEST(AxisPanel, MouseLeaveAndMouseOverSeries) {
  TestChart chart;
  chart.Record();
  chart.Tools().Add<LogTool>();
  chart.CMMouseLeave();
  // Mouse leave is passed on to the chart's tools as cteMouseLeave.
  EXPECT_EQ(chart.Events(), (std::vector<std::string>{"cteMouseLeave"}));

  LogSeries a, b;
  chart.AddSeries(&a);
  chart.AddSeries(&b);
  std::vector<std::string> asked;
  a.OnMouseEnter = [&](TObject*) { asked.push_back("enter a"); };
  b.OnMouseEnter = [&](TObject*) { asked.push_back("enter b"); };
  a.HitTest = [&](int, int) { asked.push_back("a"); return 0; };
  b.HitTest = [&](int, int) { asked.push_back("b"); return -1; };
  EXPECT_TRUE(chart.CheckMouseSeries(5, 5));
  // Every series is asked, the last first.
  EXPECT_EQ(asked, (std::vector<std::string>{"b", "a", "enter a"}));
}

TEST(AxisPanel, LegendSymbolStaysVisibleOnTheLegendsBack) {
  TestChart chart;
  test::EntityCanvas& canvas = chart.Record();
  struct Case {
    TColor Brush;
    TColor Legend;
    std::vector<TColor> PenColors;  // of each rectangle drawn
  };
  for (const Case& c : {Case{clRed, clWhite, {clBlue}}, Case{clWhite, clWhite, {clBlue, clBlue}},
                        Case{clBlack, clBlack, {clBlue, clWhite}}}) {
    canvas.Clear();
    canvas.CanvasPen->SetColor(clBlue);
    canvas.CanvasBrush->SetStyle(bsSolid);
    canvas.CanvasBrush->SetColor(c.Brush);
    chart.LegendColor = c.Legend;
    chart.DrawLegendShape({10, 10, 20, 18});
    const auto rects = canvas.Calls("Rectangle");
    ASSERT_EQ(rects.size(), c.PenColors.size());
    for (std::size_t i = 0; i < rects.size(); ++i) {
      EXPECT_EQ(rects[i].ToString(), "Rectangle(10,10,20,18)");
      EXPECT_EQ(rects[i].PenColor, c.PenColors[i]);
    }
    if (rects.size() == 2) {
      EXPECT_EQ(rects[1].BrushStyle, bsClear);
    }
    // The pen colour is restored after the extra outline.
    EXPECT_EQ(canvas.CanvasPen->Color(), clBlue);
  }
}

TEST(AxisPanel, ToolsAndAxisToolsOutliveTheChart) {
  TComponent owner(nullptr);
  auto chart = std::make_unique<TestChart>();
  auto* tool = new LogTool(&owner);
  chart->Tools().Add(tool);
  auto* axisTool = new TVodCustomToolAxis(&owner);
  axisTool->SetAxis(chart->LeftAxis());
  EXPECT_EQ(axisTool->ParentPanel(), chart.get());
  // Setting the axis also registered the axis tool with the chart, making two tools.
  EXPECT_EQ(chart->Tools().Count(), 2);
  chart.reset();
  // Both tools belong to another owner, so they survive the chart, and their links to the chart
  // and its axis are cleared.
  EXPECT_EQ(tool->ParentPanel(), nullptr);
  EXPECT_EQ(axisTool->Axis(), nullptr);
  EXPECT_EQ(axisTool->ParentPanel(), nullptr);
}

TEST(AxisPanel, AssignCopiesThePanelSettings) {
  TestChart source, dest;
  source.Set3DPercent(40);
  source.SetAxisBehind(false);
  source.SetAxisVisible(false);
  source.SetClipPoints(false);
  source.SetView3DWalls(false);
  source.ColorPalette = {clRed};
  source.Pages().SetMaxPointsPerPage(7);
  source.LeftAxis()->SetInverted(true);
  source.CustomAxes()->Add();
  dest.Assign(&source);
  EXPECT_EQ(dest.Chart3DPercent(), 40);
  EXPECT_FALSE(dest.AxisBehind());
  EXPECT_FALSE(dest.AxisVisible());
  EXPECT_FALSE(dest.ClipPoints());
  EXPECT_FALSE(dest.View3DWalls());
  EXPECT_EQ(dest.ColorPalette, std::vector<TColor>{clRed});
  EXPECT_EQ(dest.Pages().MaxPointsPerPage(), 7);
  EXPECT_TRUE(dest.LeftAxis()->Inverted());
  EXPECT_EQ(dest.CustomAxes()->Count(), 1);
  // The custom axis is copied too: 6 standard axes + 1 custom = 7.
  EXPECT_EQ(dest.Axes().Count(), 7);
}

}  // namespace
}  // namespace lt
