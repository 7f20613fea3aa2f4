// Sample values and gallery hooks of the series kinds, and the helpers that list series
// and value lists for editors or give a series a new function.

#include <gtest/gtest.h>

#include "charting/chart/chart_registry.h"
#include "charting/engine/chart_exceptions.h"
#include "charting/series/area_series.h"
#include "charting/series/bar_series.h"
#include "charting/series/fast_line_series.h"
#include "charting/series/line_series.h"
#include "charting/series/shape_series.h"

namespace lt::test {
namespace {

class Gallery : public ::testing::Test {
protected:
  TComponent form{nullptr};
  TChart* chart = new TChart(&form);

  // A name is set only when one is given; otherwise the series keeps its default.
  template <class T>
  T* Add(const std::string& Name = {}) {
    auto* series = new T(&form);
    if (!Name.empty()) series->SetName(Name);
    series->SetParentChart(chart);
    return series;
  }
  // The captions are collected in the order CreateSubGallery reports them.
  static std::vector<std::string> Captions(TChartSeries& Series) {
    std::vector<std::string> captions;
    Series.CreateSubGallery([&captions](const std::string& Caption) { captions.push_back(Caption); });
    return captions;
  }
};

TEST_F(Gallery, EveryKindOffersItsSubStylesAfterNormal) {
  struct Case {
    TChartSeries* series;
    std::size_t count;
    std::string last;
  };
  // Each case gives the number of sub styles a kind offers and the caption of its last one.
  const Case cases[] = {{Add<TLineSeries>(), 9, "Outline"},  {Add<TPointSeries>(), 14, "Hexagon"},
                        {Add<TAreaSeries>(), 10, "Gradient"}, {Add<TFastLineSeries>(), 4, "Stairs"},
                        {Add<TChartShape>(), 14, "Inv. Pyramid"}, {Add<TBarSeries>(), 11, "Side All"}};
  for (const Case& c : cases) {
    const std::vector<std::string> captions = Captions(*c.series);
    ASSERT_EQ(captions.size(), c.count) << c.series->ClassName();
    EXPECT_EQ(captions.front(), "Normal");
    EXPECT_EQ(captions.back(), c.last) << c.series->ClassName();
  }
}

TEST_F(Gallery, SubStylesChangeWhatTheyName) {
  auto* line = Add<TLineSeries>();
  // Each index selects one sub style, checked here through the setting it changes, such as a line
  // height of 5 for index 3.
  line->SetSubGallery(3);
  EXPECT_EQ(line->LineHeight(), 5);
  auto* point = Add<TPointSeries>();
  point->SetSubGallery(9);
  EXPECT_EQ(point->Pointer().Style(), psCircle);
  EXPECT_EQ(point->Pointer().HorizSize(), 8);
  auto* area = Add<TAreaSeries>();
  area->SetSubGallery(7);
  EXPECT_EQ(area->MultiArea(), maStacked100);
  auto* fast = Add<TFastLineSeries>();
  fast->SetSubGallery(2);
  EXPECT_TRUE(fast->LinePen().SmallDots());
  auto* shape = Add<TChartShape>();
  shape->SetSubGallery(8);
  EXPECT_EQ(shape->Style(), chasCube);
}

TEST_F(Gallery, ABarStackedInTheGalleryGetsASecondBar) {
  auto* bar = Add<TBarSeries>("Bar1");
  // With no count given, a bar fills six sample points.
  bar->FillSampleValues();
  EXPECT_EQ(bar->Count(), 6);
  // Sub style 6 adds a second bar to the chart with as many sample points as the first, stacks the
  // bars and hides the marks.
  bar->SetSubGallery(6);
  ASSERT_EQ(chart->SeriesCount(), 2);
  auto* second = dynamic_cast<TBarSeries*>(chart->GetSeries(1));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->Count(), 6);
  EXPECT_EQ(second->NumSampleValues(), 6);
  EXPECT_EQ(bar->MultiBar(), mbStacked);
  EXPECT_FALSE(bar->Marks().Visible());
  // Preparing for the gallery sets the gradient style, a width of 85 percent and a dark pen of
  // 130.
  bar->PrepareForGallery(true);
  EXPECT_EQ(bar->BarStyle(), bsRectGradient);
  EXPECT_EQ(bar->BarWidthPercent(), 85);
  EXPECT_EQ(bar->DarkPen(), 130);
}

TEST_F(Gallery, SampleValues) {
  auto* line = Add<TLineSeries>();
  // A negative count is refused with a ChartException.
  EXPECT_THROW(line->FillSampleValues(-1), ChartException);
  // A line fills 25 sample points, none negative, and they do not count as manual data.
  line->FillSampleValues();
  EXPECT_EQ(line->Count(), 25);
  EXPECT_FALSE(line->HasManualData);
  for (int i = 0; i < line->Count(); ++i) EXPECT_GE(line->GetyValue(i), 0);
  auto* shape = Add<TChartShape>();
  shape->FillSampleValues();
  EXPECT_EQ(shape->Count(), 2);
  for (int i = 0; i < 100; ++i) {
    // RandomValue(3) always lies in 0..2.
    const int v = TChartSeries::RandomValue(3);
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 3);
  }
}

TEST_F(Gallery, ListsOfSeriesAndOfSourceValueListsAndNewFunctions) {
  auto* a = Add<TLineSeries>("Steps");
  a->SetTitle("Daily steps");
  auto* b = Add<TBarSeries>("Bars");
  // A series hidden from the editor is left out of the list.
  b->SetShowInEditor(false);
  TStringList items;
  int changes = 0;
  items.OnChange = [&changes](TObject*) { ++changes; };
  // The list shows the series title rather than its name and keeps the series pointer as the
  // item's object. OnChange fires once for the whole fill.
  FillSeriesItems(items, chart->SeriesList().Items(), true);
  EXPECT_EQ(items.Lines(), std::vector<std::string>{"Daily steps"});
  EXPECT_EQ(items.Objects(0), reinterpret_cast<std::intptr_t>(a));
  EXPECT_EQ(changes, 1);

  b->SetDataSource(a);
  std::vector<std::string> lists;
  // b is fed by a, so the value lists offered are a's X and Y; a has no source, so nothing is
  // offered.
  chart->FillValueSourceItems(b->YValues(), [&lists](const std::string& Name) { lists.push_back(Name); });
  EXPECT_EQ(lists, (std::vector<std::string>{"X", "Y"}));
  lists.clear();
  chart->FillValueSourceItems(a->YValues(), [&lists](const std::string& Name) { lists.push_back(Name); });
  EXPECT_TRUE(lists.empty());

  // The new function is named VodFunction1, owned by the form that owns the series, and attached
  // to b.
  TVodFunction* function = CreateNewVodFunction(b, VodClassOf<TVodMovingFunction, TComponent>());
  EXPECT_EQ(function->Name(), "VodFunction1");
  EXPECT_EQ(function->Owner(), &form);
  EXPECT_EQ(b->Function(), function);
}

}  // namespace
}  // namespace lt::test
