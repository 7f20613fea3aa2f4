/*
 * Tests how TChartSeries stores its points and keeps X and Y values, labels, colours, mark items
 * and linked series in step as points are added, deleted, cleared, sorted and assigned. Most tests
 * build a series with no owner and work on it alone. Some tests attach a test::FakeAxisPanel as
 * the parent chart and count its invalidations and events. Those tests detach the series again
 * with SetParentChart(nullptr) before the test ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charting/engine/chart_exceptions.h"
#include "charting/engine/series.h"
#include "charting/utils/color_palette.h"
#include "charting/engine/fake_axis_panel.h"

namespace lt {
namespace {

// Copies a value list into a vector through Count and Value, so that a whole list can be compared
// in one EXPECT_EQ.
std::vector<double> Values(const TChartValueList* list) {
  std::vector<double> v;
  for (int i = 0; i < list->Count(); ++i) v.push_back(list->Value(i));
  return v;
}

// AddXY returns the index where the point lands, because X is kept ascending. 5 goes to 0, 3 is
// inserted before it at 0, and 4 lands between them at 1. Each Y value moves with its X, giving Y
// {2, 3, 1}.
TEST(SeriesPoints, AddXYPlacesPointsByX) {
  TChartSeries series(nullptr);
  EXPECT_EQ(series.AddXY(5, 1), 0);
  EXPECT_EQ(series.AddXY(3, 2), 0);
  EXPECT_EQ(series.AddXY(4, 3), 1);
  EXPECT_EQ(Values(series.XValues()), (std::vector<double>{3, 4, 5}));
  EXPECT_EQ(Values(series.YValues()), (std::vector<double>{2, 3, 1}));
  EXPECT_EQ(series.XValues()->Name(), "X");
  EXPECT_EQ(series.YValues()->Name(), "Y");
}

// An add without an X takes the current point count as X. Add(10) gets X 0 and AddY(20) gets X 1.
// AddX(7) works the other way round and takes Y 2. The second argument of AddArray is the last
// index, so AddArray(ys, 2) adds 3 values. With two arrays, AddArray(xs, 1, ys, 2) adds 2 pairs.
TEST(SeriesPoints, AddVariantsNumberThePoints) {
  TChartSeries series(nullptr);
  series.Add(10, "a");
  series.AddY(20);
  series.AddX(7);
  EXPECT_EQ(Values(series.XValues()), (std::vector<double>{0, 1, 7}));
  EXPECT_EQ(Values(series.YValues()), (std::vector<double>{10, 20, 2}));
  EXPECT_EQ(series.GetXLabel(0), "a");
  const double ys[] = {1, 2, 3};
  EXPECT_EQ(series.AddArray(ys, 2), 3);
  EXPECT_EQ(series.Count(), 6);
  const double xs[] = {100, 101};
  EXPECT_EQ(series.AddArray(xs, 1, ys, 2), 2);  // pairs only as far as both reach
  EXPECT_EQ(series.Count(), 8);
}

// After SetHorizontal, the added values go to X and Y takes the running index. The mark value
// follows X, so point 1 shows 9.
TEST(SeriesPoints, HorizontalSeriesAddsAlongX) {
  TChartSeries series(nullptr);
  series.SetHorizontal();
  series.Add(8);
  series.Add(9);
  EXPECT_EQ(Values(series.XValues()), (std::vector<double>{8, 9}));
  EXPECT_EQ(Values(series.YValues()), (std::vector<double>{0, 1}));
  EXPECT_EQ(series.GetMarkValue(1), 9);
}

// ColorList stays null while points carry only clAutoColor. The first real colour creates the list
// and fills the earlier points with clAutoColor. A later point inserted by X (1.5 lands at index
// 2) puts its colour at the same position.
TEST(SeriesPoints, ColourListExistsOnlyOnceAPointHasAColour) {
  TChartSeries series(nullptr);
  series.AddXY(0, 1, "", clAutoColor);
  series.AddXY(1, 1);
  EXPECT_EQ(series.ColorList(), nullptr);
  series.AddXY(2, 1, "", clRed);
  ASSERT_NE(series.ColorList(), nullptr);
  EXPECT_EQ(*series.ColorList(), (std::vector<TColor>{clAutoColor, clAutoColor, clRed}));
  series.AddXY(1.5, 1, "", clBlue);
  EXPECT_EQ(*series.ColorList(), (std::vector<TColor>{clAutoColor, clAutoColor, clBlue, clRed}));
}

// GetValueColor returns the point's own colour, or else the series colour. With ColorEachPoint on,
// an uncoloured point takes a palette colour by its index: the default palette without a chart,
// the chart's palette with one. A point with its own colour keeps it in the legend.
TEST(SeriesPoints, ValueColourRules) {
  TChartSeries series(nullptr);
  series.SetSeriesColor(clGreen);
  series.Add(1);
  series.Add(2, "", clYellow);
  EXPECT_EQ(series.GetValueColor(0), clGreen);
  EXPECT_EQ(series.GetValueColor(1), clYellow);
  series.SetColorEachPoint(true);
  EXPECT_EQ(series.GetValueColor(0), GetDefaultColor(0));  // no chart: the default palette
  test::FakeAxisPanel chart;
  series.SetParentChart(&chart);
  EXPECT_EQ(series.GetValueColor(0), 0x100);  // the chart's palette
  EXPECT_EQ(series.LegendItemColor(1), clYellow);
  // The chart is declared after the series, so it is destroyed first; detaching here leaves the
  // series pointing at no destroyed chart.
  series.SetParentChart(nullptr);
}

// SeriesColor() keeps the stored clAutoColor, while GetSeriesColor() resolves it through the
// chart, which the fake answers with clRed.
TEST(SeriesPoints, SeriesWithoutOwnColourTakesTheChartsFreeColour) {
  test::FakeAxisPanel chart;
  TChartSeries series(nullptr);
  series.SetParentChart(&chart);
  EXPECT_EQ(series.SeriesColor(), clAutoColor);
  EXPECT_EQ(series.GetSeriesColor(), clRed);
  EXPECT_EQ(series.GetHorizAxis(), chart.BottomAxis());
  EXPECT_EQ(series.GetVertAxis(), chart.LeftAxis());
}

// SetDefaultNullValue sets the Y that AddNull stores. AddNullXY keeps the given coordinates but
// flags the point as null. SetNull(i, false) clears the flag again.
TEST(SeriesPoints, NullPoints) {
  TChartSeries series(nullptr);
  series.SetDefaultNullValue(-1);
  series.Add(5);
  series.AddNull("A");
  series.AddNullXY(9, 3);
  EXPECT_EQ(series.YValues()->Value(1), -1);
  EXPECT_EQ(series.GetXLabel(1), "A");
  EXPECT_TRUE(series.IsNull(1));
  EXPECT_TRUE(series.IsNull(2));
  EXPECT_FALSE(series.IsNull(0));
  series.SetNull(1, false);
  EXPECT_FALSE(series.IsNull(1));
}

// Deleting point 1 shifts everything after it down by one. Label "c" moves to index 1, and the red
// colour goes with the deleted point, so point 1 falls back to the series colour. The own text of
// mark item 2 becomes item 1.
TEST(SeriesPoints, DeleteKeepsColoursLabelsAndMarksInStep) {
  TChartSeries series(nullptr);
  series.Add(1, "a");
  series.Add(2, "b", clRed);
  series.Add(3, "c");
  series.Marks().Items().Item(2).SetText("own");
  series.Delete(1);
  EXPECT_EQ(Values(series.YValues()), (std::vector<double>{1, 3}));
  EXPECT_EQ(series.GetXLabel(1), "c");
  EXPECT_EQ(series.GetValueColor(1), series.GetSeriesColor());
  EXPECT_TRUE(series.Marks().Items().Get(1)->HasOwnText());
}

// The message gives the valid range 0 to Count-1. A failed delete leaves all three points in
// place.
TEST(SeriesPoints, DeleteOutsideThePointsRaisesAndKeepsThem) {
  TChartSeries series(nullptr);
  for (int i = 0; i < 3; ++i) series.Add(i);
  for (int index : {3, -1, 1000000}) {
    try {
      series.Delete(index);
      FAIL() << index;
    } catch (const ChartException& e) {
      EXPECT_EQ(std::string(e.what()),
                "Series Delete: ValueIndex " + std::to_string(index) + " out of bounds (0 to 2).");
    }
  }
  EXPECT_EQ(series.Count(), 3);
}

// Delete(1, 2, true) removes points 1 and 2 and renumbers X to 0, 1, 2. The red colour from old
// index 3 moves to index 1.
TEST(SeriesPoints, DeleteRanges) {
  TChartSeries series(nullptr);
  for (int i = 0; i < 5; ++i) series.Add(i * 10, "", i == 3 ? clRed : clAutoColor);
  series.Delete(1, 2, true);
  EXPECT_EQ(Values(series.YValues()), (std::vector<double>{0, 30, 40}));
  EXPECT_EQ(Values(series.XValues()), (std::vector<double>{0, 1, 2}));
  EXPECT_EQ(series.GetValueColor(1), clRed);
  const struct {
    int start, quantity;
    const char* message;
  } failures[] = {
      {0, 0, "Quantity of data points to delete must be greater than zero."},
      {1, 3, "Quantity of data to delete must be less than Count."},
      {2147483647, 2, "Quantity of data to delete must be less than Count."},
  };
  // A quantity of zero, or a start plus quantity past Count, raises EAssertionFailed. A start of
  // INT_MAX is refused the same way and does not wrap past the check.
  for (const auto& f : failures) {
    try {
      series.Delete(f.start, f.quantity);
      FAIL() << f.start;
    } catch (const EAssertionFailed& e) {
      EXPECT_STREQ(e.what(), f.message);
    }
  }
  // A negative start raises ChartException rather than EAssertionFailed. Deleting every point
  // drops the colour list back to null.
  EXPECT_THROW(series.Delete(-1, 2), ChartException);
  EXPECT_EQ(series.Count(), 3);
  series.Delete(0, 3);
  EXPECT_EQ(series.Count(), 0);
  EXPECT_EQ(series.ColorList(), nullptr);
}

// Clear fires OnClearValues even with no points. It also resets both visible indexes to -1.
TEST(SeriesPoints, ClearCallsItsEventEvenWhenEmpty) {
  TChartSeries series(nullptr);
  int cleared = 0;
  series.OnClearValues = [&](TChartSeries*) { ++cleared; };
  series.Clear();
  EXPECT_EQ(cleared, 1);
  EXPECT_EQ(series.FirstValueIndex, -1);
  EXPECT_EQ(series.LastValueIndex, -1);
}

// OnBeforeAdd reads the pending coordinates from TempValue. Returning false refuses the point,
// AddXY returns -1 and nothing is stored.
TEST(SeriesPoints, BeforeAddCanRefuseAPoint) {
  TChartSeries series(nullptr);
  series.OnBeforeAdd = [](TChartSeries* s) { return s->XValues()->TempValue < 10; };
  EXPECT_EQ(series.AddXY(1, 1), 0);
  EXPECT_EQ(series.AddXY(11, 1), -1);
  EXPECT_EQ(series.Count(), 1);
}

// Outside an update bracket, each Add fires OnAfterAdd and refreshes the linked series at once.
// Inside BeginUpdate/EndUpdate, neither happens per point. EndUpdate then refreshes the linked
// series in one pass and sends the chart a single seDataChanged.
TEST(SeriesPoints, UpdateBracketsHoldBackNotifications) {
  test::FakeAxisPanel chart;
  TChartSeries source(nullptr), linked(nullptr);
  source.SetParentChart(&chart);
  source.AddLinkedSeries(&linked);
  std::vector<int> added;
  source.OnAfterAdd = [&](TChartSeries*, int index) { added.push_back(index); };
  source.Add(1);
  EXPECT_EQ(added, (std::vector<int>{0}));
  EXPECT_EQ(linked.Count(), 1);
  chart.Events.clear();
  source.BeginUpdate();
  source.Add(2);
  source.Add(3);
  EXPECT_EQ(added.size(), 1u);
  EXPECT_EQ(linked.Count(), 1);
  source.EndUpdate();
  EXPECT_EQ(linked.Count(), 3);  // refreshed once, at the end
  EXPECT_EQ(chart.Events, (std::vector<TChartSeriesEvent>{seDataChanged}));
  source.SetParentChart(nullptr);
}

// Points added within an update bracket, with labels or without, ask for no repaint of
// their own; the chart is repainted once when the bracket closes.
TEST(SeriesPoints, UpdateBracketsRepaintOnceAtTheirEnd) {
  // The loop runs once with no labels and once with a label on every point, so both paths of AddXY
  // are covered.
  for (const std::string label : {"", "03/08/24 09:05:00"}) {
    test::FakeAxisPanel chart;
    TChartSeries series(nullptr);
    series.SetParentChart(&chart);
    chart.Invalidations = 0;
    series.BeginUpdate();
    for (int i = 0; i < 5; ++i) series.AddXY(i, i, label);
    EXPECT_EQ(chart.Invalidations, 0) << label;
    series.EndUpdate();
    EXPECT_EQ(chart.Invalidations, 1) << label;
    EXPECT_EQ(series.GetXLabel(4), label);
    series.SetParentChart(nullptr);
  }
}

// A linked series copies values, labels and colours from its source, and follows both Delete and
// SetValue. Once its recalc options leave out rOnClear, a Clear of the source leaves the linked
// points alone.
TEST(SeriesPoints, LinkedSeriesFollowTheirSource) {
  TChartSeries source(nullptr), linked(nullptr);
  source.AddLinkedSeries(&linked);
  source.Add(1, "one", clRed);
  source.Add(2);
  EXPECT_EQ(Values(linked.YValues()), (std::vector<double>{1, 2}));
  EXPECT_EQ(linked.GetXLabel(0), "one");
  EXPECT_EQ(linked.GetValueColor(0), clRed);
  source.Delete(0);
  EXPECT_EQ(Values(linked.YValues()), (std::vector<double>{2}));
  source.YValues()->SetValue(0, 5);  // veModify recalculates
  EXPECT_EQ(Values(linked.YValues()), (std::vector<double>{5}));
  linked.SetRecalcOptions(rOnDelete | rOnModify | rOnInsert);
  source.Clear();
  EXPECT_EQ(linked.Count(), 1);  // without rOnClear it keeps its points
}

// After a range delete, the linked series is rebuilt as a whole, so its values and labels line up
// with the source.
TEST(SeriesPoints, LinkedSeriesFollowARangeDelete) {
  TChartSeries source(nullptr), linked(nullptr);
  source.AddLinkedSeries(&linked);
  for (int i = 0; i < 5; ++i) source.Add(i * 10, i == 3 ? "three" : "");
  source.Delete(1, 2);  // tells the linked series of index -1: no single point
  EXPECT_EQ(Values(linked.YValues()), (std::vector<double>{0, 30, 40}));
  EXPECT_EQ(linked.GetXLabel(1), "three");
}

// Destroying a linked series removes it from its source's list, so later adds have nothing to
// forward to.
TEST(SeriesPoints, DestroyingALinkedSeriesUnlinksIt) {
  TChartSeries source(nullptr);
  {
    TChartSeries linked(nullptr);
    source.AddLinkedSeries(&linked);
  }
  EXPECT_TRUE(source.LinkedSeries().empty());
  source.Add(1);  // reaches no destroyed series
}

// SortByLabels reorders Y values, labels and colours together, then numbers X again from 0.
TEST(SeriesPoints, SortByLabelsMovesEverythingTogether) {
  TChartSeries series(nullptr);
  series.Add(1, "c");
  series.Add(2, "a", clRed);
  series.Add(3, "b");
  series.SortByLabels(loAscending);
  EXPECT_EQ(Values(series.YValues()), (std::vector<double>{2, 3, 1}));
  EXPECT_EQ(series.GetXLabel(0), "a");
  EXPECT_EQ(series.GetValueColor(0), clRed);
  EXPECT_EQ(Values(series.XValues()), (std::vector<double>{0, 1, 2}));
}

// A value list created with the series as owner becomes an extra list. Each AddXY stores that
// list's TempValue at the point's position. The second point sorts before the first by X, so 8
// comes first. GetYValueList matches "z" to "Z" and falls back to YValues for an unknown name.
TEST(SeriesPoints, FurtherValueListsTakeTheirTempValue) {
  TChartSeries series(nullptr);
  auto* z = new TChartValueList(&series, "Z");
  z->TempValue = 7;
  series.AddXY(2, 1);
  z->TempValue = 8;
  series.AddXY(1, 1);
  EXPECT_EQ(Values(z), (std::vector<double>{8, 7}));
  EXPECT_EQ(series.GetYValueList("z"), z);
  EXPECT_EQ(series.GetYValueList("other"), series.YValues());
}

// Setting a value format or depth to what it already is invalidates nothing. A new value format
// invalidates once and then counts as stored, while the percent format stays unstored.
TEST(SeriesPoints, RepaintsOnlyOnRealChanges) {
  test::FakeAxisPanel chart;
  TChartSeries series(nullptr);
  series.SetParentChart(&chart);
  chart.Invalidations = 0;
  series.SetValueFormat(series.ValueFormat());
  series.SetDepth(-1);
  EXPECT_EQ(chart.Invalidations, 0);
  series.SetValueFormat("0.0");
  EXPECT_EQ(chart.Invalidations, 1);
  EXPECT_TRUE(series.IsValueFormatStored());
  EXPECT_FALSE(series.IsPercentFormatStored());
  series.SetParentChart(nullptr);
}

}  // namespace
}  // namespace lt

namespace lt {
namespace {

// Changing the pen and the brush invalidate the chart once each. Assign copies the pen, brush,
// active flag, title and the points with their labels.
TEST(SeriesElement, PenAndBrushChangesRepaintTheChartAndAssignCopiesThem) {
  test::FakeAxisPanel chart;
  TChartSeries a(nullptr), b(nullptr);
  a.SetParentChart(&chart);
  chart.Invalidations = 0;
  a.Pen().SetColor(clBlue);
  a.Brush().SetStyle(bsCross);
  EXPECT_EQ(chart.Invalidations, 2);
  a.SetActive(false);
  a.SetTitle("Steps");
  a.Add(3, "x");
  b.Assign(&a);
  EXPECT_EQ(b.Pen().Color(), clBlue);
  EXPECT_EQ(b.Brush().Style(), bsCross);
  EXPECT_FALSE(b.Active());
  EXPECT_EQ(b.Title(), "Steps");
  EXPECT_EQ(b.Count(), 1);
  EXPECT_EQ(b.GetXLabel(0), "x");
  a.SetParentChart(nullptr);
}

}  // namespace
}  // namespace lt
