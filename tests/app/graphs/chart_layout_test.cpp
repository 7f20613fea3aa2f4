/*
 * Tests LayoutCharts, which stacks the visible charts in the view. Two-state charts take a fixed
 * 75 pixels and measured charts share what is left, and the layout also places the scale and
 * event-search buttons. WindowAreasFor's panel sizes are checked as well. Each entry gives a chart
 * slot, a type, a measured flag and a logarithmic flag.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/graphs/chart_layout.h"

namespace lt {
namespace {

// Two-state entries default to type 18 and measured ones to type 8.
LayoutEntry TwoState(int chart, std::uint16_t type = 18) { return {chart, type, false, false}; }
LayoutEntry Measured(int chart, std::uint16_t type = 8, bool logarithmic = false) {
  return {chart, type, true, logarithmic};
}

// The tests below give 696 pixels of room for charts, four less than the first value.
constexpr ViewGeometry kGeometry{700, 835, 1000};

// Nine two-state charts take 75 pixels each, 675 in all. The 21 pixels left are raised to a 120
// minimum, which puts the measured chart at 675 and makes the scroll range 675+120 = 795.
TEST(GraphsChartLayout, NineTwoStateChartsAndOneMeasuredIn700Pixels) {
  std::vector<LayoutEntry> visible;
  for (int k = 0; k < 9; ++k) visible.push_back(TwoState(k));
  visible.push_back(Measured(9));
  const ChartLayout layout = LayoutCharts(visible, kGeometry, false);
  EXPECT_EQ(layout.expandedHeight, 120);  // 700 - 4 - 675 = 21, raised to 120
  EXPECT_EQ(layout.scrollRange, 795);
  const ChartPlacement& measured = layout.charts[9];
  EXPECT_TRUE(measured.shown);
  EXPECT_EQ(measured.top, 675);
  EXPECT_EQ(measured.height, 120);
  EXPECT_EQ(measured.left, 25);
  EXPECT_EQ(measured.width, 800);
  EXPECT_TRUE(measured.scaleButtonsShown);
  // The scale-up button sits at the chart's top, scale-down sits 25 pixels above its bottom, and
  // the value label sits 66 pixels above its bottom.
  EXPECT_EQ(measured.scaleUpTop, 675);
  EXPECT_EQ(measured.scaleDownTop, 795 - 25);
  EXPECT_EQ(measured.valueLabelTop, 795 - 60 - 6);
  EXPECT_EQ(layout.charts[3].top, 225);
  EXPECT_EQ(layout.charts[3].height, 75);
  EXPECT_FALSE(layout.charts[3].scaleButtonsShown);
}

// 696 less one two-state chart's 75, shared by two measured charts, gives 310 each, so chart 2
// starts at 310+75. Slots with no entry are not shown.
TEST(GraphsChartLayout, MeasuredChartsShareWhatTheTwoStateChartsLeave) {
  const ChartLayout layout = LayoutCharts({Measured(0), TwoState(1), Measured(2)}, kGeometry, false);
  EXPECT_EQ(layout.expandedHeight, (696 - 75) / 2);
  EXPECT_EQ(layout.scrollRange, 696);  // 500 raised to the room there is
  EXPECT_EQ(layout.charts[2].top, 310 + 75);
  EXPECT_FALSE(layout.charts[5].shown);  // nothing visible there
}

TEST(GraphsChartLayout, OnlyTwoStateChartsNeedNoMeasuredHeight) {
  const ChartLayout layout = LayoutCharts({TwoState(0), TwoState(1)}, ViewGeometry{300, 500, 500}, false);
  EXPECT_EQ(layout.expandedHeight, 0);
  EXPECT_EQ(layout.scrollRange, 500);
}

// Type 150 is hidden unless the unlock flag is true. While locked, the other chart takes all 696
// pixels from top 0. Once unlocked, the two charts split the room and chart 1 starts at 348.
TEST(GraphsChartLayout, HiddenTypeTakesNoRoomUntilUnlocked) {
  const std::vector<LayoutEntry> visible{Measured(0, 150), Measured(1)};
  const ChartLayout locked = LayoutCharts(visible, kGeometry, false);
  EXPECT_FALSE(locked.charts[0].shown);
  EXPECT_FALSE(locked.charts[0].scaleButtonsShown);
  EXPECT_EQ(locked.charts[1].top, 0);
  EXPECT_EQ(locked.charts[1].height, 696);

  const ChartLayout unlocked = LayoutCharts(visible, kGeometry, true);
  EXPECT_TRUE(unlocked.charts[0].shown);
  EXPECT_EQ(unlocked.charts[1].top, 348);
}

// Logarithmic measured charts never get scale buttons.
TEST(GraphsChartLayout, LogarithmicChartsHaveNoScaleButtons) {
  const ChartLayout layout = LayoutCharts({Measured(0, 15, true)}, kGeometry, false);
  EXPECT_TRUE(layout.charts[0].shown);
  EXPECT_FALSE(layout.charts[0].scaleButtonsShown);
}

// The search buttons go to the last two-state chart of type 6, which is slot 2 here. The measured
// type-6 chart and the type-18 chart are passed over, and the forward button sits 50 below the
// back button. With no such chart, eventSlot is -1.
TEST(GraphsChartLayout, TheLastTwoStateEventChartGetsTheSearchButtons) {
  const ChartLayout layout =
      LayoutCharts({TwoState(0, 6), Measured(1, 6), TwoState(2, 6), TwoState(3)}, kGeometry, false);
  EXPECT_EQ(layout.eventSlot, 2);  // chart 1 is a measured one
  EXPECT_TRUE(layout.eventButtonsShown);
  const int top = layout.charts[2].top;
  EXPECT_EQ(layout.searchBackTop, top);
  EXPECT_EQ(layout.searchForwardTop, top + 50);

  const ChartLayout none = LayoutCharts({Measured(0)}, kGeometry, false);
  EXPECT_EQ(none.eventSlot, -1);
  EXPECT_FALSE(none.eventButtonsShown);
}

// A 1000 by 800 window keeps the full width, while the panel loses 10 pixels of height and the
// scroll box loses 135.
TEST(GraphsChartLayout, WindowAreas) {
  const WindowAreas areas = WindowAreasFor(1000, 800);
  EXPECT_EQ(areas.panelWidth, 1000);
  EXPECT_EQ(areas.panelHeight, 790);
  EXPECT_EQ(areas.scrollBoxWidth, 1000);
  EXPECT_EQ(areas.scrollBoxHeight, 665);
}

}  // namespace
}  // namespace lt
