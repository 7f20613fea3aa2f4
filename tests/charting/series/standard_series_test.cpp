// The series types registered at start-up: their gallery entries, a class name as a
// stream gives it creating the right series, and the names and pictures of their editors.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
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
#include "charting/utils/load_bitmap.h"
#include "platform/graphics/bitmap.h"

namespace lt {
namespace {

// One expected row per standard series type, checked against the series registry, against created
// instances and against their editors.
struct Registered {
  const char* ClassName;
  TChartSeriesClass Class;
  // Compared verbatim, including the "\r" inside the two-word names.
  const char* Description;
  int NumGallery;
  // The class name that GetEditorClass is expected to return for a series of this type.
  const char* Editor;
  // The made series is of the expected type.
  bool (*IsOfType)(const TChartSeries*);
};

// The type check compares typeid, so an object of a class derived from T would fail where a
// dynamic_cast would pass.
template <class T>
Registered Entry(const char* ClassName, const char* Description, int NumGallery, const char* Editor) {
  return {ClassName, SeriesClassOf<T>(), Description, NumGallery, Editor,
          [](const TChartSeries* S) { return typeid(*S) == typeid(T); }};
}

// In the order RegisterVodStandardSeries registers them, the shape last.
const Registered Standard[] = {
    Entry<TLineSeries>("TLineSeries", "Line", 2, "TCustomSeriesEditor"),
    Entry<TBarSeries>("TBarSeries", "Bar", 2, "TBarSeriesEditor"),
    Entry<THorizBarSeries>("THorizBarSeries", "Horizontal\rBar", 2, "TBarSeriesEditor"),
    Entry<TAreaSeries>("TAreaSeries", "Area", 2, "TAreaSeriesEditor"),
    Entry<TPointSeries>("TPointSeries", "Point", 2, "TSeriesPointerEditor"),
    Entry<TPieSeries>("TPieSeries", "Pie", 1, "TPieSeriesEditor"),
    Entry<TFastLineSeries>("TFastLineSeries", "Fast Line", 2, "TFastLineSeriesEditor"),
    Entry<THorizLineSeries>("THorizLineSeries", "Horizontal\rLine", 1, "TCustomSeriesEditor"),
    Entry<THorizAreaSeries>("THorizAreaSeries", "Horizontal\rArea", 1, "TAreaSeriesEditor"),
    Entry<TChartShape>("TChartShape", "Shape", 2, "TChartShapeEditor"),
};

// Returns the registry position of the first entry with this series class, or -1 if there is none.
int IndexOf(TChartSeriesClass Class) {
  for (int i = 0; i < VodSeriesTypes().Count(); ++i)
    if (VodSeriesTypes().Get(i)->SeriesClass == Class) return i;
  return -1;
}

// Each row must be found by class, on the "Standard" page, with its description and gallery count,
// no function class and SubIndex 0.
TEST(StandardSeries, RegisteredBeforeMainUnderTheirGalleryNames) {
  // Starting at -1 lets the first type sit at index 0.
  int previous = -1;
  for (const Registered& r : Standard) {
    const TVodSeriesType* entry = VodSeriesTypes().Find(r.Class);
    // ASSERT rather than EXPECT, because entry is dereferenced just below.
    ASSERT_NE(entry, nullptr) << r.ClassName;
    EXPECT_EQ(entry->Description, r.Description) << r.ClassName;
    EXPECT_EQ(entry->GalleryPage, "Standard") << r.ClassName;
    EXPECT_EQ(entry->NumGallery, r.NumGallery) << r.ClassName;
    EXPECT_EQ(entry->FunctionClass, nullptr) << r.ClassName;
    EXPECT_EQ(entry->SubIndex, 0) << r.ClassName;
    // The shape's position is not checked; the other types must appear in strictly increasing
    // registry order.
    if (r.Class != SeriesClassOf<TChartShape>()) {
      EXPECT_GT(IndexOf(r.Class), previous) << r.ClassName << " out of order";
      previous = IndexOf(r.Class);
    }
  }
}

// Creates each type from its class name string, the way loading from a stream would, with a common
// owner.
TEST(StandardSeries, AClassNameFromAStreamCreatesThatSeries) {
  TComponent owner(nullptr);
  for (const Registered& r : Standard) {
    std::unique_ptr<TComponent> made = ComponentClasses().Create(r.ClassName, &owner);
    // Released so that made does not delete the series at the end of each pass.
    auto* series = dynamic_cast<TChartSeries*>(made.release());  // the owner frees it
    ASSERT_NE(series, nullptr) << r.ClassName;
    EXPECT_TRUE(r.IsOfType(series)) << r.ClassName << " made a " << series->ClassName();
    EXPECT_EQ(series->ClassName(), r.ClassName);
    EXPECT_EQ(series->Owner(), &owner);
    // The gallery name of an instance matches its registered description.
    EXPECT_EQ(GetGallerySeriesName(series), r.Description);
  }
}

// Neither a repeated registration nor a second user's initialization and finalization pairs may
// change the number of registered types.
TEST(StandardSeries, RegisteringAgainAddsNothing) {
  const int count = VodSeriesTypes().Count();
  RegisterVodStandardSeries();
  VodSeriesInitialization();  // a second user of the unit
  VodSeriesFinalization();
  VodShapeInitialization();
  VodShapeFinalization();
  EXPECT_EQ(VodSeriesTypes().Count(), count);
}

// A clone made from a series on a chart keeps its exact type, its parent chart and its points.
TEST(StandardSeries, ACopyOfASeriesOnAChartKeepsItsType) {
  TChart chart(nullptr);
  TChartSeries* bars = CreateNewSeries(nullptr, &chart, SeriesClassOf<THorizBarSeries>());
  // A single point, so that Count() == 1 on the copy shows the data was copied.
  bars->Add(3);
  TChartSeries* copy = CloneChartSeries(bars);
  EXPECT_NE(dynamic_cast<THorizBarSeries*>(copy), nullptr);
  EXPECT_EQ(copy->ParentChart(), &chart);
  EXPECT_EQ(copy->Count(), 1);
  EXPECT_EQ(GetGallerySeriesName(copy), "Horizontal\rBar");
}

// Every registered series type, made as a stream would make it, names its editor and has
// a picture of its own.
TEST(StandardSeries, EveryRegisteredTypeNamesItsEditorAndHasAPicture) {
  TComponent owner(nullptr);
  // Walks the registry rather than the table, so a type registered but missing from Standard fails
  // the test.
  for (int i = 0; i < VodSeriesTypes().Count(); ++i) {
    const TVodSeriesType* entry = VodSeriesTypes().Get(i);
    // Entries with no series class have nothing to create.
    if (!entry->SeriesClass) continue;
    const auto standard = std::find_if(std::begin(Standard), std::end(Standard),
                                       [&](const Registered& r) { return r.Class == entry->SeriesClass; });
    // Stops here, because standard is dereferenced on the following lines.
    ASSERT_NE(standard, std::end(Standard)) << entry->SeriesClass->Name << " registered but not listed here";
    std::unique_ptr<TComponent> made = ComponentClasses().Create(entry->SeriesClass->Name, &owner);
    const auto* series = dynamic_cast<TChartSeries*>(made.release());  // the owner frees it
    ASSERT_NE(series, nullptr);
    EXPECT_EQ(series->GetEditorClass(), standard->Editor) << standard->ClassName;
    TBitmap picture;
    // A false return means no picture was found for the class or its parents. Editor pictures are
    // 16 by 16.
    ASSERT_TRUE(VodGetBitmapEditor(*series, picture)) << standard->ClassName;
    EXPECT_EQ(picture.Width(), 16) << standard->ClassName;
    EXPECT_EQ(picture.Height(), 16) << standard->ClassName;
  }
}

// A line series subclass with no picture of its own.
class TDottedLineSeries : public TLineSeries {
public:
  using TLineSeries::TLineSeries;
};

// Derives directly from TChartSeries, so it has no picture anywhere up the chain.
class TPlainSeries : public TChartSeries {
public:
  using TChartSeries::TChartSeries;
};

// The picture of the class, else of its parent class; the panel draws it where it is told.
TEST(StandardSeries, ATypeWithoutAPictureShowsItsParentsAndThePanelDrawsIt) {
  TLineSeries line(nullptr);
  TDottedLineSeries dotted(nullptr);
  TPlainSeries plain(nullptr);
  TBitmap ofLine;
  TBitmap ofDotted;
  ASSERT_TRUE(VodGetBitmapEditor(line, ofLine));
  ASSERT_TRUE(VodGetBitmapEditor(dotted, ofDotted));
  // Equal images show that the subclass fell back to its parent's picture.
  EXPECT_EQ(ofDotted.Image(), ofLine.Image());
  TBitmap ofBars;
  TBarSeries bars(nullptr);
  ASSERT_TRUE(VodGetBitmapEditor(bars, ofBars));
  // The bar picture differs, so the lookup does not return one image for every type.
  EXPECT_NE(ofBars.Image(), ofLine.Image());
  // The odd 3 by 2 size shows whether a failed lookup touches the bitmap.
  TBitmap none(3, 2);
  EXPECT_FALSE(VodGetBitmapEditor(plain, none));  // neither it nor TChartSeries has one
  EXPECT_EQ(none.Width(), 3);

  TChart chart(nullptr);
  TBitmap target(40, 30);
  target.Canvas().Brush().SetColor(clWhite);
  target.Canvas().FillRect({0, 0, 40, 30});
  // No picture for plain, so nothing is drawn and every pixel stays white.
  chart.VodDrawBitmapEditor(&target.Canvas(), &plain, 10, 5);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(target.Canvas().GetPixel(x, y), clWhite) << x << "," << y;
  // The 16 by 16 picture is drawn with its corner at (10,5), covering x 10 to 25 and y 5 to 20.
  chart.VodDrawBitmapEditor(&target.Canvas(), &line, 10, 5);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      ASSERT_EQ(target.Canvas().GetPixel(10 + x, 5 + y), ofLine.Canvas().GetPixel(x, y)) << x << "," << y;
  // The pixels just left of the picture and just past its far corner stay white, so it is neither
  // shifted nor scaled.
  EXPECT_EQ(target.Canvas().GetPixel(9, 5), clWhite);
  EXPECT_EQ(target.Canvas().GetPixel(26, 21), clWhite);
}

}  // namespace
}  // namespace lt
