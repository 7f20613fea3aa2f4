// The series types registered at start-up: their gallery entries, and a class name as a
// stream gives it creating the right series.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "charting/chart/chart_registry.h"
#include "charting/series/area_series.h"
#include "charting/series/bar_series.h"
#include "charting/series/fast_line_series.h"
#include "charting/series/line_series.h"
#include "charting/series/pie_series.h"
#include "charting/series/shape_series.h"
#include "charting/series/standard_series.h"

namespace lt {
namespace {

struct Registered {
  const char* ClassName;
  TChartSeriesClass Class;
  const char* Description;
  int NumGallery;
  // The made series is of the expected type.
  bool (*IsOfType)(const TChartSeries*);
};

template <class T>
Registered Entry(const char* ClassName, const char* Description, int NumGallery) {
  return {ClassName, SeriesClassOf<T>(), Description, NumGallery,
          [](const TChartSeries* S) { return typeid(*S) == typeid(T); }};
}

// In the order RegisterVodStandardSeries registers them, the shape last.
const Registered Standard[] = {
    Entry<TLineSeries>("TLineSeries", "Line", 2),
    Entry<TBarSeries>("TBarSeries", "Bar", 2),
    Entry<THorizBarSeries>("THorizBarSeries", "Horizontal\rBar", 2),
    Entry<TAreaSeries>("TAreaSeries", "Area", 2),
    Entry<TPointSeries>("TPointSeries", "Point", 2),
    Entry<TPieSeries>("TPieSeries", "Pie", 1),
    Entry<TFastLineSeries>("TFastLineSeries", "Fast Line", 2),
    Entry<THorizLineSeries>("THorizLineSeries", "Horizontal\rLine", 1),
    Entry<THorizAreaSeries>("THorizAreaSeries", "Horizontal\rArea", 1),
    Entry<TChartShape>("TChartShape", "Shape", 2),
};

int IndexOf(TChartSeriesClass Class) {
  for (int i = 0; i < VodSeriesTypes().Count(); ++i)
    if (VodSeriesTypes().Get(i)->SeriesClass == Class) return i;
  return -1;
}

TEST(StandardSeries, RegisteredBeforeMainUnderTheirGalleryNames) {
  int previous = -1;
  for (const Registered& r : Standard) {
    const TVodSeriesType* entry = VodSeriesTypes().Find(r.Class);
    ASSERT_NE(entry, nullptr) << r.ClassName;
    EXPECT_EQ(entry->Description, r.Description) << r.ClassName;
    EXPECT_EQ(entry->GalleryPage, "Standard") << r.ClassName;
    EXPECT_EQ(entry->NumGallery, r.NumGallery) << r.ClassName;
    EXPECT_EQ(entry->FunctionClass, nullptr) << r.ClassName;
    EXPECT_EQ(entry->SubIndex, 0) << r.ClassName;
    if (r.Class != SeriesClassOf<TChartShape>()) {
      EXPECT_GT(IndexOf(r.Class), previous) << r.ClassName << " out of order";
      previous = IndexOf(r.Class);
    }
  }
}

TEST(StandardSeries, AClassNameFromAStreamCreatesThatSeries) {
  TComponent owner(nullptr);
  for (const Registered& r : Standard) {
    std::unique_ptr<TComponent> made = ComponentClasses().Create(r.ClassName, &owner);
    auto* series = dynamic_cast<TChartSeries*>(made.release());  // the owner frees it
    ASSERT_NE(series, nullptr) << r.ClassName;
    EXPECT_TRUE(r.IsOfType(series)) << r.ClassName << " made a " << series->ClassName();
    EXPECT_EQ(series->ClassName(), r.ClassName);
    EXPECT_EQ(series->Owner(), &owner);
    EXPECT_EQ(GetGallerySeriesName(series), r.Description);
  }
}

TEST(StandardSeries, RegisteringAgainAddsNothing) {
  const int count = VodSeriesTypes().Count();
  RegisterVodStandardSeries();
  VodSeriesInitialization();  // a second user of the unit
  VodSeriesFinalization();
  VodShapeInitialization();
  VodShapeFinalization();
  EXPECT_EQ(VodSeriesTypes().Count(), count);
}

TEST(StandardSeries, ACopyOfASeriesOnAChartKeepsItsType) {
  TChart chart(nullptr);
  TChartSeries* bars = CreateNewSeries(nullptr, &chart, SeriesClassOf<THorizBarSeries>());
  bars->Add(3);
  TChartSeries* copy = CloneChartSeries(bars);
  EXPECT_NE(dynamic_cast<THorizBarSeries*>(copy), nullptr);
  EXPECT_EQ(copy->ParentChart(), &chart);
  EXPECT_EQ(copy->Count(), 1);
  EXPECT_EQ(GetGallerySeriesName(copy), "Horizontal\rBar");
}

}  // namespace
}  // namespace lt
