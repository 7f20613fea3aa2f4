// Series fed by other series and by series sources: refilling when the source changes,
// refusing what may not feed a series, and letting go of sources that go away.

#include <gtest/gtest.h>

#include "charting/chart/custom_chart.h"
#include "charting/engine/chart_exceptions.h"
#include "charting/engine/data_sources.h"
#include "charting/series/bar_series.h"
#include "charting/series/line_series.h"

namespace lt::test {
namespace {

// A source that loads three fixed points.
class TFixedSource : public TVodSeriesSource {
public:
  using TVodSeriesSource::TVodSeriesSource;
  int Loads = 0;

protected:
  void Load() override {
    ++Loads;
    Series()->Clear();
    for (int i = 0; i < 3; ++i) Series()->AddXY(i, 10 * i);
  }
};

class DataSources : public ::testing::Test {
protected:
  TComponent form{nullptr};
  TChart* chart = new TChart(&form);
  TLineSeries* source = Add<TLineSeries>("Source");
  TBarSeries* copy = Add<TBarSeries>("Copy");

  template <class T>
  T* Add(const std::string& Name) {
    auto* series = new T(&form);
    series->SetName(Name);
    series->SetParentChart(chart);
    return series;
  }
};

TEST_F(DataSources, ASeriesFedByAnotherFollowsItsChanges) {
  source->AddXY(0, 5);
  copy->SetDataSource(source);
  EXPECT_EQ(copy->Count(), 1);
  source->AddXY(1, 6);
  ASSERT_EQ(copy->Count(), 2);
  EXPECT_EQ(copy->GetyValue(1), 6);
  source->Delete(0);
  EXPECT_EQ(copy->Count(), 1);
  source->BeginUpdate();
  for (int i = 0; i < 5; ++i) source->AddXY(10 + i, i);
  EXPECT_EQ(copy->Count(), 1);  // nothing until the update ends
  source->EndUpdate();
  EXPECT_EQ(copy->Count(), 6);
  source->Clear();
  EXPECT_EQ(copy->Count(), 0);
  EXPECT_FALSE(copy->HasManualData);
}

TEST_F(DataSources, WhatMayNotFeedASeriesIsRefused) {
  copy->SetDataSource(source);
  // A chain back to the series itself.
  try {
    source->SetDataSource(copy);
    FAIL() << "circular link accepted";
  } catch (const ChartException& e) {
    EXPECT_STREQ(e.what(), "Circular Series dependences are not allowed");
  }
  EXPECT_EQ(source->DataSource(), nullptr);
  try {
    copy->SetDataSource(copy);
    FAIL() << "own data source accepted";
  } catch (const ChartException& e) {
    EXPECT_STREQ(e.what(), "No valid DataSource: Copy");
  }
  TComponent plain(nullptr);
  EXPECT_THROW(copy->SetDataSource(&plain), ChartException);
  EXPECT_EQ(copy->DataSource(), source);

  TLineSeries loose(nullptr);
  try {
    loose.SetDataSource(&loose);
    FAIL() << "own data source accepted off a chart";
  } catch (const ChartException& e) {
    EXPECT_STREQ(e.what(), "No ParentChart to validate DataSource");
  }
  // Off a chart circles are refused too: they would feed each other for ever.
  TLineSeries a(nullptr);
  TLineSeries b(nullptr);
  b.SetDataSource(&a);
  EXPECT_THROW(a.SetDataSource(&b), ChartException);
}

TEST_F(DataSources, AddingASourceTwiceKeepsOneEntry) {
  TLineSeries* other = Add<TLineSeries>("Other");
  EXPECT_EQ(copy->DataSources().Add(source), 0);
  EXPECT_EQ(copy->DataSources().Add(source), -1);
  EXPECT_EQ(copy->DataSources().Add(other), 1);
  EXPECT_EQ(copy->DataSources().Count(), 2);
  copy->SetDataSource(other);  // already there: nothing changes
  EXPECT_EQ(copy->DataSources().Count(), 2);
  copy->SetDataSource(nullptr);  // the first goes, and the others with it
  EXPECT_EQ(copy->DataSources().Count(), 0);
  copy->SetDataSource(other);
  EXPECT_EQ(copy->DataSource(), other);
}

TEST_F(DataSources, RemovingASourceDetachesItsUsers) {
  TLineSeries* other = Add<TLineSeries>("Other");
  copy->DataSources().Add(other);
  copy->DataSources().Add(source);
  delete source;
  ASSERT_EQ(copy->DataSources().Count(), 1);
  EXPECT_EQ(copy->DataSource(), other);
  other->AddXY(1, 1);  // still linked to the one that stays
  EXPECT_EQ(copy->Count(), 1);
  delete other;
  EXPECT_EQ(copy->DataSource(), nullptr);

  TLineSeries* user = Add<TLineSeries>("User");
  user->SetDataSource(copy);
  delete copy;  // the user lets go; nothing dangles
  EXPECT_EQ(user->DataSource(), nullptr);
  user->AddXY(0, 0);
}

TEST_F(DataSources, ASeriesSourceLoadsItsSeriesAndMovesBetweenSeries) {
  auto* fixed = new TFixedSource(&form);
  fixed->SetSeries(copy);
  EXPECT_EQ(copy->DataSource(), fixed);
  EXPECT_EQ(copy->Count(), 0);  // not active yet
  fixed->Open();
  EXPECT_EQ(copy->Count(), 3);
  source->SetDataSource(fixed);  // the source moves on, reloading into its new series
  EXPECT_EQ(fixed->Series(), source);
  EXPECT_EQ(copy->DataSource(), nullptr);
  EXPECT_EQ(copy->Count(), 0);
  EXPECT_EQ(source->Count(), 3);
  fixed->KeepPoints = true;
  fixed->Close();
  EXPECT_EQ(source->Count(), 3);
  delete fixed;
  EXPECT_EQ(source->DataSource(), nullptr);
}

}  // namespace
}  // namespace lt::test
