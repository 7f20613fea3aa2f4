/*
 * Tests how chart axes turn data values into pixel positions and how they take room from the chart
 * rectangle, using a fake panel that owns the five standard axes. Each case starts from a fresh
 * fixture, so settings made in one test never reach another. Most tests set a scale or layout
 * first and then read computed fields such as StartPixel, LinePos or TitlePos. Rounding is checked
 * on exact halves, which go to the even neighbour throughout.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "charting/engine/axis.h"
#include "charting/engine/chart_constants.h"
#include "charting/engine/fake_axis_panel.h"

namespace lt {
namespace {

// The references bind to the axes owned by chart, which is declared first so it is built before
// them.
class AxisPositions : public ::testing::Test {
protected:
  test::FakeAxisPanel chart;
  TChartAxis& left = *chart.LeftAxis();
  TChartAxis& right = *chart.RightAxis();
  TChartAxis& bottom = *chart.BottomAxis();
  TChartAxis& top = *chart.TopAxis();
  TChartAxis& depth = *chart.DepthAxis();

  AxisPositions() { chart.MeasureWithCanvas = true; }
};

// Each side reports its own rectangle edge; inflating by 10 moves only that edge inward, and
// InflateAxisPos subtracts for left and top but adds for right and bottom.
TEST_F(AxisPositions, EdgesAndRoomFollowTheSideOfTheAxis) {
  const TRect chartRect{40, 20, 360, 260};
  const struct {
    TChartAxis* axis;
    int edge;
    TRect shrunk;
    int outward;  // InflateAxisPos (100, 5)
  } cases[] = {
      {&left, 40, {50, 20, 360, 260}, 95},
      {&right, 360, {40, 20, 350, 260}, 105},
      {&bottom, 260, {40, 20, 360, 250}, 105},
      {&top, 20, {40, 30, 360, 260}, 95},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.axis->GetRectangleEdge(chartRect), c.edge);
    TRect r = chartRect;
    c.axis->InflateAxisRect(r, 10);
    EXPECT_EQ(r, c.shrunk);
    EXPECT_EQ(c.axis->InflateAxisPos(100, 5), c.outward);
  }
}

// With no position set, ApplyPosition returns the edge itself. A percent is of the width (320) or
// height (240), so 50% moves each edge 160 or 120 pixels inward. In pixels, 50 is a plain offset:
// 40 + 50 = 90 for the left axis.
TEST_F(AxisPositions, PositionPercentMovesTheLineInward) {
  const TRect r{40, 20, 360, 260};
  const struct {
    TChartAxis* axis;
    int percent50, pixels50;
  } cases[] = {
      {&left, 200, 90},     // half of the width to the right: the middle
      {&right, 200, 310},   // to the left
      {&bottom, 140, 210},  // half of the height upward
      {&top, 140, 70},      // downward
  };
  for (const auto& c : cases) {
    const int edge = c.axis->GetRectangleEdge(r);
    EXPECT_EQ(c.axis->ApplyPosition(edge, r), edge);
    c.axis->SetPositionPercent(50);
    EXPECT_EQ(c.axis->ApplyPosition(edge, r), c.percent50);
    c.axis->SetPositionUnits(muPixels);
    EXPECT_EQ(c.axis->ApplyPosition(edge, r), c.pixels50);
  }
}

TEST_F(AxisPositions, PixelExtentFromTheChartRectangle) {
  chart.ChartPanel.Width3D = 30;
  // 50% of the 240-pixel height from the top edge 20 puts EndPixel at 140, so the length is 120
  // and the centre is 80.
  left.SetEndPosition(50);  // the upper half
  chart.PlaceAxes();
  EXPECT_EQ(left.StartPixel, 20);
  EXPECT_EQ(left.EndPixel, 140);
  EXPECT_EQ(left.AxisLength, 120);
  EXPECT_EQ(left.CenterPixel, 80);
  EXPECT_EQ(bottom.StartPixel, 40);
  EXPECT_EQ(bottom.EndPixel, 360);
  // The depth axis runs from 0 to Width3D.
  EXPECT_EQ(depth.StartPixel, 0);
  EXPECT_EQ(depth.EndPixel, 30);
  // Halves go to the even pixel.
  chart.SetRect({0, 0, 5, 5});
  bottom.SetEndPosition(50);
  // 50% and 30% of 5 give 2.5 and 1.5, and both round to 2, so the length is zero.
  bottom.SetStartPosition(30);  // 1.5
  bottom.InternalCalcPositions();
  EXPECT_EQ(bottom.StartPixel, 2);
  EXPECT_EQ(bottom.EndPixel, 2);
  EXPECT_EQ(bottom.AxisLength, 0);
}

TEST_F(AxisPositions, ValuesToPixels) {
  // 200 pixels over 100 units gives x = 100 + 2v and y = 300 - 2v; inverting swaps the two ends.
  test::SetScale(bottom, 100, 300, 0, 100);  // two pixels per unit
  test::SetScale(left, 100, 300, 0, 100);
  const struct {
    double value;
    int x, xInverted, y, yInverted;
  } cases[] = {
      {0, 100, 300, 300, 100},
      {25, 150, 250, 250, 150},
      {100, 300, 100, 100, 300},
      {0.25, 100, 300, 300, 100},  // 0.5 pixels: to the even neighbour
      {0.75, 102, 298, 298, 102},
      {-10, 80, 320, 320, 80},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(bottom.XPosValue(c.value), c.x) << c.value;
    EXPECT_EQ(bottom.CalcPosValue(c.value), c.x) << c.value;
    EXPECT_EQ(left.YPosValue(c.value), c.y) << c.value;
    EXPECT_EQ(left.CalcPosValue(c.value), c.y) << c.value;
  }
  bottom.SetInverted(true);
  left.SetInverted(true);
  for (const auto& c : cases) {
    EXPECT_EQ(bottom.XPosValueCheck(c.value), c.xInverted) << c.value;
    EXPECT_EQ(left.YPosValueCheck(c.value), c.yInverted) << c.value;
  }
}

// The Check forms clamp to plus or minus MaxPixelPos, with the sign flipped on the vertical axis.
// The plain forms return the raw 100 + 40000 and 300 - 40000.
TEST_F(AxisPositions, FarValuesAreClampedUnlessUnchecked) {
  test::SetScale(bottom, 100, 300, 0, 100);
  test::SetScale(left, 100, 300, 0, 100);
  EXPECT_EQ(bottom.XPosValueCheck(1e6), MaxPixelPos);
  EXPECT_EQ(bottom.XPosValueCheck(-1e6), -MaxPixelPos);
  EXPECT_EQ(left.YPosValueCheck(-1e6), MaxPixelPos);
  EXPECT_EQ(left.YPosValueCheck(1e6), -MaxPixelPos);
  EXPECT_EQ(bottom.XPosValue(20000), 40100);
  EXPECT_EQ(left.YPosValue(20000), -39700);
}

// With minimum equal to maximum, every value maps to the middle of 100..301, where 200.5 rounds to
// 200, and sizes are zero.
TEST_F(AxisPositions, ZeroRangePutsEveryValueAtTheCentre) {
  test::SetScale(bottom, 100, 301, 5, 5);
  for (double v : {-1e9, 5.0, 7.0}) {
    EXPECT_EQ(bottom.XPosValue(v), 200);
    EXPECT_EQ(bottom.YPosValueCheck(v), 200);
    EXPECT_EQ(bottom.InternalCalcDepthPosValue(v), 200);
  }
  EXPECT_EQ(bottom.CalcSizeValue(3), 0);
  bottom.SetLogarithmic(true);
  test::SetScale(bottom, 100, 301, 10, 10);
  EXPECT_EQ(bottom.LogXPosValue(10), 200);
  // Even a non-positive value on a logarithmic axis goes to the centre when the range is empty.
  EXPECT_EQ(bottom.LogYPosValue(0), 200);
  EXPECT_EQ(bottom.CalcSizeValue(10), 0);
}

// 1..100 spans two decades over 200 pixels, so 10 lands halfway. Zero and negatives, which have no
// logarithm, go to the low end of the scale.
TEST_F(AxisPositions, LogarithmicAxesMapNonPositiveValuesToTheLowEnd) {
  bottom.SetLogarithmic(true);
  left.SetLogarithmic(true);
  test::SetScale(bottom, 100, 300, 1, 100);
  test::SetScale(left, 100, 300, 1, 100);
  const struct {
    double value;
    int x, xInverted, y, yInverted;
  } cases[] = {
      {1, 100, 300, 300, 100},
      {10, 200, 200, 200, 200},
      {100, 300, 100, 100, 300},
      {0, 100, 300, 300, 100},
      {-5, 100, 300, 300, 100},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(bottom.CalcPosValue(c.value), c.x) << c.value;
    EXPECT_EQ(left.CalcPosValue(c.value), c.y) << c.value;
  }
  bottom.SetInverted(true);
  left.SetInverted(true);
  for (const auto& c : cases) {
    EXPECT_EQ(bottom.CalcPosValue(c.value), c.xInverted) << c.value;
    EXPECT_EQ(left.CalcPosValue(c.value), c.yInverted) << c.value;
  }
  // A size of 10 on this scale is one decade, 100 pixels; a size of 0 is 0.
  EXPECT_EQ(bottom.CalcSizeValue(10), 100);
  EXPECT_EQ(bottom.CalcSizeValue(0), 0);
}

TEST_F(AxisPositions, DepthPositionsAreDepthsFromTheFront) {
  // The range -0.5..1.5 is 2 units over 30 pixels. A value of 0.5 is 1 unit in, giving 15 pixels.
  test::SetScale(depth, 0, 30, -0.5, 1.5);  // 15 pixels per series
  EXPECT_EQ(depth.CalcPosValue(0.5), 15);
  EXPECT_EQ(depth.CalcXPosValue(1), 22);  // 22.5
  EXPECT_EQ(depth.CalcYPosValue(1), 22);
  depth.SetInverted(true);
  // Inverted, 30 - 22.5 = 7.5 rounds to the even 8, and the far value 1.5 reaches 0.
  EXPECT_EQ(depth.CalcPosValue(1), 8);  // 7.5
  EXPECT_EQ(depth.CalcPosValue(1.5), 0);
}

TEST_F(AxisPositions, SizesAndDepths) {
  chart.ChartPanel.Width3D = 40;
  EXPECT_EQ(bottom.CalcZPos(), 0);
  // Bottom sits at the front and top at the back, at Width3D.
  EXPECT_EQ(top.CalcZPos(), 40);
  bottom.SetZPosition(50);
  // A z position of 50% is half the 40-pixel depth.
  EXPECT_EQ(bottom.CalcZPos(), 20);
  depth.SetZPosition(50);
  EXPECT_EQ(depth.CalcZPos(), 120);  // half the chart height
  // InternalCalcRange copies the z position into ZPixel.
  bottom.InternalCalcRange();
  EXPECT_EQ(bottom.ZPixel, 20);

  // With the line visible, the size is its share plus the longer visible tick, so the major ticks'
  // 4 beats the minor ticks' 2.
  EXPECT_EQ(left.SizeTickAxis(), 7);  // line 2 + 1, ticks 4
  left.Axis().Hide();
  EXPECT_EQ(left.SizeTickAxis(), 4);
  left.Ticks().Hide();
  EXPECT_EQ(left.SizeTickAxis(), 2);  // the minor ticks
  left.MinorTicks().Hide();
  EXPECT_EQ(left.SizeTickAxis(), 0);
}

TEST_F(AxisPositions, RoomAcrossTheAxis) {
  // Lines are 13 pixels high, characters 6 wide.
  TVodFont* font = left.LabelsFont();
  // A fixed size given as the last argument is returned as is.
  EXPECT_EQ(bottom.InternalCalcSize(font, 0, "abc", 25), 25);
  EXPECT_EQ(bottom.InternalCalcSize(font, 0, "abc", 0), 13);
  EXPECT_EQ(bottom.InternalCalcSize(font, 180, "abc", 0), 13);
  // At 90 degrees a horizontal axis needs the text's width, 3 × 6 = 18; a vertical axis needs the
  // width at 0 degrees instead.
  EXPECT_EQ(bottom.InternalCalcSize(font, 90, "abc", 0), 18);
  EXPECT_EQ(left.InternalCalcSize(font, 90, "abc", 0), 13);
  EXPECT_EQ(left.InternalCalcSize(font, 0, "abc", 0), 18);
  left.Items().Add(1, "wide label");
  // With an empty text the room comes from the axis's items: "wide label" is 10 characters, 60
  // pixels.
  EXPECT_EQ(left.InternalCalcSize(font, 45, "", 0), 60);  // the widest label
  EXPECT_EQ(left.SizeLabels(), 60);
  left.SetLabelsAlternate(true);
  // Alternating labels stand in two rows, so the room doubles.
  EXPECT_EQ(left.SizeLabels(), 120);
  bottom.SetLabelsSize(25);
  bottom.SetLabelsAlternate(true);
  EXPECT_EQ(bottom.SizeLabels(), 50);
}

TEST_F(AxisPositions, LayoutTakesTheRoomOfTitleLabelsTicksAndWall) {
  left.Title().SetCaption("Volts");  // upright: one line high
  left.SetLabelsSize(30);
  chart.WallLeft = 5;
  TRect r = chart.ChartPanel.ChartRect;
  // Room is taken from the left edge outward in: title 13, labels 30, wall 5 and ticks 7, moving
  // Left from 40 to 95. TitlePos 53 and LabelsPos 83 are 40 + 13 and 53 + 30.
  left.CalcRect(r, true);
  EXPECT_EQ(r, (TRect{95, 20, 360, 260}));  // 13 + 30 + 5 + 7
  EXPECT_EQ(left.TitlePos, 53);
  EXPECT_EQ(left.LabelsPos, 83);

  left.SetPositionUnits(muPixels);
  // A 10-pixel position shifts title and labels by 10 as well.
  left.SetPositionPercent(10);
  r = chart.ChartPanel.ChartRect;
  left.CalcRect(r, true);
  EXPECT_EQ(left.TitlePos, 63);
  EXPECT_EQ(left.LabelsPos, 93);

  // Placed at a given rectangle without taking room from it.
  r = chart.ChartPanel.ChartRect;
  // Without taking room, the line is at 40 + 10 and the labels and title stack outward from it: 50
  // - 7 = 43, then 43 - 30 = 13.
  left.CalcRect(r, false);
  EXPECT_EQ(r, chart.ChartPanel.ChartRect);
  EXPECT_EQ(left.LinePos, 50);
  EXPECT_EQ(left.LabelsPos, 43);
  EXPECT_EQ(left.TitlePos, 13);

  // The depth axis's title stands at the rectangle's edge.
  r = chart.ChartPanel.ChartRect;
  depth.SetLabels(false);
  depth.CalcRect(r, true);
  EXPECT_EQ(depth.TitlePos, 360);
}

// The hook gets the axis and its label size, and its return value replaces that size.
TEST_F(AxisPositions, LabelSizeHookDecidesTheLabelRoom) {
  bottom.SetLabelsSize(30);
  TChartAxis* asked = nullptr;
  int askedSize = 0;
  chart.SizeHook = [&](TChartAxis* Axis, int Size) {
    asked = Axis;
    askedSize = Size;
    return 0;
  };
  TRect r = chart.ChartPanel.ChartRect;
  bottom.CalcRect(r, true);
  EXPECT_EQ(asked, &bottom);
  EXPECT_EQ(askedSize, 30);
  // The hook's 0 leaves only the 7 tick pixels taken from the bottom edge 260, and the labels sit
  // on that edge.
  EXPECT_EQ(r.Bottom, 253);  // ticks only
  EXPECT_EQ(bottom.LabelsPos, 260);
}

TEST_F(AxisPositions, ClickTestsCoverTheLineAndLabels) {
  chart.PlaceAxes();
  bottom.LinePos = 260;
  bottom.LabelsPos = 275;
  // The hit box runs along the axis from StartPixel to EndPixel and across from 3 pixels inside
  // the line to LabelsPos.
  EXPECT_EQ(bottom.AxisRect(), (TRect{40, 257, 360, 275}));
  left.LinePos = 40;
  left.LabelsPos = 10;
  EXPECT_EQ(left.AxisRect(), (TRect{10, 20, 43, 260}));
  EXPECT_TRUE(bottom.Clicked(100, 270));
  EXPECT_FALSE(bottom.Clicked(100, 280));
  EXPECT_FALSE(bottom.Clicked(30, 270));
  bottom.SetLabels(false);
  // Without labels the box shrinks to the line, yet a point exactly on it is still a hit.
  EXPECT_EQ(bottom.AxisRect(), (TRect{40, 260, 360, 260}));
  EXPECT_FALSE(bottom.Clicked(100, 270));
  EXPECT_TRUE(bottom.Clicked(100, 260));
  bottom.SetVisible(false);
  // A hidden axis is never clicked.
  EXPECT_FALSE(bottom.Clicked(100, 260));
}

// The data spans 0..10. A limited scroll moves only while the moving end has not yet passed the
// data, so 9 → 13 is allowed but 13 stays.
TEST_F(AxisPositions, ScrollWithLimitsStopsAtTheData) {
  TChartSeries series(nullptr);
  series.SetParentChart(&chart);
  series.Add(0);
  series.Add(10);
  left.SetMinMax(0, 5);
  const int repaints = chart.Invalidations;
  left.Scroll(4, true);
  EXPECT_DOUBLE_EQ(left.Minimum(), 4);
  EXPECT_DOUBLE_EQ(left.Maximum(), 9);
  left.Scroll(4, true);  // 9 is below the data's 10: once more
  EXPECT_DOUBLE_EQ(left.Maximum(), 13);
  left.Scroll(4, true);
  EXPECT_DOUBLE_EQ(left.Maximum(), 13);
  left.Scroll(0, true);
  EXPECT_DOUBLE_EQ(left.Maximum(), 13);
  left.Scroll(-6, true);
  EXPECT_DOUBLE_EQ(left.Minimum(), 2);
  left.Scroll(-6, true);
  EXPECT_DOUBLE_EQ(left.Minimum(), -4);
  left.Scroll(-6, true);
  EXPECT_DOUBLE_EQ(left.Minimum(), -4);
  // Only the four scrolls that moved the range repainted the chart.
  EXPECT_EQ(chart.Invalidations, repaints + 4);

  left.SetAutomatic(true);
  // An unlimited scroll turns off every automatic flag and moves freely: -4 + 100 = 96.
  left.Scroll(100, false);
  EXPECT_FALSE(left.Automatic() || left.AutomaticMinimum() || left.AutomaticMaximum());
  EXPECT_DOUBLE_EQ(left.Minimum(), 96);
  series.SetParentChart(nullptr);
}

TEST_F(AxisPositions, StoredProperties) {
  EXPECT_FALSE(bottom.IsZStored());
  // Zero is kept as 0.01, which still counts as the bottom axis's default and is not stored.
  bottom.SetZPosition(0);  // kept as 0.01
  EXPECT_DOUBLE_EQ(bottom.ZPosition(), 0.01);
  EXPECT_FALSE(bottom.IsZStored());
  bottom.SetZPosition(5);
  EXPECT_TRUE(bottom.IsZStored());
  EXPECT_FALSE(top.IsZStored());
  top.SetZPosition(50);
  EXPECT_TRUE(top.IsZStored());
  // For the depth axis 50 is not stored, while for the top axis it is.
  depth.SetZPosition(50);
  EXPECT_FALSE(depth.IsZStored());
  EXPECT_FALSE(left.IsLogBaseStored());
  left.SetLogarithmicBase(2);
  EXPECT_TRUE(left.IsLogBaseStored());
}

class DepthSeries : public TChartSeries {
public:
  using TChartSeries::TChartSeries;
  // Reports ZMax as the series' depth maximum, so a test can give it a depth range.
  double MaxZValue() override { return ZMax; }
  double ZMax = 0;
};

TEST_F(AxisPositions, DepthAxesTurnTogetherAndLabelBySeries) {
  TChartAxis& other = *chart.DepthTopAxis();
  // Inverting either depth axis sets the same state on the other.
  depth.SetInverted(true);
  EXPECT_TRUE(other.Inverted());
  other.SetInverted(false);
  EXPECT_FALSE(depth.Inverted());

  EXPECT_EQ(depth.CalcLabelStyle(), talText);
  DepthSeries series(nullptr);
  series.SetParentChart(&chart);
  EXPECT_EQ(depth.CalcLabelStyle(), talText);
  // An active series whose depth maximum is not zero switches the depth labels from text to
  // values; deactivating it switches them back.
  series.ZMax = 3;  // a depth range of its own
  EXPECT_EQ(depth.CalcLabelStyle(), talValue);
  series.SetActive(false);
  EXPECT_EQ(depth.CalcLabelStyle(), talText);
  series.SetParentChart(nullptr);
}

TEST_F(AxisPositions, CustomAxesJoinTheChartsCollection) {
  // An axis built with a chart joins its custom axes list, and deleting it leaves the list.
  TChartAxis* custom = new TChartAxis(&chart);
  EXPECT_EQ(custom->Collection(), &chart.CustomAxesList);
  EXPECT_TRUE(custom->IsCustom());
  EXPECT_EQ(chart.CustomAxesList.Count(), 1);
  delete custom;
  EXPECT_EQ(chart.CustomAxesList.Count(), 0);
}

}  // namespace
}  // namespace lt
