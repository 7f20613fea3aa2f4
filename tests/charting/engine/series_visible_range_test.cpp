#include <gtest/gtest.h>

#include "charting/engine/fake_axis_panel.h"
#include "charting/engine/series.h"

namespace lt {
namespace {

// Points at X = 0 .. 9 on the bottom axis of a chart 320 pixels wide.
class SeriesVisibleRange : public ::testing::Test {
protected:
  test::FakeAxisPanel chart;
  TChartSeries series{nullptr};
  TChartAxis& bottom = *chart.BottomAxis();

  SeriesVisibleRange() {
    series.SetParentChart(&chart);
    for (int x = 0; x < 10; ++x) series.AddXY(x, x * x);
  }
  ~SeriesVisibleRange() override { series.SetParentChart(nullptr); }

  std::pair<int, int> Range(double min, double max) {
    bottom.SetMinMax(min, max);
    chart.PlaceAxes();
    bottom.AdjustMaxMin();
    series.CalcFirstLastVisibleIndex();
    return {series.FirstValueIndex, series.LastValueIndex};
  }
};

TEST_F(SeriesVisibleRange, PointsBetweenTheRectanglesEdges) {
  const struct {
    double min, max;
    int first, last;
  } cases[] = {
      {2, 5, 2, 5},
      {2, 4.5, 2, 4},   // the point beyond the end edge is left out
      {-5, 20, 0, 9},
      {9.5, 20, -1, -1},  // every point before the start edge
  };
  for (const auto& c : cases) EXPECT_EQ(Range(c.min, c.max), std::make_pair(c.first, c.last)) << c.min;
  series.DrawPastEdge = true;
  EXPECT_EQ(Range(2, 4.5), std::make_pair(2, 5));
}

TEST_F(SeriesVisibleRange, UnorderedOrUnrestrictedSeriesShowEveryPoint) {
  series.VisibleRangeByX = false;
  EXPECT_EQ(Range(2, 5), std::make_pair(0, 9));
  series.VisibleRangeByX = true;
  series.XValues()->SetOrder(loNone);
  EXPECT_EQ(Range(2, 5), std::make_pair(0, 9));
  series.Clear();
  EXPECT_EQ(Range(2, 5), std::make_pair(-1, -1));
}

}  // namespace
}  // namespace lt
