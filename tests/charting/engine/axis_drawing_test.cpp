/*
 * Checks how TChartAxis paints labels, ticks, minor ticks, grids, the axis line, titles and custom
 * labels onto a recording canvas, comparing the canvas's formatted call strings. Each test sets a
 * range through Ready, clears the log, then draws and compares the calls. Every expected
 * coordinate follows from the chart rectangle and the fixed text metrics given on the fixture.
 * Several tests attach series to the fake panel and detach them before the test ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charting/canvas/view3d_options.h"
#include "charting/engine/axis.h"
#include "charting/engine/fake_axis_panel.h"
#include "charting/utils/scoped_format_settings.h"

namespace lt {
namespace {

using Ops = std::vector<std::string>;

// Axes of a 320 x 240 chart rectangle at (40, 20) on a recording canvas; text lines are
// 13 pixels high and characters 6 wide.
class AxisDrawing : public ::testing::Test {
protected:
  // The format settings are held for the fixture's lifetime, so number labels format the same way
  // in every test.
  test::ScopedFormatSettings us;
  test::FakeAxisPanel chart;
  // The axes draw through the panel's 3D canvas, so this reference sees every call they make.
  test::RecordingCanvas& canvas = chart.Canvas3D;
  TChartAxis& left = *chart.LeftAxis();
  TChartAxis& right = *chart.RightAxis();
  TChartAxis& bottom = *chart.BottomAxis();
  TChartAxis& top = *chart.TopAxis();
  TChartAxis& depth = *chart.DepthAxis();

  // Label sizes come from the recording canvas, and the expected coordinates below assume that.
  AxisDrawing() { chart.MeasureWithCanvas = true; }

  // The axis shows Min..Max with labels every Increment (0: automatic).
  void Ready(TChartAxis& axis, double min, double max, double increment = 0) {
    axis.SetMinMax(min, max);
    axis.SetIncrement(increment);
    // The axes must be placed first so the axis has its pixel span before AdjustMaxMin maps the
    // range onto it. For example, the left axis spans the rectangle's 20..260.
    chart.PlaceAxes();
    axis.AdjustMaxMin();
  }

  Ops Drawn(const char* op) const {
    Ops result;
    for (const test::CanvasCall& c : canvas.Calls(op)) result.push_back(c.ToString());
    return result;
  }
};

TEST_F(AxisDrawing, LeftAxisValueLabelsTicksGridAndLine) {
  left.SetLabelStyle(talValue);
  Ready(left, 0, 100, 50);
  left.LabelsPos = 30;
  canvas.Clear();
  left.Draw(true);
  // Over 240 pixels, 100 units give 2.4 pixels a unit, with higher values upward, so 100, 50 and 0
  // land at 20, 140 and 260.
  EXPECT_EQ(left.LinePos, 40);
  EXPECT_EQ(left.TickPositions, (std::vector<int>{20, 140, 260}));
  // A label's y is its tick minus half a line: 20 - 13 / 2 = 14.
  const Ops expected = {
      "BeginEntity(\"axis\")",
      // Labels right-aligned beside the line, centred on their values.
      "TextOut3D(30,14,0,\"100\")", "TextOut3D(30,134,0,\"50\")", "TextOut3D(30,254,0,\"0\")",
      "VertLine3D(40,20,260,0)",
      // Ticks outward, the grid inside the axis only, zero-length inner ticks.
      "DoHorizLine(39,35,20)", "DoHorizLine(39,35,140)", "DoHorizLine(39,35,260)",
      "DoHorizLine(41,360,140)",
      "DoHorizLine(41,41,20)", "DoHorizLine(41,41,140)", "DoHorizLine(41,41,260)",
      // Three minor ticks in each interval.
      "DoHorizLine(39,37,110)", "DoHorizLine(39,37,80)", "DoHorizLine(39,37,50)",
      "DoHorizLine(39,37,230)", "DoHorizLine(39,37,200)", "DoHorizLine(39,37,170)",
      "EndEntity()"};
  EXPECT_EQ(canvas.Ops(0), expected);
  // The fourth DoHorizLine is the only grid line, at 140, because the ends at 20 and 260 get none.
  const test::CanvasCall grid = canvas.Calls("DoHorizLine")[3];
  EXPECT_EQ(grid.PenStyle, psDot);
  EXPECT_EQ(grid.PenColor, clGray);
  EXPECT_EQ(canvas.Calls("VertLine3D")[0].PenWidth, 2);
}

TEST_F(AxisDrawing, LabelsOnAxisFalseDropsLabelsAtTheEnds) {
  left.SetLabelStyle(talValue);
  left.SetLabelsOnAxis(false);
  Ready(left, 0, 100, 50);
  canvas.Clear();
  left.Draw(true);
  // With labels off the axis, the labels at exactly 0 and 100 are dropped, leaving only 50 at
  // pixel 140.
  EXPECT_EQ(left.TickPositions, (std::vector<int>{140}));
  EXPECT_EQ(Drawn("TextOut3D").size(), 1u);
}

TEST_F(AxisDrawing, NoLabelStyleDrawsTitleLineAndNothingElse) {
  left.SetLabelStyle(talNone);
  left.Title().SetCaption("Volts");
  Ready(left, 0, 100, 50);
  left.TitlePos = 10;
  canvas.Clear();
  left.Draw(true);
  // The title is centred midway between 20 and 260, at 140, and turned by 90 degrees, which is
  // passed in hundredths as 9000.
  const Ops expected = {"BeginEntity(\"axis\")", "BeginEntity(\"title\")", "RotateLabel3D(10,140,0,9000,\"Volts\")",
                        "EndEntity()", "VertLine3D(40,20,260,0)", "EndEntity()"};
  EXPECT_EQ(canvas.Ops(0), expected);
  EXPECT_TRUE(left.TickPositions.empty());
}

TEST_F(AxisDrawing, TextAlignmentAndAnchorByAxisAndAngle) {
  // Each case gives the alignment and position the draw-label hook sees, then the call that
  // follows. For example, a left label at 0 degrees is hooked at y 81 and drawn at 94, one
  // 13-pixel line lower. At 45 and 30 degrees the position is not moved.
  const struct {
    TChartAxis* axis;
    int angle;
    int align, hookX, hookY;
    const char* drawn;
  } cases[] = {
      {&left, 0, 2, 100, 81, "TextOut3D(100,94,0,\"abc\")"},
      {&left, 180, 0, 100, 119, "RotateLabel3D(100,106,0,18000,\"abc\")"},
      {&left, 90, 14, 87, 100, "RotateLabel3D(100,100,0,9000,\"abc\")"},
      {&left, 270, 6, 113, 100, "RotateLabel3D(100,100,0,27000,\"abc\")"},
      {&left, 45, 0, 100, 100, "RotateLabel3D(100,100,0,4500,\"abc\")"},
      {&left, 30, 0, 100, 100, "RotateLabel3D(100,100,0,3000,\"abc\")"},
      {&right, 0, 0, 100, 81, "TextOut3D(100,94,0,\"abc\")"},
      {&right, 180, 2, 100, 119, "RotateLabel3D(100,106,0,18000,\"abc\")"},
      {&right, 90, 6, 87, 100, "RotateLabel3D(100,100,0,9000,\"abc\")"},
      {&right, 270, 14, 113, 100, "RotateLabel3D(100,100,0,27000,\"abc\")"},
      {&bottom, 0, 6, 100, 87, "TextOut3D(100,100,0,\"abc\")"},
      {&bottom, 180, 14, 100, 113, "RotateLabel3D(100,100,0,18000,\"abc\")"},
      {&bottom, 90, 2, 81, 100, "RotateLabel3D(94,100,0,9000,\"abc\")"},
      {&bottom, 270, 0, 119, 100, "RotateLabel3D(106,100,0,27000,\"abc\")"},
      {&bottom, 45, 0, 87, 113, "RotateLabel3D(87,113,0,4500,\"abc\")"},
      {&top, 0, 14, 100, 87, "TextOut3D(100,100,0,\"abc\")"},
      {&top, 180, 6, 100, 113, "RotateLabel3D(100,100,0,18000,\"abc\")"},
      {&top, 90, 0, 81, 100, "RotateLabel3D(94,100,0,9000,\"abc\")"},
      {&top, 270, 2, 119, 100, "RotateLabel3D(106,100,0,27000,\"abc\")"},
      {&top, 45, 0, 88, 88, "RotateLabel3D(88,88,0,4500,\"abc\")"},
  };
  for (const auto& c : cases) {
    int align = -1, x = 0, y = 0;
    c.axis->OnDrawLabel = [&](TChartAxis*, int& X, int& Y, int&, std::string&, bool&) {
      align = canvas.GetTextAlign();
      x = X;
      y = Y;
    };
    canvas.Clear();
    c.axis->DrawAxisLabel(100, 100, c.angle, "abc");
    EXPECT_EQ(align, c.align) << c.angle;
    EXPECT_EQ(x, c.hookX) << c.angle;
    EXPECT_EQ(y, c.hookY) << c.angle;
    EXPECT_EQ(canvas.Ops(0), Ops{c.drawn}) << c.angle;
    // DrawAxisLabel puts back the text alignment it changed.
    EXPECT_EQ(canvas.GetTextAlign(), 0);
  }
}

TEST_F(AxisDrawing, OppositeAlignmentMovesLabelsAcrossTheLabelRoom) {
  left.SetLabelsAlign(alOpposite);
  left.SetLabelsSize(40);
  // Opposite alignment moves the anchor by the label room, 100 - 40 = 60, and y 94 is half a line
  // above 100.
  left.DrawAxisLabel(100, 100, 0, "abc");
  EXPECT_EQ(canvas.Ops(0), Ops{"TextOut3D(60,94,0,\"abc\")"});
}

TEST_F(AxisDrawing, MultiLineLabelsStackFromTheAnchor) {
  bottom.DrawAxisLabel(200, 270, 0, "A\rB");
  top.DrawAxisLabel(200, 10, 0, "A\rB\r");  // a trailing break adds no line
  left.DrawAxisLabel(30, 100, 0, "A\rB");
  const Ops expected = {
      "TextOut3D(200,270,0,\"A\")", "TextOut3D(200,283,0,\"B\")",  // first line at the anchor
      "TextOut3D(200,-3,0,\"A\")",  "TextOut3D(200,10,0,\"B\")",   // the block ends at it
      "TextOut3D(30,87,0,\"A\")",   "TextOut3D(30,100,0,\"B\")",   // centred on it
  };
  EXPECT_EQ(canvas.Ops(0), expected);
  canvas.Clear();
  // An empty text draws no line.
  bottom.DrawAxisLabel(200, 270, 0, "");
  EXPECT_TRUE(canvas.Ops(0).empty());
}

TEST_F(AxisDrawing, DrawLabelEventMovesChangesOrSuppressesTheLabel) {
  bottom.OnDrawLabel = [](TChartAxis*, int& X, int& Y, int& Z, std::string& Text, bool& DrawLabel) {
    if (Text == "skip") DrawLabel = false;
    X += 1;
    Y += 2;
    Z = 7;
    if (Text == "two") Text = "2\r2";
  };
  // Clearing DrawLabel drops the whole label.
  bottom.DrawAxisLabel(100, 100, 0, "skip");
  bottom.DrawAxisLabel(100, 100, 0, "two");
  EXPECT_EQ(canvas.Ops(0), (Ops{"TextOut3D(101,102,7,\"2\")", "TextOut3D(101,115,7,\"2\")"}));
}

TEST_F(AxisDrawing, ExponentDrawsASmallerRaisedPower) {
  bottom.SetLabelsExponent(true);
  bottom.DrawAxisLabel(100, 100, 0, "1.5E3");  // centred
  right.SetLabelsExponent(true);
  right.DrawAxisLabel(100, 100, 0, "2e5");     // left-aligned
  right.DrawAxisLabel(100, 100, 0, "25");
  // The reduced font is 8 pixels high: characters 4 wide; raised by (13 - 1) / 2 - 2.
  const Ops expected = {"TextOut3D(102,96,0,\"3\")", "TextOut3D(95,100,0,\"1.5\")",
                        "TextOut3D(100,94,0,\"2\")", "TextOut3D(107,90,0,\"5\")",
                        "TextOut3D(100,94,0,\"25\")"};
  // A centred label draws its power before the mantissa, and a left-aligned one after it. The
  // raise is 4, from 100 to 96 and from 94 to 90. A text without an E stays whole.
  EXPECT_EQ(canvas.Ops(0), expected);
  // The canvas font is left at the reduced size after drawing.
  EXPECT_EQ(canvas.CanvasFont->Size(), 8);
  // A title is never split.
  bottom.Title().SetCaption("1E5");
  bottom.DrawTitle(200, 290);
  EXPECT_EQ(Drawn("TextOut3D").back(), "TextOut3D(200,290,0,\"1E5\")");
  EXPECT_TRUE(bottom.LabelsExponent());
}

TEST_F(AxisDrawing, AlternateLabelsUseTwoRows) {
  bottom.SetLabelStyle(talValue);
  bottom.SetLabelsAlternate(true);
  Ready(bottom, 0, 100, 50);  // the step halves on two rows
  bottom.LabelsPos = 270;
  canvas.Clear();
  bottom.Draw(true);
  // The labels 100, 50 and 0 sit on the first row at y 270, and 75 and 25 one line lower at 283.
  // The x values follow 3.2 pixels a unit from 40, so 75 gives 280.
  const Ops expected = {"TextOut3D(360,270,0,\"100\")", "TextOut3D(280,283,0,\"75\")",
                        "TextOut3D(200,270,0,\"50\")", "TextOut3D(120,283,0,\"25\")", "TextOut3D(40,270,0,\"0\")"};
  EXPECT_EQ(Drawn("TextOut3D"), expected);
  // Vertical axes start on the outer row, one widest label further out.
  left.SetLabelStyle(talValue);
  left.SetLabelsAlternate(true);
  Ready(left, 0, 100, 100);
  left.LabelsPos = 30;
  canvas.Clear();
  left.Draw(true);
  EXPECT_EQ(Drawn("TextOut3D"), (Ops{"TextOut3D(6,14,0,\"100\")", "TextOut3D(30,134,0,\"50\")",
                                     "TextOut3D(6,254,0,\"0\")"}));
}

TEST_F(AxisDrawing, NextLabelEventChoosesTheLabels) {
  left.SetLabelStyle(talValue);
  Ready(left, 0, 100, 50);
  // A handler that never clears Stop leaves the default labels.
  chart.GetNextAxisLabel = [](TChartAxis*, int, double&, bool&) {};
  left.Draw(true);
  EXPECT_EQ(left.TickPositions, (std::vector<int>{20, 140, 260}));

  // The values 10, 100.00000005 and 30 map to 236, 20 and 188. 100.0000002 is rejected and ends
  // the sequence, so index 4 is never asked for.
  const std::vector<double> values = {10, 100.00000005, 30, 100.0000002, 40};
  std::vector<int> indexes;
  chart.GetNextAxisLabel = [&](TChartAxis*, int LabelIndex, double& LabelValue, bool& Stop) {
    indexes.push_back(LabelIndex);
    Stop = false;
    LabelValue = values[LabelIndex];
  };
  left.Draw(true);
  EXPECT_EQ(indexes, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(left.TickPositions, (std::vector<int>{236, 20, 188}));

  int calls = 0;
  // A handler that keeps giving the same value is cut off after 2001 labels.
  chart.GetNextAxisLabel = [&](TChartAxis*, int, double& LabelValue, bool& Stop) {
    ++calls;
    Stop = false;
    LabelValue = 50;
  };
  left.Draw(true);
  EXPECT_EQ(calls, 2001);
  EXPECT_EQ(left.TickPositions.size(), 2001u);
}

TEST_F(AxisDrawing, CustomLabelsWithinTheBounds) {
  Ready(left, 0, 100);
  // 150 lies outside 0..100 and is skipped, and the item without text shows its value, 25, at 260
  // - 60 = 200.
  left.Items().Add(50, "half");
  left.Items().Add(150, "beyond");
  left.Items().Add(25);
  left.SetTickOnLabelsOnly(false);
  left.LabelsPos = 30;
  canvas.Clear();
  left.Draw(true);
  // Ticks of custom labels are counted once, before the label.
  EXPECT_EQ(left.TickPositions, (std::vector<int>{140, 200}));
  EXPECT_EQ(Drawn("TextOut3D"), (Ops{"TextOut3D(30,134,0,\"half\")", "TextOut3D(30,194,0,\"25\")"}));
}

TEST_F(AxisDrawing, TextLabelsSkipOverlapsButKeepTheirTicks) {
  TChartSeries series(nullptr);
  series.SetParentChart(&chart);
  series.AddXY(0, 1, "AAAA");
  series.AddXY(0.5, 1, "BBBB");  // 16 pixels on: closer than 24 + 20 %
  series.AddXY(1, 1, "CCCC");
  // The bottom axis spans 320 pixels over 0..10, 32 a unit, so the points fall at 40, 56 and 72.
  Ready(bottom, 0, 10);
  bottom.LabelsPos = 270;
  bottom.SetTickOnLabelsOnly(false);
  canvas.Clear();
  bottom.Draw(true);
  // A series holding texts turns the automatic label style into text.
  EXPECT_EQ(bottom.CalcLabelStyle(), talText);
  EXPECT_EQ(bottom.TickPositions, (std::vector<int>{40, 56, 72}));
  EXPECT_EQ(Drawn("TextOut3D"), (Ops{"TextOut3D(40,270,0,\"AAAA\")", "TextOut3D(72,270,0,\"CCCC\")"}));
  EXPECT_TRUE(bottom.SeriesOnAxis.empty());

  bottom.SetLabelsSeparation(0);
  bottom.SetTickOnLabelsOnly(true);
  canvas.Clear();
  bottom.Draw(true);
  // Every point keeps its tick whether or not its label is drawn.
  EXPECT_EQ(bottom.TickPositions, (std::vector<int>{40, 56, 72}));

  // The chart's label event may change a text; an empty one gives neither label nor tick.
  chart.GetAxisLabel = [](TChartAxis*, TChartSeries* Series, int ValueIndex, std::string& Text) {
    // Only index 1 gets an empty text, so the middle point loses its tick as well.
    if (Series && ValueIndex == 1) Text.clear();
  };
  bottom.SetLabelStyle(talMark);
  series.Marks().SetStyle(smsLabel);
  canvas.Clear();
  bottom.Draw(true);
  EXPECT_EQ(bottom.TickPositions, (std::vector<int>{40, 72}));
  // The series is detached before it goes out of scope while the chart still exists.
  series.SetParentChart(nullptr);
}

TEST_F(AxisDrawing, DepthAxisLabelsAreSeriesTitles) {
  TChartSeries a(nullptr), b(nullptr);
  a.SetTitle("A");
  b.SetTitle("B");
  a.SetParentChart(&chart);
  b.SetParentChart(&chart);
  // Over 30 pixels the range -0.5..1.5 gives 15 a unit, measured from the maximum. Series 0 lands
  // at 22.5 and series 1 at 7.5, which round to the even 22 and 8.
  chart.ChartPanel.Width3D = 30;
  chart.PlaceAxes();
  depth.IMinimum = -0.5;
  depth.IMaximum = 1.5;
  depth.InternalCalcRange();
  depth.LabelsPos = 365;
  canvas.Clear();
  depth.Draw(true);
  EXPECT_EQ(depth.TickPositions, (std::vector<int>{22, 8}));
  // The labels stand at the rectangle's bottom, y 260, each at its series' depth.
  EXPECT_EQ(Drawn("TextOut3D"), (Ops{"TextOut3D(365,260,22,\"A\")", "TextOut3D(365,260,8,\"B\")"}));
  // Ticks run from the line at the depth axis's height, at each series' depth.
  const Ops lines = Drawn("HorizLine3D");
  EXPECT_EQ(Ops(lines.begin(), lines.begin() + 2), (Ops{"HorizLine3D(361,365,260,22)", "HorizLine3D(361,365,260,8)"}));
  // In an orthogonal 3D view the labels stand half a line deeper; the title at mid-depth.
  TView3DOptions options([] {});
  // Half a 13-pixel line is 6, so the labels move to 22 + 6 = 28 and 8 + 6 = 14, and the title
  // goes to 30 / 2 = 15.
  canvas.Start3D(&options, 30);
  depth.Title().SetCaption("Series");
  depth.TitlePos = 370;
  canvas.Clear();
  depth.Draw(true);
  EXPECT_EQ(Drawn("RotateLabel3D"), Ops{"RotateLabel3D(370,260,15,0,\"Series\")"});
  EXPECT_EQ(Drawn("TextOut3D"), (Ops{"TextOut3D(365,260,28,\"A\")", "TextOut3D(365,260,14,\"B\")"}));
  a.SetParentChart(nullptr);
  b.SetParentChart(nullptr);
}

TEST_F(AxisDrawing, DateLabelsStartOnWholeDays) {
  TChartSeries series(nullptr);
  series.SetParentChart(&chart);
  series.XValues()->SetDateTime(true);
  series.AddXY(45000.3, 1);
  series.AddXY(45003.7, 2);
  bottom.SetLabelStyle(talValue);
  Ready(bottom, 45000.3, 45003.7, 1);
  canvas.Clear();
  bottom.Draw(true);
  // With a one-day step, the labels fall on the whole days 45003, 45002 and 45001 inside the
  // range, not at steps counted from 45000.3.
  EXPECT_EQ(bottom.TickPositions,
            (std::vector<int>{bottom.CalcPosValue(45003), bottom.CalcPosValue(45002), bottom.CalcPosValue(45001)}));
  series.SetParentChart(nullptr);
}

TEST_F(AxisDrawing, AStepTooSmallToMoveTheValueEndsTheLabels) {
  // The first label, a whole number of steps, lands above the maximum, and one step down
  // at 15 digits gives the same value again.
  const double max = 8.512202458636555e18;
  left.SetLabelStyle(talValue);
  left.SetLabelsSeparation(0);
  // Near 8.5e18, adjacent doubles are 1024 apart, so subtracting a step of about 21 cannot change
  // the value and the labelling has to end.
  Ready(left, max - 1e5, max, 21.366983804392);
  left.Draw(true);
  EXPECT_TRUE(left.TickPositions.empty());
}

TEST_F(AxisDrawing, LogarithmicLabelsAtPowersOfTheBase) {
  left.SetLabelStyle(talValue);
  // The linear range is set first, and logarithmic mode is switched on afterwards, so AdjustMaxMin
  // runs again for it.
  Ready(left, 1, 1000);
  left.SetLogarithmic(true);
  left.AdjustMaxMin();
  canvas.Clear();
  left.Draw(true);
  EXPECT_EQ(Drawn("TextOut3D").size(), 4u);
  // The labels 1, 10, 100 and 1000 split 240 pixels into three decades of 80 each.
  EXPECT_EQ(left.TickPositions, (std::vector<int>{260, 180, 100, 20}));
  // Minor ticks in each decade below the last label: 3.25, 5.5 and 7.75 times a power.
  const std::vector<int> minorLengthTicks = [&] {
    std::vector<int> at;
    for (const test::CanvasCall& c : canvas.Calls("DoHorizLine"))
      if (c.Args[0] == 39 && c.Args[1] == 37) at.push_back(c.Args[2]);
    return at;
  }();
  // Three minor ticks in each of three decades make nine.
  EXPECT_EQ(minorLengthTicks.size(), 9u);
  EXPECT_NE(std::find(minorLengthTicks.begin(), minorLengthTicks.end(), left.CalcPosValue(5.5)),
            minorLengthTicks.end());

  // With the minor grid shown, the decade below the first label gets a tick.
  left.MinorGrid().Show();
  left.Draw(true);
  EXPECT_EQ(left.TickPositions.front(), left.CalcPosValue(0.1));
}

TEST_F(AxisDrawing, MinorTicksFillThePartialIntervalsToo) {
  left.SetLabelStyle(talValue);
  Ready(left, 0, 100, 40);  // labels at 80, 40 and 0
  canvas.Clear();
  left.Draw(true);
  // The labels 80, 40 and 0 map to 260 - 80 * 2.4 = 68, then 164 and 260.
  EXPECT_EQ(left.TickPositions, (std::vector<int>{68, 164, 260}));
  std::vector<int> minor;
  for (const test::CanvasCall& c : canvas.Calls("DoHorizLine"))
    if (c.Args[0] == 39 && c.Args[1] == 37) minor.push_back(c.Args[2]);
  // The minor ticks split each 96-pixel interval into quarters of 24. The partial interval above
  // 80 gets only 44, and the next step, 20, is not drawn.
  EXPECT_EQ(minor, (std::vector<int>{44, 140, 116, 92, 236, 212, 188}));
}

TEST_F(AxisDrawing, GridSpacingAndCentring) {
  chart.PlaceAxes();
  // The tick positions are set directly, so DrawGrids works from these five without any range.
  left.TickPositions = {20, 80, 140, 200, 260};
  // A centred line falls midway between two ticks, for example (20 + 80) / 2 = 50. Drawing every
  // second line keeps every other one of those.
  const struct {
    int every;
    bool centered;
    std::vector<int> lines;
  } cases[] = {
      {1, false, {80, 140, 200}},  // lines on the axis ends are left out
      {0, false, {80, 140, 200}},  // 0 behaves as 1
      {2, false, {140}},
      {1, true, {50, 110, 170, 230}},
      {2, true, {110, 230}},
  };
  for (const auto& c : cases) {
    left.Grid().SetDrawEvery(c.every);
    left.SetGridCentered(c.centered);
    canvas.Clear();
    left.DrawGrids(5);
    std::vector<int> lines;
    for (const test::CanvasCall& call : canvas.Calls("DoHorizLine")) lines.push_back(call.Args[2]);
    EXPECT_EQ(lines, c.lines) << c.every << c.centered;
  }
  left.TickPositions = {140};
  canvas.Clear();
  left.DrawGrids(1);
  EXPECT_TRUE(canvas.Ops(0).empty());
  // The default-colour marker draws grey; the grids hook runs first.
  int hooked = 0;
  left.DrawGridsHook = [&](TChartAxis*) { ++hooked; };
  left.SetGridCentered(false);
  // The grid colour is set to clDefault, and the line is then expected in grey.
  left.Grid().SetColor(clDefault);
  left.DrawGrids(1);
  EXPECT_EQ(hooked, 1);
  EXPECT_EQ(canvas.Calls("DoHorizLine").back().PenColor, RGB(128, 128, 128));
}

TEST_F(AxisDrawing, GridLinesIn2DAnd3D) {
  chart.ChartPanel.Width3D = 30;
  chart.PlaceAxes();
  left.LinePos = 40;
  bottom.LinePos = 260;
  auto lines = [&](TChartAxis& axis, int pos) {
    canvas.Clear();
    axis.DrawGridLine(pos);
    return canvas.Ops(0);
  };
  // In 2D the left grid runs from one past the line to the rectangle's right edge, 41..360.
  EXPECT_EQ(lines(left, 100), Ops{"DoHorizLine(41,360,100)"});
  EXPECT_EQ(lines(bottom, 100), Ops{"DoVertLine(100,21,260)"});
  // A line on the axis end, y 20, is not drawn.
  EXPECT_TRUE(lines(left, 20).empty());
  chart.ChartPanel.SetView3D(true);
  // In 3D the line lies at the back, depth 30, and a depth line runs from 30 to 0 at the axis
  // line.
  EXPECT_EQ(lines(left, 100), (Ops{"HorizLine3D(40,360,100,30)", "ZLine3D(40,100,30,0)"}));
  EXPECT_EQ(lines(bottom, 100), (Ops{"VertLine3D(100,20,260,30)", "ZLine3D(100,260,30,0)"}));
  left.Grid().SetZPosition(100);  // on the back wall only
  EXPECT_EQ(lines(left, 100), Ops{"HorizLine3D(40,360,100,30)"});
  left.Grid().SetZPosition(50);
  left.SkipBackGrid = true;
  // At ZPosition 50 the depth line stops halfway, at 15 of 30.
  EXPECT_EQ(lines(left, 100), Ops{"ZLine3D(40,100,30,15)"});
  left.SkipBackGrid = false;
  left.SkipDepthGrid = true;
  EXPECT_EQ(lines(left, 100), Ops{"HorizLine3D(40,360,100,30)"});
  // With Behind off, the line is drawn at depth 0 instead of 30.
  chart.Behind = false;
  EXPECT_EQ(lines(left, 100), Ops{"HorizLine3D(40,360,100,0)"});
  // The depth axis grid at depth 10 spans the rectangle's height at x 40 and its width at y 260.
  EXPECT_EQ(lines(depth, 10), (Ops{"VertLine3D(40,20,260,10)", "HorizLine3D(40,360,260,10)"}));
}

TEST_F(AxisDrawing, TicksStayClearOfTheWalls) {
  // The bottom wall moves the line edge to 265, and the tick runs from one past it, 266, down to
  // 270.
  chart.WallBottom = 5;
  // One custom label at 50 on each axis; only its tick is looked at.
  auto tick = [&](TChartAxis& axis) {
    // The label is added only while the list is still automatic, so repeated calls do not stack
    // it.
    if (axis.Items().Automatic()) axis.Items().Add(50, "x");
    Ready(axis, 0, 100);
    axis.Axis().Hide();
    axis.TicksInner().Hide();
    axis.MinorTicks().Hide();
    axis.Grid().Hide();
    canvas.Clear();
    axis.CustomDraw(0, 0, axis.GetRectangleEdge(chart.ChartPanel.ChartRect), false);
    return canvas.Ops(0).at(2);
  };
  // Left and bottom axes draw flat lines in 2D; right and top always through the projection.
  EXPECT_EQ(tick(bottom), "DoVertLine(200,266,270)");
  // The top tick runs upward from 19 to 15, outside the rectangle's top edge at 20.
  EXPECT_EQ(tick(top), "VertLine3D(200,19,15,0)");
  EXPECT_EQ(tick(right), "HorizLine3D(361,365,140,0)");
  EXPECT_EQ(tick(left), "DoHorizLine(39,35,140)");
  chart.ChartPanel.SetView3D(true);
  EXPECT_EQ(tick(bottom), "VertLine3D(200,266,270,0)");
}

TEST_F(AxisDrawing, AxisLineSegmentsAndLineModes) {
  chart.PlaceAxes();
  chart.WallLeft = 3;
  chart.WallRight = 4;
  chart.WallBottom = 5;
  bottom.LinePos = 260;
  bottom.WallSize = 5;
  left.LinePos = 40;
  left.WallSize = 3;
  auto segment = [&](TChartAxis& axis) {
    canvas.Clear();
    axis.DrawLineSegment(axis.StartPixel, axis.EndPixel);
    return canvas.Ops(0);
  };
  // The walls widen the line: it starts 3 left of 40, ends 4 right of 360, and sits at 260 + 5 =
  // 265.
  EXPECT_EQ(segment(bottom), Ops{"HorizLine3D(37,364,265,0)"});
  // The left line runs down to the bottom wall at 265 and sits 3 pixels out, at 37.
  EXPECT_EQ(segment(left), Ops{"VertLine3D(37,20,265,0)"});
  top.LinePos = 20;
  EXPECT_EQ(segment(top), Ops{"HorizLine3D(40,360,20,0)"});
  depth.LinePos = 360;
  chart.ChartPanel.Width3D = 30;
  depth.InternalCalcPositions();
  // The depth line runs from depth 0 to 30 at the corner x 360, y 265.
  EXPECT_EQ(segment(depth), (Ops{"MoveTo3D(360,265,0)", "LineTo3D(360,265,30)"}));
  bottom.Axis().SetLineMode(lmCylinder);
  EXPECT_EQ(segment(bottom), Ops{"Cylinder(0,37,263,364,267,-2,2,1)"});
  left.Axis().SetLineMode(lmRectangle);
  EXPECT_EQ(segment(left), Ops{"Cube(35,39,20,265,-2,2,1)"});

  // A bar is filled in the pen's colour without an outline; a hook replaces the line.
  left.Axis().SetColor(clRed);
  left.SetLabelStyle(talNone);
  canvas.Clear();
  left.Draw(true);
  const test::CanvasCall cube = canvas.Calls("Cube")[0];
  EXPECT_EQ(cube.PenStyle, psClear);
  EXPECT_EQ(cube.BrushColor, clRed);
  EXPECT_EQ(cube.BrushStyle, bsSolid);
  int hooked = 0;
  left.AxisLineHook = [&](TChartAxis*) { ++hooked; };
  canvas.Clear();
  left.Draw(true);
  EXPECT_EQ(hooked, 1);
  EXPECT_TRUE(canvas.Calls("Cube").empty());
}

TEST_F(AxisDrawing, CustomDrawUsesItsOwnRangeAndGridForOneDrawing) {
  left.SetLabelStyle(talValue);
  Ready(left, 0, 100, 50);
  left.Grid().Hide();
  // Showing the grid for the drawing repaints nothing beyond what any drawing does.
  int repaints = chart.Invalidations;
  left.Draw(true);
  // The expected count allows CustomDrawMinMax twice the invalidations that one plain drawing
  // makes.
  repaints += 2 * (chart.Invalidations - repaints);
  canvas.Clear();
  // The range 0..10 by 5 maps onto the same 20..260, so 10, 5 and 0 get the label y values 14, 134
  // and 254.
  left.CustomDrawMinMax(30, 10, 40, true, 0, 10, 5);
  EXPECT_EQ(Drawn("TextOut3D"), (Ops{"TextOut3D(30,14,0,\"10\")", "TextOut3D(30,134,0,\"5\")",
                                     "TextOut3D(30,254,0,\"0\")"}));
  EXPECT_EQ(canvas.Calls("DoHorizLine")[3].ToString(), "DoHorizLine(41,360,140)");  // the grid
  EXPECT_FALSE(left.Grid().Visible());
  // Afterwards the axis's own range, step, grid and automatic flag are back as Ready left them.
  EXPECT_DOUBLE_EQ(left.Minimum(), 0);
  EXPECT_DOUBLE_EQ(left.Maximum(), 100);
  EXPECT_DOUBLE_EQ(left.Increment(), 50);
  EXPECT_DOUBLE_EQ(left.IMaximum, 100);
  EXPECT_FALSE(left.Automatic());
  EXPECT_EQ(chart.Invalidations, repaints);

  // Drawn at a second place between other pixels.
  canvas.Clear();
  // Between pixels 100 and 200, the range 0..100 at step 50 puts 100, 50 and 0 at 100, 150 and
  // 200, and the line moves to 320.
  left.CustomDrawStartEnd(330, 310, 320, false, 100, 200);
  EXPECT_EQ(left.LinePos, 320);
  EXPECT_EQ(left.TickPositions, (std::vector<int>{100, 150, 200}));
  EXPECT_EQ(canvas.Calls("VertLine3D")[0].ToString(), "VertLine3D(320,100,200,0)");
}

}  // namespace
}  // namespace lt

namespace lt {
namespace {

// The automatic labels are copied into the item list during a drawing, each with the labels font.
TEST_F(AxisDrawing, AutomaticLabelsJoinTheListForOneDrawing) {
  left.SetLabelStyle(talValue);
  Ready(left, 0, 100, 50);
  left.LabelsFont()->SetColor(clRed);
  left.Draw(true);
  ASSERT_EQ(left.Items().Count(), 3);
  EXPECT_TRUE(left.Items().Automatic());
  EXPECT_EQ(left.Items().Items(1).Text(), "50");
  EXPECT_DOUBLE_EQ(left.Items().Items(1).Value(), 50);
  EXPECT_EQ(left.Items().Items(1).Font().Color(), clRed);
  left.Draw(true);
  EXPECT_EQ(left.Items().Count(), 3);  // cleared at every drawing
  left.SetLabels(false);
  left.Draw(true);
  EXPECT_EQ(left.Items().Count(), 0);
}

TEST_F(AxisDrawing, FramedCustomLabelsAndTitles) {
  Ready(bottom, 0, 100);
  bottom.LabelsPos = 270;
  TAxisItem& item = bottom.Items().Add(50, "abc");
  item.SetTransparent(false);
  item.Shadow().SetVisible(false);
  TAxisItem& hidden = bottom.Items().Add(25, "hidden");
  hidden.Hide();
  bottom.SetTickOnLabelsOnly(false);
  canvas.Clear();
  bottom.Draw(true);
  EXPECT_EQ(bottom.TickPositions, (std::vector<int>{200, 120}));  // a hidden label keeps its tick
  // The block's width and one line, widened by half a "W" each side, centred below the line.
  EXPECT_EQ(item.ShapeBounds, (TRect{188, 270, 212, 283}));
  // "abc" is 18 pixels wide; adding 3 each side gives 24, from 188 to 212, one 13-pixel line from
  // y 270.
  EXPECT_EQ(Drawn("Rectangle"), Ops{"Rectangle(188,270,212,283)"});
  EXPECT_EQ(Drawn("TextOut3D"), Ops{"TextOut3D(200,270,0,\"abc\")"});
  // The text goes on with a clear brush, so it leaves the frame's fill showing.
  EXPECT_EQ(canvas.Calls("TextOut3D")[0].BrushStyle, bsClear);

  // An upright title: its frame turns with it, and so does its click test.
  TChartAxisTitle& title = left.Title();
  title.SetCaption("Volts");
  title.SetTransparent(false);
  chart.PlaceAxes();
  left.SetLabelStyle(talNone);
  left.TitlePos = 10;
  canvas.Clear();
  left.Draw(true);
  // ShapeBounds holds the unturned box: 30 pixels of "Volts" plus 6 across, one line high.
  EXPECT_EQ(title.ShapeBounds, (TRect{-15, 141, 21, 154}));
  EXPECT_EQ(canvas.Calls("Polygon").size(), 1u);  // the turned frame
  // (3, 135) lies outside the unturned box but inside the turned frame, and (18, 147) is the
  // reverse until the angle is set to 0.
  EXPECT_TRUE(title.Clicked(3, 135));
  EXPECT_FALSE(title.Clicked(18, 147));
  title.SetAngle(0);
  EXPECT_TRUE(title.Clicked(18, 147));
  title.SetCaption("");
  // An empty caption is never hit.
  EXPECT_FALSE(title.Clicked(18, 147));
}

TEST_F(AxisDrawing, CustomLabelsAreMeasuredInTheirOwnFonts) {
  left.Items().Add(1, "abcd");
  TAxisItem& big = left.Items().Add(2, "ab");
  big.Font().SetSize(16);  // 21 pixels high: 11 wide a character
  // "abcd" at 4 * 6 = 24 is wider than "ab" at 2 * 11 = 22, so the widest label is the one in the
  // default font.
  EXPECT_EQ(left.MaxLabelsWidth(), 24);
}

TEST_F(AxisDrawing, AssignCopiesTheDrawingObjects) {
  TChartAxis& other = top;
  left.Title().SetCaption("Volts");
  left.Grid().SetDrawEvery(3);
  left.Axis().SetWidth(3);
  left.Ticks().SetColor(clRed);
  left.MinorGrid().Show();
  left.LabelsFont()->SetSize(12);
  left.SetLabels(false);
  // The top axis takes the left axis's settings, including its title angle of 90.
  other.Assign(&left);
  EXPECT_EQ(other.Title().Caption(), "Volts");
  EXPECT_EQ(other.Title().Angle(), 90);
  EXPECT_EQ(other.Grid().DrawEvery(), 3);
  EXPECT_EQ(other.Axis().Width(), 3);
  EXPECT_EQ(other.Ticks().Color(), clRed);
  EXPECT_TRUE(other.MinorGrid().Visible());
  EXPECT_EQ(other.LabelsFont()->Size(), 12);
  EXPECT_FALSE(other.Labels());
  // The copy maps values as a vertical axis now.
  other.StartPixel = 0;
  other.EndPixel = 100;
  other.IMinimum = 0;
  other.IMaximum = 10;
  other.RecalcSizeCenter();
  // A pixel span of 0..100 over 0..10 puts 10 at pixel 0, the top end.
  EXPECT_EQ(other.CalcPosValue(10), 0);
}

}  // namespace
}  // namespace lt
