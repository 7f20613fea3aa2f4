// Functions: results over all points, by period of points or of X range, aligned in
// their period, over several sources, and the moving window.

#include <gtest/gtest.h>

#include "charting/chart/custom_chart.h"
#include "charting/engine/chart_exceptions.h"
#include "charting/engine/vod_function.h"
#include "charting/series/bar_series.h"
#include "charting/series/line_series.h"
#include "charting/utils/date_time.h"

namespace lt::test {
namespace {

// The sum of the mandatory values of a range, and of one index over several sources.
template <class Base>
class TSum : public Base {
public:
  using Base::Base;
  // With First at -1 the whole source is summed, from index 0 to Count() - 1; otherwise the range
  // runs from First to Last, both included, over the values ValueList gives for Source. For
  // example, seven points of value 1 give 7.
  double Calculate(TChartSeries* Source, int First, int Last) override {
    if (First == -1) {
      First = 0;
      Last = Source->Count() - 1;
    }
    double sum = 0;
    for (int i = First; i <= Last; ++i) sum += this->ValueList(Source)->Value(i);
    return sum;
  }
  // Adds the Y value at ValueIndex from each source that has that many points, so shorter sources
  // add nothing. With sources of 2 and 3 points, index 2 sums only the longer one.
  double CalculateMany(const std::vector<TChartSeries*>& Sources, int ValueIndex) override {
    double sum = 0;
    for (TChartSeries* s : Sources)
      if (ValueIndex < s->Count()) sum += s->GetyValue(ValueIndex);
    return sum;
  }
};

// Every series is owned by the form and placed on the chart, so the tests never delete what they
// create.
class Functions : public ::testing::Test {
protected:
  TComponent form{nullptr};
  TChart* chart = new TChart(&form);
  TLineSeries* source = Add<TLineSeries>();

