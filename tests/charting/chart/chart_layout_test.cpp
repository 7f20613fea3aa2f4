// Whole chart paints with fixed text metrics (6 pixels a character, 13 a line): where
// titles, legend and walls go and what room they leave the plotting area. A 400 x 300
// chart starts with the chart rectangle (13, 13, 387, 287).

#include <gtest/gtest.h>

#include "chart_fixture.h"

namespace lt::test {
namespace {

// A 2D chart without axes, so only titles, legend and walls draw.
class ChartLayout : public ::testing::Test {
protected:
  ChartLayout() {
    chart.SetView3D(false);
    chart.SetAxisVisible(false);
  }
  PaintedChart chart;
};

TEST_F(ChartLayout, TitleAndFootTakeRowsFromTheChartRectangle) {
  chart.Title().SetCaption("Hello");
  chart.Foot().SetCaption("Feet");
  chart.Paint();
  EXPECT_EQ(chart.StartRect, (TRect{13, 13, 387, 287}));
  // Frame width 1 (the hidden frame pen still counts); "Hello" is 30 wide, the frame
  // 30 + 6 ("W") + 1, centred on the chart rectangle widened by the frame.
  EXPECT_EQ(chart.Title().ShapeBounds, (TRect{182, 13, 218, 28}));
  EXPECT_EQ(chart.Foot().ShapeBounds, (TRect{185, 273, 215, 288}));
  EXPECT_EQ(chart.Texts(), (std::vector<std::string>{"Hello@185,14", "Feet@188,274"}));
  // Title: bottom 28 + margin 5 + frame 1; foot: 288 - 6 - one line.
  EXPECT_EQ(chart.ChartRect, (TRect{13, 34, 387, 269}));
  EXPECT_EQ(chart.Entities(), (std::vector<std::string>{"title", "subtitle", "foot", "subfoot"}));
}

TEST_F(ChartLayout, TitlesStackTitleOutermost) {
  chart.Title().SetCaption("Hello");
  chart.SubTitle().SetCaption("Sub");
  chart.Foot().SetCaption("Feet");
  chart.SubFoot().SetCaption("Sf");
  chart.Paint();
  EXPECT_EQ(chart.Texts(),
            (std::vector<std::string>{"Hello@185,14", "Sub@191,35", "Feet@188,274", "Sf@194,256"}));
  EXPECT_EQ(chart.ChartRect, (TRect{13, 55, 387, 251}));
}

TEST_F(ChartLayout, LinesKeepTheirOrderAndAlignment) {
  chart.Foot().Text().SetLines({"a", "bb"});
  chart.Foot().SetAlignment(taLeftJustify);
  chart.Title().Text().SetLines({"x", "yyy"});
  chart.Title().SetAlignment(taRightJustify);
  chart.Title().SetAdjustFrame(false);
  chart.Paint();
  // The title spans the chart (12..388); right-aligned lines end 3 pixels inside it.
  // The foot's frame is as wide as its widest line plus "W" and the frame.
  EXPECT_EQ(chart.Title().ShapeBounds, (TRect{12, 13, 388, 41}));
  EXPECT_EQ(chart.Foot().ShapeBounds, (TRect{12, 260, 31, 288}));
  EXPECT_EQ(chart.Texts(), (std::vector<std::string>{"x@379,14", "yyy@367,27", "a@15,261", "bb@15,274"}));
  EXPECT_EQ(chart.ChartRect, (TRect{13, 47, 387, 256}));
}

TEST_F(ChartLayout, AnOpaqueTitleDrawsItsFrameAndKeepsRoomForItsShadow) {
  chart.Title().SetCaption("Hello");
  chart.Title().SetTransparent(false);
  chart.Paint();
  ASSERT_EQ(chart.Calls("Rectangle").size(), 2u);  // the title, then the back wall
  EXPECT_EQ(chart.Calls("Rectangle")[0].Args, (std::vector<int>{182, 13, 218, 28}));
  EXPECT_EQ(chart.ChartRect.Top, 28 + 5 + 1 + 3);
}

TEST_F(ChartLayout, HiddenOrEmptyTitlesLeaveTheChartAlone) {
  chart.Title().SetCaption("Hello");
  chart.Title().SetVisible(false);
  chart.Paint();
  EXPECT_TRUE(chart.Texts().empty());
  EXPECT_EQ(chart.ChartRect, chart.StartRect);
}

TEST_F(ChartLayout, ACustomPositionedTitleFloatsAndDrawsLast) {
  chart.AddLogSeries("A", {1});
  chart.Legend().SetVisible(false);
  chart.Title().SetCaption("Hello");
  chart.Title().SetLeft(50);
  chart.Title().SetTop(60);
  EXPECT_TRUE(chart.Title().CustomPosition());
  chart.Paint();
  EXPECT_EQ(chart.ChartRect, chart.StartRect);
  EXPECT_EQ(chart.Entities(), (std::vector<std::string>{"subtitle", "foot", "subfoot", "A", "0", "title"}));
  // Not widened by the frame; the frame is as wide as the text, centred on its own left.
  EXPECT_EQ(chart.Title().ShapeBounds, (TRect{50, 60, 86, 73}));
  EXPECT_EQ(chart.Texts(), std::vector<std::string>{"Hello@53,61"});
}

TEST_F(ChartLayout, RightLegendListsSeriesAndGivesUpItsColumn) {
  chart.Title().SetCaption("Hello");
  chart.AddLogSeries("A", {1, 2});
  chart.AddLogSeries("B", {1, 2});
  chart.Paint();
  TChartLegend& legend = chart.Legend();
  EXPECT_EQ(legend.CurrentStyle(), lsSeries);
  EXPECT_EQ(legend.Rows(), 2);
  EXPECT_EQ(legend.LastValue(), 1);
  // Texts 6 wide: text columns 6 + 6 - 1 = 11, symbol 20 % of 23 = 5, width 11 + 12 + 5
  // + 2 + the symbol shadow 3 = 33, right of it the legend's own shadow 3 and frame + 1.
  // Top at 10 % of the chart height; height two rows of 13 + 2 + 2 x 1, + 1 for the
  // symbol shadow.
  EXPECT_EQ(legend.ShapeBounds, (TRect{349, 40, 382, 71}));
  EXPECT_EQ(legend.Items().Count(), 2);
  EXPECT_EQ(legend.Items().Get(1).Text(), "B");
  EXPECT_EQ(legend.Items().Get(1).Left, 369);
  EXPECT_EQ(legend.Items().Get(1).Top, 55);
  EXPECT_EQ(legend.Items().Get(0).SymbolRect, (TRect{355, 44, 360, 53}));
  // The legend came first, so the title is centred on what it left (3 % gap: 11).
  EXPECT_EQ(chart.Entities().front(), "Legend");
  EXPECT_EQ(chart.Texts(), (std::vector<std::string>{"A@367,42", "B@367,55", "Hello@160,14"}));
  EXPECT_EQ(chart.ChartRect, (TRect{13, 34, 338, 287}));
}

TEST_F(ChartLayout, TopLegendComesAfterTheTitlesAndBelowThem) {
  chart.Title().SetCaption("Hello");
  chart.AddLogSeries("A", {1, 2});
  chart.AddLogSeries("B", {1, 2});
  chart.Legend().SetAlignment(laTop);
  chart.Paint();
  EXPECT_EQ(chart.Entities()[0], "title");
  EXPECT_EQ(chart.Entities()[4], "Legend");
  TChartLegend& legend = chart.Legend();
  EXPECT_EQ(legend.Columns(), 2);
  EXPECT_EQ(legend.Rows(), 1);
  // Below the title's rows (34) and the frame; the width of two columns.
  EXPECT_EQ(legend.ShapeBounds.Top, 36);
  EXPECT_EQ(legend.ShapeBounds.Right - legend.ShapeBounds.Left, (2 - 1) * 6 + 4 + (11 + 2) * 2 + 8 + 2 * 2);
  EXPECT_EQ(chart.Texts()[0], "Hello@185,14");
  // The chart starts below the legend, 4 % of its height further down.
  EXPECT_EQ(chart.ChartRect.Top, legend.ShapeBounds.Bottom + 4 * 253 / 100);
}

TEST_F(ChartLayout, AutoStyleListsTheValuesOfASingleSeries) {
  LogSeries* a = chart.AddLogSeries("A", {1, 2, 3});
  chart.Paint();
  EXPECT_EQ(chart.Legend().CurrentStyle(), lsValues);
  EXPECT_EQ(chart.Texts(), (std::vector<std::string>{"1@367,42", "2@367,55", "3@367,68"}));
  chart.AddLogSeries("B", {4});
  chart.Paint();
  EXPECT_EQ(chart.Legend().CurrentStyle(), lsSeries);
  a->SetActive(false);
  chart.Paint();
  EXPECT_EQ(chart.Legend().CurrentStyle(), lsValues);
  EXPECT_EQ(chart.Texts(), std::vector<std::string>{"4@367,42"});
}

TEST_F(ChartLayout, ValuesLegendFollowsThePage) {
  chart.AddLogSeries("A", {10, 11, 12, 13, 14});
  chart.SetPointsPerPage(2);
  chart.SetPage(2);
  chart.Paint();
  EXPECT_EQ(chart.Legend().FirstValue(), 2);
  EXPECT_EQ(chart.Legend().TotalItems(), 2);
  EXPECT_EQ(chart.Texts(), (std::vector<std::string>{"12@361,42", "13@361,55"}));

  chart.Legend().SetCurrentPage(false);
  chart.Paint();
  EXPECT_EQ(chart.Legend().FirstValue(), 0);  // a paged chart starts other legends at 0
  EXPECT_EQ(chart.Texts().front(), "10@361,42");
}

TEST_F(ChartLayout, ARightLegendShowsTheRowsThatFit) {
  std::vector<double> values(50);
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = static_cast<double>(i);
  chart.AddLogSeries("A", values);
  chart.Paint();
  TChartLegend& legend = chart.Legend();
  // (chart height 274 - frames 2 - first item top 40 + chart top 13) div 13 = 18 rows.
  EXPECT_EQ(legend.Rows(), 18);
  EXPECT_EQ(legend.LastValue(), 17);
  legend.SetFirstValue(10);
  chart.Paint();
  EXPECT_EQ(legend.LastValue(), 27);
  EXPECT_EQ(chart.Texts().front(), "10@361,42");
}

TEST_F(ChartLayout, HorizontalLegendRowsStopAtMaxNumRows) {
  std::vector<double> values(30);
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = static_cast<double>(i + 10);
  chart.AddLogSeries("A", values);
  chart.Legend().SetAlignment(laBottom);
  chart.Legend().SetMaxNumRows(2);
  chart.Paint();
  TChartLegend& legend = chart.Legend();
  // Texts of two digits: columns of 12 + 6 - 1 = 17, symbols of 3, steps of 28:
  // (374 - 2 - 8) div 28 = 13 columns.
  EXPECT_EQ(legend.Columns(), 13);
  EXPECT_EQ(legend.Rows(), 2);
  EXPECT_EQ(legend.LastValue(), 25);
  EXPECT_EQ(chart.Texts().size(), 26u);
  // A bottom legend grows upward from the chart's bottom less frame and shadow; the
  // chart keeps 4 % of its height above it.
  EXPECT_EQ(legend.ShapeBounds.Bottom, 287 - 2 - 3);
  EXPECT_EQ(chart.ChartRect.Bottom, legend.ShapeBounds.Top - 4 * 274 / 100);
}

TEST_F(ChartLayout, LegendOptionsChangeWhatItTakes) {
  chart.AddLogSeries("A", {1, 2});
  chart.AddLogSeries("B", {1, 2});
  chart.Legend().SetResizeChart(false);
  chart.Paint();
  EXPECT_EQ(chart.ChartRect, chart.StartRect);

  chart.Legend().SetResizeChart(true);
  chart.Legend().SetHorizMargin(20);
  chart.Legend().SetInverted(true);
  chart.Paint();
  EXPECT_EQ(chart.ChartRect.Right, chart.Legend().ShapeBounds.Left - 20);
  EXPECT_EQ(chart.Texts(), (std::vector<std::string>{"B@367,42", "A@367,55"}));

  EXPECT_THROW(chart.Legend().SetFirstValue(-1), LegendException);
  EXPECT_EQ(chart.Legend().FirstValue(), 0);
}

TEST_F(ChartLayout, LegendEventsMoveTheBoxAndItsItems) {
  chart.AddLogSeries("A", {1, 2});
  chart.AddLogSeries("B", {1, 2});
  chart.OnGetLegendRect = [](TCustomChart*, TRect& R) { R = {100, 100, 150, 140}; };
  chart.OnGetLegendPos = [](TCustomChart*, int Index, int& X, int& Y, int&) {
    X = 110;
    Y = 100 + 20 * Index;
  };
  chart.Paint();
  EXPECT_EQ(chart.Legend().ShapeBounds, (TRect{100, 100, 150, 140}));
  EXPECT_EQ(chart.Texts(), (std::vector<std::string>{"A@108,100", "B@108,120"}));
  EXPECT_EQ(chart.ChartRect.Right, 100 - 11);
}

TEST_F(ChartLayout, CheckBoxesListEverySeriesWithTallerRows) {
  chart.AddLogSeries("A", {1});
  chart.AddLogSeries("B", {1})->SetActive(false);
  chart.Legend().SetCheckBoxes(true);
  chart.Paint();
  TChartLegend& legend = chart.Legend();
  EXPECT_EQ(legend.CurrentStyle(), lsSeries);
  EXPECT_EQ(legend.TotalItems(), 2);  // the inactive series too
  EXPECT_EQ(legend.CalcItemHeight(), 17);
  // Items start 15 pixels in, after the check box column; text one pixel lower.
  EXPECT_EQ(legend.Items().Get(0).Left, legend.ShapeBounds.Left + 15 + 6 + 5 + 6 + 3);
  EXPECT_EQ(legend.Items().Get(1).Top - legend.Items().Get(0).Top, 17);
}

TEST_F(ChartLayout, TwoDimensionalChartDrawsOnlyTheBackWall) {
  chart.Paint();
  const std::vector<CanvasCall> rectangles = chart.Calls("Rectangle");
  ASSERT_EQ(rectangles.size(), 1u);
  // One pixel beyond the chart rectangle at the right and bottom, frame only.
  EXPECT_EQ(rectangles[0].Args, (std::vector<int>{13, 13, 388, 288}));
  EXPECT_EQ(rectangles[0].BrushStyle, bsClear);
  EXPECT_TRUE(chart.Calls("RectangleZ").empty());
  EXPECT_TRUE(chart.Calls("RectangleY").empty());

  chart.BackWall().SetTransparent(false);
  chart.BackWall().SetEndPosition(50);
  chart.Paint();
  const CanvasCall wall = chart.Calls("Rectangle").at(0);
  // The upper half, without the extra pixel at the bottom.
  EXPECT_EQ(wall.Args, (std::vector<int>{13, 13, 388, 150}));
  EXPECT_EQ(wall.BrushStyle, bsSolid);
  EXPECT_EQ(wall.BrushColor, clSilver);
}

TEST_F(ChartLayout, WallsNeedView3DWallsAndSeriesThatUseAxes) {
  chart.Walls().SetVisible(false);
  EXPECT_FALSE(chart.View3DWalls());
  chart.Paint();
  EXPECT_TRUE(chart.Calls("Rectangle").empty());

  chart.Walls().SetVisible(true);
  chart.Legend().SetVisible(false);
  chart.AddLogSeries("Pie", {1})->UsesAxis = false;
  chart.Paint();
  EXPECT_TRUE(chart.Calls("Rectangle").empty());
}

TEST(ChartWalls, ThreeDimensionalWallsAroundTheSeries) {
  PaintedChart chart;
  chart.SetAxisVisible(false);
  chart.Legend().SetVisible(false);
  chart.AddLogSeries("A", {1});
  chart.Paint();
  // Orthogonal at 45 degrees: the 3D depth (15 per mille of 374 = 6) comes off the
  // right and the top.
  EXPECT_EQ(chart.Width3D, 6);
  EXPECT_EQ(chart.ChartRect, (TRect{13, 19, 381, 287}));
  EXPECT_EQ(chart.Recording->Ops(0).back(), "EndEntity()");  // the right wall is hidden
  const std::vector<std::string> walls{"RectangleWithZ(13,19,381,287,6)", "RectangleZ(13,19,287,0,6)",
                                       "RectangleY(13,287,381,0,6)"};
  std::vector<std::string> drawn;
  for (const CanvasCall& call : chart.Recording->Log)
    if (call.Depth == 0 && call.Op.rfind("Rectangle", 0) == 0) drawn.push_back(call.ToString());
  EXPECT_EQ(drawn, walls);

  // A visible right wall takes its size + 1 and, facing the viewer, is drawn last.
  chart.RightWall().SetVisible(true);
  chart.RightWall().SetSize(4);
  chart.Paint();
  EXPECT_EQ(chart.ChartRect.Right, 381 - 5);
  EXPECT_EQ(chart.Calls("Cube").back().Args, (std::vector<int>{376, 380, 19, 287, 0, 6, 1}));
  EXPECT_EQ(chart.Recording->Ops(0).back(), "Cube(376,380,19,287,0,6,1)");
  EXPECT_EQ(chart.CalcWallSize(chart.RightAxis()), 4);
  EXPECT_EQ(chart.CalcWallSize(chart.DepthAxis()), 0);  // the back wall's size
  chart.Walls().SetVisible(false);
  EXPECT_EQ(chart.CalcWallSize(chart.RightAxis()), 0);
}

}  // namespace
}  // namespace lt::test
