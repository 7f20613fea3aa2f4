// The containers an axis panel owns: the series list and its groups, the axes lists,
// the pages and the tools.

#include <gtest/gtest.h>

#include "charting/engine/chart_exceptions.h"
#include "support/image_printer.h"
#include "test_chart.h"

namespace lt {
namespace {

using test::LogSeries;
using test::LogTool;
using test::TestChart;

// ---- series list and groups ----

TEST(SeriesList, ActiveStateAndValues) {
  // A fresh chart reports all series active and has no first series. SetAllActive(true)
  // reactivates b, and ClearValues empties the points of every series.
  TestChart chart;
  EXPECT_TRUE(chart.SeriesList().AllActive());
  EXPECT_EQ(chart.SeriesList().First(), nullptr);
  LogSeries a, b;
  chart.AddSeries(&a);
  chart.AddSeries(&b);
  a.AddXY(1, 1);
  b.AddXY(2, 2);
  EXPECT_EQ(chart.SeriesList().First(), &a);
  EXPECT_EQ(chart.SeriesList().Last(), &b);
  b.SetActive(false);
  EXPECT_FALSE(chart.SeriesList().AllActive());
  chart.SeriesList().SetAllActive(true);
  EXPECT_TRUE(a.Active() && b.Active());
  chart.SeriesList().ClearValues();
  EXPECT_EQ(a.Count() + b.Count(), 0);
}

// Add names a group "Group1", and AddGroup takes the given name. A group reads gaYes when empty or
// when all its series are active, gaSome when only some are, and gaNo after Hide. Setting gaSome
// is ignored. Show reactivates every series in the group.
TEST(SeriesGroups, NamesActiveStatesAndLookUp) {
  TestChart chart;
  TSeriesGroups& groups = chart.SeriesGroups();
  TSeriesGroup* first = groups.Add();
  TSeriesGroup* second = chart.SeriesList().AddGroup("Mine");
  EXPECT_EQ(first->Name(), "Group1");
  EXPECT_EQ(second->Name(), "Mine");
  EXPECT_TRUE(chart.IsSeriesGroupsStored());

  // An empty group is all active; gaSome changes nothing.
  EXPECT_EQ(first->Active(), gaYes);
  first->SetActive(gaSome);
  EXPECT_EQ(first->Active(), gaYes);
  LogSeries a, b;
  first->Add(&a);
  first->Add(&b);
  b.SetActive(false);
  EXPECT_EQ(first->Active(), gaSome);
  first->Hide();
  EXPECT_EQ(first->Active(), gaNo);
  EXPECT_FALSE(a.Active());
  first->Show();
  EXPECT_TRUE(a.Active() && b.Active());

  // Contains gives the index of the group holding the series, 0 here, and -1 for null.
  EXPECT_EQ(groups.Contains(&b), 0);
  EXPECT_EQ(groups.Contains(nullptr), -1);
  struct Case {
    const char* Name;
    bool CaseSensitive;
    TSeriesGroup* Expected;
  };
  // Matching ignores case only when the flag is false. No match gives null.
  for (const Case& c : {Case{"Group1", true, first}, Case{"group1", false, first}, Case{"group1", true, nullptr},
                        Case{"MINE", false, second}, Case{"Group2", false, nullptr}})
    EXPECT_EQ(groups.FindByName(c.Name, c.CaseSensitive), c.Expected) << c.Name << c.CaseSensitive;

  // Assign copies the name and the same series.
  TestChart other;
  // The groups are copied into another chart holding the same series pointers as the original.
  other.SetSeriesGroups(&groups);
  ASSERT_EQ(other.SeriesGroups().Count(), 2);
  EXPECT_EQ(other.SeriesGroups().Items(0)->Series().Get(1), &b);
  EXPECT_EQ(other.SeriesGroups().Items(1)->Name(), "Mine");
}

// ---- axes ----

TEST(ChartAxes, ForwardingResetHideAndCustomAxes) {
  // The axes collection forwards to the chart. Its axes are the chart's own, and SetBehind and
  // Hide change the chart's AxisBehind and AxisVisible. Reset returns an axis with a fixed min/max
  // to automatic.
  TestChart chart;
  TChartAxes& axes = chart.Axes();
  EXPECT_EQ(axes.LeftAxis(), chart.LeftAxis());
  EXPECT_EQ(axes.DepthTopAxis(), chart.DepthTopAxis());
  axes.SetBehind(false);
  EXPECT_FALSE(chart.AxisBehind());
  EXPECT_FALSE(axes.Behind());
  axes.Hide();
  EXPECT_FALSE(chart.AxisVisible());
  axes.SetVisible(true);
  EXPECT_TRUE(axes.Visible());

  chart.LeftAxis()->SetMinMax(0, 10);
  EXPECT_FALSE(chart.LeftAxis()->Automatic());
  axes.Reset();
  EXPECT_TRUE(chart.LeftAxis()->Automatic());

  // A custom axis joins the collection and the end of the axes list.
  TChartAxis* custom = chart.CustomAxes()->Add();
  EXPECT_TRUE(chart.IsCustomAxesStored());
  EXPECT_EQ(axes.Count(), 7);
  EXPECT_EQ(axes.Get(6), custom);
  EXPECT_TRUE(custom->IsCustom());
  TChartAxis model(nullptr);
  model.SetInverted(true);
  chart.CustomAxes()->Put(0, &model);
  EXPECT_TRUE(custom->Inverted());
  delete custom;
  EXPECT_EQ(axes.Count(), 6);
  EXPECT_EQ(chart.CustomAxes()->Count(), 0);
}

// ---- pages ----

struct PagesFixture {
  TestChart Chart;
  LogSeries Series;
  explicit PagesFixture(int Points) {
    Chart.AddSeries(&Series);
    for (int i = 0; i < Points; ++i) Series.AddXY(i, i);
  }
};

TEST(ChartPage, CountsAndFirstIndexes) {
  struct Case {
    int Points;
    int PerPage;
    int Pages;
  };
  // A page size of 0 gives one page. Otherwise pages round up: 250/100 gives 3 and 101/100 gives
  // 2. Zero points still give one page.
  for (const Case& c : {Case{250, 0, 1}, Case{250, 100, 3}, Case{200, 100, 2}, Case{0, 100, 1}, Case{1, 100, 1},
                        Case{101, 100, 2}}) {
    PagesFixture f(c.Points);
    f.Chart.SetPointsPerPage(c.PerPage);
    EXPECT_EQ(f.Chart.NumPages(), c.Pages) << c.Points << "/" << c.PerPage;
  }
  // Page 3 at 100 points a page starts at point index 200.
  PagesFixture f(250);
  f.Chart.SetPointsPerPage(100);
  f.Chart.SetPage(3);
  EXPECT_EQ(f.Chart.Pages().FirstValueIndex(), 200);
  // Without series there is one page.
  TestChart empty;
  empty.SetPointsPerPage(10);
  EXPECT_EQ(empty.NumPages(), 1);
}

// Without paging, NextPage and PreviousPage stay on page 1. SetCurrent clamps to 1..3, so 0 and -4
// give 1 and 99 gives 3. A size of 200 leaves two pages, so page 3 becomes 2, and a size of 0
// leaves page 1.
TEST(ChartPage, StepsAndClamping) {
  PagesFixture f(250);
  TChartPage& pages = f.Chart.Pages();
  pages.NextPage();
  pages.PreviousPage();
  EXPECT_EQ(pages.Current(), 1);  // no paging: nothing moves
  pages.SetMaxPointsPerPage(100);
  pages.NextPage();
  pages.NextPage();
  pages.NextPage();
  EXPECT_EQ(pages.Current(), 3);
  pages.PreviousPage();
  EXPECT_EQ(pages.Current(), 2);
  for (const auto& [asked, got] : std::vector<std::pair<int, int>>{{0, 1}, {-4, 1}, {2, 2}, {99, 3}}) {
    pages.SetCurrent(asked);
    EXPECT_EQ(pages.Current(), got) << asked;
  }
  // Fewer pages than the current one: the last page.
  pages.SetMaxPointsPerPage(200);
  EXPECT_EQ(pages.Current(), 2);
  pages.SetMaxPointsPerPage(0);
  EXPECT_EQ(pages.Current(), 1);
}

// Setting the same page again is ignored, so OnPageChange fires once, with the pages object as
// sender. Invalidations count 2: one for the page size, one for the page. A negative size throws
// and leaves 100. The Read methods for older stream properties reach the pages; page 4 is valid
// because 250 points at 50 a page make 5 pages.
TEST(ChartPage, ChangesAreToldAndBadSizesRefused) {
  PagesFixture f(250);
  std::vector<TObject*> senders;
  f.Chart.OnPageChange = [&](TObject* Sender) { senders.push_back(Sender); };
  f.Chart.Invalidations = 0;
  f.Chart.SetPointsPerPage(100);
  f.Chart.SetPage(2);
  f.Chart.SetPage(2);  // unchanged: nothing
  EXPECT_EQ(senders, std::vector<TObject*>{&f.Chart.Pages()});
  EXPECT_EQ(f.Chart.Invalidations, 2);
  try {
    f.Chart.SetPointsPerPage(-1);
    ADD_FAILURE();
  } catch (const ChartException& e) {
    EXPECT_STREQ(e.what(), "MaxPointsPerPage must be >= 0");
  }
  EXPECT_EQ(f.Chart.GetPointsPerPage(), 100);
  // Legacy stream properties reach the pages.
  f.Chart.ReadScaleLastPage(false);
  f.Chart.ReadMaxPointsPerPage(50);
  f.Chart.ReadPage(4);
  EXPECT_FALSE(f.Chart.GetScaleLastPage());
  EXPECT_EQ(f.Chart.GetPointsPerPage(), 50);
  EXPECT_EQ(f.Chart.GetPage(), 4);
}

// When the first series is horizontal, points are paged along the vertical axes. The right axis
// holds 30 points and the left the other series' 55, so 10 a page gives 6 pages. With the other
// series inactive, 30 points give 3.
TEST(ChartPage, AHorizontalFirstSeriesPagesAlongTheVerticalAxes) {
  TestChart chart;
  LogSeries horizontal, other;
  horizontal.SetHorizontal();
  horizontal.SetVertAxis(aRightAxis);
  chart.AddSeries(&horizontal);
  chart.AddSeries(&other);
  for (int i = 0; i < 30; ++i) horizontal.AddXY(i, i);
  for (int i = 0; i < 55; ++i) other.AddXY(i, i);
  chart.SetPointsPerPage(10);
  // Right axis: 30 points; left axis: the other series' 55 points.
  EXPECT_EQ(chart.NumPages(), 6);
  other.SetActive(false);
  EXPECT_EQ(chart.NumPages(), 3);
}

// PrintPages draws pages 1 to 3, each with that page current, starting a new printer page between
// them. It names the job after the chart and restores page 2 afterwards. PrintPages(2, 0) runs
// from page 2 to the last.
TEST(ChartPage, PrintingPagesKeepsTheCurrentPage) {
  test::ImagePrinter printer(400, 300, 96, 96);
  PagesFixture f(250);
  f.Chart.SetName("Activity");
  f.Chart.SetPointsPerPage(100);
  f.Chart.SetPage(2);
  std::vector<int> printed;
  f.Chart.OnAfterDraw = [&](TObject*) { printed.push_back(f.Chart.GetPage()); };
  f.Chart.PrintPages();
  EXPECT_EQ(printed, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(printer.Calls, (std::vector<std::string>{"BeginDoc", "NewPage", "NewPage", "EndDoc"}));
  EXPECT_EQ(printer.JobTitle, "Activity");
  EXPECT_EQ(f.Chart.GetPage(), 2);
  printed.clear();
  f.Chart.PrintPages(2, 0);
  EXPECT_EQ(printed, (std::vector<int>{2, 3}));
}

// ---- tools ----

TEST(ChartTools, JoiningLeavingAndClearing) {
  // Tools().Add makes the chart both parent panel and owner. SetParentChart moves the tool between
  // charts' tool lists, and leaving b invalidates it once. Clear empties both the tool list and
  // the chart's components.
  TestChart a, b;
  auto* tool = a.Tools().Add<LogTool>();
  EXPECT_EQ(tool->ParentPanel(), &a);
  EXPECT_EQ(tool->Owner(), &a);
  tool->SetParentChart(&b);
  EXPECT_EQ(a.Tools().Count(), 0);
  EXPECT_EQ(b.Tools().Count(), 1);
  b.Invalidations = 0;
  tool->SetParentChart(nullptr);
  EXPECT_EQ(b.Tools().Count(), 0);
  EXPECT_EQ(b.Invalidations, 1);
  b.Tools().Add(tool);
  b.Tools().SetActive(false);
  EXPECT_FALSE(tool->Active());
  b.Tools().Clear();
  EXPECT_EQ(b.Tools().Count(), 0);
  EXPECT_EQ(b.ComponentCount(), 0);
}

TEST(ChartTools, SeriesToolAxesAndItsSeriesGoingAway) {
  TestChart chart;
  // With no series set, a series tool takes its axes from the active series: bottom and left by
  // default, top and right while the only active series uses them. After SetSeries, that series'
  // axes are used even though it is inactive. Deleting the series clears it from the tool and from
  // an Assign copy.
  auto* tool = chart.Tools().Add<TVodCustomToolSeries>();
  EXPECT_EQ(tool->GetEditorClass(), "TSeriesToolEditor");
  // No series: bottom and left unless only the top or right axis has active series.
  EXPECT_EQ(tool->GetHorizAxis(), chart.BottomAxis());
  EXPECT_EQ(tool->GetVertAxis(), chart.LeftAxis());
  auto* series = new LogSeries;
  series->SetHorizAxis(aTopAxis);
  series->SetVertAxis(aRightAxis);
  chart.AddSeries(series);
  EXPECT_EQ(tool->GetHorizAxis(), chart.TopAxis());
  EXPECT_EQ(tool->GetVertAxis(), chart.RightAxis());
  series->SetActive(false);
  EXPECT_EQ(tool->GetHorizAxis(), chart.BottomAxis());
  tool->SetSeries(series);
  EXPECT_EQ(tool->GetHorizAxis(), chart.TopAxis());
  TVodCustomToolSeries copy(nullptr);
  copy.Assign(tool);
  EXPECT_EQ(copy.Series(), series);
  delete series;
  EXPECT_EQ(tool->Series(), nullptr);
  EXPECT_EQ(copy.Series(), nullptr);
}

TEST(ChartTools, AxisToolTakesItsAxisChartAndStreamsTheAxisIndex) {
  TestChart chart;
  // SetAxis makes the axis' chart the tool's parent panel. The axis is streamed as an index: the
  // right axis writes 3, reading 2 gives the left axis, and 99 leaves the axis unchanged.
  TVodCustomToolAxis tool(nullptr);
  EXPECT_EQ(tool.GetEditorClass(), "TAxisToolEditor");
  EXPECT_FALSE(tool.IsAxisIDStored());
  tool.SetAxis(chart.RightAxis());
  EXPECT_EQ(tool.ParentPanel(), &chart);
  EXPECT_TRUE(tool.IsAxisIDStored());
  EXPECT_EQ(tool.WriteAxisID(), 3);
  tool.ReadAxisID(2);
  EXPECT_EQ(tool.Axis(), chart.LeftAxis());
  tool.ReadAxisID(99);
  EXPECT_EQ(tool.Axis(), chart.LeftAxis());
  tool.SetParentChart(nullptr);
}

}  // namespace
}  // namespace lt