  template <class T>
  T* Add() {
    auto* series = new T(&form);
    series->SetParentChart(chart);
    return series;
  }
  // A series of kind T computing F over Source.
  template <class T, class F = TSum<TVodFunction>>
  std::pair<T*, F*> Computed(TChartSeries* From) {
    T* series = Add<T>();
    auto* function = new F(&form);
    function->SetParentSeries(series);
    series->SetDataSource(From);
    return {series, function};
  }
  // Points gives the (X, Y) pairs in index order, so a whole result can be compared at once.
  static std::vector<std::pair<double, double>> Points(const TChartSeries* S) {
    std::vector<std::pair<double, double>> points;
    for (int i = 0; i < S->Count(); ++i) points.emplace_back(S->GetxValue(i), S->GetyValue(i));
    return points;
  }
};

using P = std::vector<std::pair<double, double>>;

TEST_F(Functions, OverAllPointsALevelLineOrOnePointInTheMiddle) {
  // Seven points at X 2..8, each of value 1, sum to 7.
  for (int x = 2; x <= 8; ++x) source->AddXY(x, 1);
  auto [line, f1] = Computed<TLineSeries>(source);
  // A line result spans from the first to the last source X; a bar result is one point at the
  // middle X, (2 + 8) / 2 = 5.
  EXPECT_EQ(Points(line), (P{{2, 7}, {8, 7}}));
  auto [bar, f2] = Computed<TBarSeries>(source);
  EXPECT_EQ(Points(bar), (P{{5, 7}}));
  EXPECT_FALSE(bar->HasManualData);
  source->BeginUpdate();  // the source changes: the result follows once
  source->AddXY(9, 3);
  source->EndUpdate();
  // The added point (9, 3) gives a sum of 7 + 3 = 10 and a middle X of (2 + 9) / 2 = 5.5.
  EXPECT_EQ(Points(bar), (P{{5.5, 10}}));
}

TEST_F(Functions, ByNumberOfPointsIncompletePeriodsAddNothing) {
  for (int i = 0; i < 10; ++i) source->AddXY(i, i);
  auto [line, f] = Computed<TLineSeries>(source);
  // Ten points in periods of 3 are grouped as 0..2, 3..5 and 6..8, giving 3, 12 and 21; point 9
  // alone is an incomplete period and is dropped. Centered X values are 1, 4 and 7.
  f->SetPeriod(3);
  EXPECT_EQ(Points(line), (P{{1, 3}, {4, 12}, {7, 21}}));
  f->SetPeriodAlign(paFirst);
  EXPECT_EQ(Points(line), (P{{0, 3}, {3, 12}, {6, 21}}));
  f->SetPeriodAlign(paLast);
  EXPECT_EQ(Points(line), (P{{2, 3}, {5, 12}, {8, 21}}));
  // The refused period leaves the earlier one in place.
  EXPECT_THROW(f->SetPeriod(-1), ChartException);
  EXPECT_EQ(f->Period(), 3);
  f->SetPeriod(0.2);  // a period of no points would never move on
  EXPECT_EQ(line->Count(), 0);
}

TEST_F(Functions, ByRangeEmptyDaysGiveZeroPoints) {
  const double day = EncodeDate(2024, 3, 1);
  source->XValues()->SetDateTime(true);
  // Points fall at day 0, 0.5, 1 and 4. Daily periods aligned first give 2 for day 0, 1 for day 1,
  // 0 for days 2 and 3, and 1 for day 4.
  for (double d : {0.0, 0.5, 1.0, 4.0}) source->AddXY(day + d, 1);
  auto [bar, f] = Computed<TBarSeries>(source);
  // The three settings are grouped between BeginUpdate and EndUpdate.
  f->BeginUpdate();
  f->SetPeriodStyle(psRange);
  f->SetPeriodAlign(paFirst);
  f->SetPeriod(1);
  f->EndUpdate();
  EXPECT_EQ(Points(bar), (P{{day, 2}, {day + 1, 1}, {day + 2, 0}, {day + 3, 0}, {day + 4, 1}}));
  EXPECT_TRUE(bar->XValues()->DateTime());
}

TEST_F(Functions, TheMovingWindowSlides) {
  for (int i = 0; i < 10; ++i) source->AddXY(i, 1);
  // Sums of ten points of value 1 taken over a window of 3 give 8 windows; the first ends at X 2
  // with sum 3. A window of 20, longer than the source, gives none.
  auto [line, f] = Computed<TLineSeries, TSum<TVodMovingFunction>>(source);
  EXPECT_EQ(f->PeriodAlign(), paLast);
  EXPECT_EQ(line->Count(), 10);  // a window of one point
  f->SetPeriod(3);
  ASSERT_EQ(line->Count(), 8);
  EXPECT_EQ(line->GetxValue(0), 2);
  EXPECT_EQ(line->GetyValue(0), 3);
  f->SetPeriod(20);
  EXPECT_EQ(line->Count(), 0);
}

TEST_F(Functions, SeveralSourcesFollowTheLongest) {
  auto* other = Add<TLineSeries>();
  for (int i = 0; i < 2; ++i) source->AddXY(i, 1);
  // The labels of the longest source become the labels of the result.
  for (int i = 0; i < 3; ++i) other->AddXY(i * 10, 5, "p" + std::to_string(i));
  auto [line, f] = Computed<TLineSeries>(source);
  line->DataSources().Add(other);
  EXPECT_EQ(Points(line), (P{{0, 6}, {10, 6}, {20, 5}}));
  EXPECT_EQ(line->GetXLabel(2), "p2");
}

TEST_F(Functions, AFunctionBelongsToOneSeriesAtATime) {
  auto* a = Add<TLineSeries>();
  auto* b = Add<TLineSeries>();
  auto* f = new TSum<TVodFunction>(&form);
  f->SetParentSeries(a);
  EXPECT_EQ(a->Function(), f);
  f->SetParentSeries(b);
  EXPECT_EQ(a->Function(), nullptr);
  EXPECT_EQ(b->Function(), f);
  auto* g = new TSum<TVodFunction>(&form);
  // SetFunction replaces b's function f.
  b->SetFunction(g);  // the old function goes
  EXPECT_EQ(b->Function(), g);
  // Deleting the function clears it from its series.
  delete g;
  EXPECT_EQ(b->Function(), nullptr);
  TVodMovingFunction copy(nullptr);
  TVodFunction plain(nullptr);
  plain.SetPeriod(4);
  plain.SetPeriodStyle(psRange);
  // Assign copies the alignment too, so plain's paCenter replaces the paLast a moving function
  // starts with.
  copy.Assign(&plain);
  EXPECT_EQ(copy.Period(), 4);
  EXPECT_EQ(copy.PeriodStyle(), psRange);
  EXPECT_EQ(copy.PeriodAlign(), paCenter);
}

}  // namespace
}  // namespace lt::test
