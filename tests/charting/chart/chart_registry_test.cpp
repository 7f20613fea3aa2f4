/*
 * Tests the global series and tool registries and the helpers built on them. Registration ignores
 * repeats and makes classes nameable in streams, gallery names come from the registry or else the
 * class name, and new, cloned and retyped series take the next free SeriesN name. Retyping
 * replaces the series object but keeps its name, title, points, handlers, tool links and
 * data-source links in both directions. The fixture's destructor unregisters the test classes,
 * because the registries outlive each test and a left-over entry would change the counts the next
 * test checks. The palette, legend painting and theme checks run without the fixture.
 */
#include <gtest/gtest.h>

#include "chart_fixture.h"
#include "charting/chart/chart_registry.h"
#include "charting/texts/vod_const.h"

namespace lt::test {
namespace {

// Empty subclasses give distinct classes to register, create and retype, with no behaviour of
// their own.
class DotSeries : public TChartSeries {
public:
  using TChartSeries::TChartSeries;
};

class BlockSeries : public TChartSeries {
public:
  using TChartSeries::TChartSeries;
};

class NoteTool : public TVodCustomToolSeries {
public:
  using TVodCustomToolSeries::TVodCustomToolSeries;
};

// Takes its test classes out of the registries again.
class ChartRegistry : public ::testing::Test {
protected:
  ~ChartRegistry() override {
    UnRegisterVodSeries({SeriesClassOf<DotSeries>(), SeriesClassOf<BlockSeries>()});
    UnRegisterVodTools({ToolClassOf<NoteTool>()});
  }
  // Counts the registry entries for one class, because a class may have more than one entry.
  int EntriesOf(TChartSeriesClass Class) {
    int count = 0;
    for (int i = 0; i < VodSeriesTypes().Count(); ++i) count += VodSeriesTypes().Get(i)->SeriesClass == Class;
    return count;
  }
};

TEST_F(ChartRegistry, SeriesClassesRegisterOncePerSubIndexZero) {
  const TChartSeriesClass dots = SeriesClassOf<DotSeries>();
  RegisterVodSeries(dots, "Dots");
  // A second registration of the same class is ignored, so the first description stays.
  RegisterVodSeries(dots, "Dots again");
  EXPECT_EQ(EntriesOf(dots), 1);
  const TVodSeriesType* entry = VodSeriesTypes().Find(dots);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->Description, "Dots");
  // Defaults taken when only a description is passed.
  EXPECT_EQ(entry->GalleryPage, "Standard");
  EXPECT_EQ(entry->NumGallery, 2);
  // A registration with other gallery arguments adds a second entry for the same class.
  RegisterVodSeriesFunction(dots, nullptr, "Dots 3D", "Standard", 1, 1);
  EXPECT_EQ(EntriesOf(dots), 2);
  EXPECT_TRUE(ComponentClasses().Contains("DotSeries"));  // streams can name it

  // Unregistering removes every entry of the class.
  UnRegisterVodSeries({dots});
  EXPECT_EQ(EntriesOf(dots), 0);
  EXPECT_EQ(VodSeriesTypes().Find(dots), nullptr);
}

TEST_F(ChartRegistry, GalleryNamesComeFromTheRegistryOrTheClass) {
  RegisterVodSeries(SeriesClassOf<DotSeries>(), "Dots", "Other", 1);
  DotSeries dots(nullptr);
  BlockSeries blocks(nullptr);
  EXPECT_EQ(GetGallerySeriesName(&dots), "Dots");
  // A class that is not registered falls back to its class name.
  EXPECT_EQ(GetGallerySeriesName(&blocks), "BlockSeries");
}

TEST_F(ChartRegistry, ToolClassesRegisterOnce) {
  const int before = VodToolTypes().Count();
  // The list holds the same class twice, yet only one entry is added.
  RegisterVodTools({ToolClassOf<NoteTool>(), ToolClassOf<NoteTool>()});
  EXPECT_EQ(VodToolTypes().Count(), before + 1);
  EXPECT_TRUE(ComponentClasses().Contains("NoteTool"));
  UnRegisterVodTools({ToolClassOf<NoteTool>()});
  EXPECT_EQ(VodToolTypes().IndexOf(ToolClassOf<NoteTool>()), -1);
}

TEST(ColorPalettes, SixteenNamedPalettes) {
  const std::vector<std::string> names{"Velmora", "Excel",    "Victorian", "Pastels",    "Solid", "Classic",
                                       "Web",     "Modern",   "Rainbow",   "Win. XP",    "Mac OS", "Win. Vista",
                                       "Gray scale", "Opera", "Warm",      "Cool"};
  EXPECT_EQ(ColorPalettes().Lines(), names);
  // Colour counts per palette, in name order; the first palette has no colours of its own.
  const std::size_t counts[] = {0, 22, 11, 14, 8, 12, 9, 14, 25, 13, 16, 15, 15, 12, 8, 8};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(TColorPalettes::Colors(i).size(), counts[i]) << names[i];
  EXPECT_EQ(TColorPalettes::Colors(1).front(), 0xFF9999);
  EXPECT_EQ(TColorPalettes::Colors(15).back(), 0x637B1D);

  TStringList items;
  // With true, a "Default" row comes first, so each palette sits one row below its index and the
  // row's object holds that index: Pastels is palette 3 at row 4.
  TColorPalettes::AddTo(items, true);
  ASSERT_EQ(items.Count(), 17);
  EXPECT_EQ(items.Strings(0), "Default");
  EXPECT_EQ(items.Objects(0), 0);
  EXPECT_EQ(items.Strings(4), "Pastels");
  EXPECT_EQ(items.Objects(4), 3);
}

TEST(ColorPalettes, ApplyingAPaletteRecoloursAutomaticSeries) {
  PaintedChart chart;
  LogSeries* automatic = chart.AddLogSeries("A");
  LogSeries* own = chart.AddLogSeries("B");
  own->SetSeriesColor(clRed);
  // Only a series still on automatic colour takes the palette's first colour; the one given clRed
  // keeps it.
  TColorPalettes::ApplyPalette(&chart, 4);
  EXPECT_EQ(chart.ColorPaletteIndex(), 4);
  EXPECT_EQ(chart.ColorPalette, TColorPalettes::Colors(4));
  EXPECT_EQ(automatic->GetSeriesColor(), 0xFF0000);  // Solid's first colour
  EXPECT_EQ(own->GetSeriesColor(), clRed);

  // Index 0 and index 16, one past the last palette, both leave the chart with an empty palette,
  // while the index is stored as given.
  for (int index : {0, 16}) {
    chart.SetColorPaletteIndex(index);
    EXPECT_TRUE(chart.ColorPalette.empty());
    EXPECT_EQ(chart.ColorPaletteIndex(), index);
  }
  const TColor colors[] = {clLime, clAqua};
  // The third argument is the last index used: 1 takes both entries of the two-colour array, while
  // -1 takes none and empties the palette.
  TColorPalettes::ApplyPalette(&chart, colors, 1);
  EXPECT_EQ(chart.ColorPalette, (std::vector<TColor>{clLime, clAqua}));
  EXPECT_EQ(automatic->GetSeriesColor(), clLime);
  TColorPalettes::ApplyPalette(&chart, colors, -1);
  EXPECT_TRUE(chart.ColorPalette.empty());
}

TEST_F(ChartRegistry, NewSeriesAreNamedAndPlaced) {
  TComponent form(nullptr);
  PaintedChart chart(400, 300, &form);
  // Each series takes the next free SeriesN name on the form, and GetNewSeriesName reports the
  // next name without creating a series.
  TChartSeries* first = CreateNewSeries(&form, &chart, SeriesClassOf<DotSeries>());
  TChartSeries* second = CreateNewSeries(&form, &chart, SeriesClassOf<DotSeries>());
  EXPECT_EQ(first->Name(), "Series1");
  EXPECT_EQ(second->Name(), "Series2");
  EXPECT_EQ(first->Owner(), &form);
  EXPECT_EQ(chart.SeriesCount(), 2);
  EXPECT_EQ(GetNewSeriesName(&form), "Series3");

  // A chart that owns one of its series owns the new ones too.
  PaintedChart owning;
  // This first series is created with no owner and ends up owned by the chart, so the next one
  // follows the chart instead of the form.
  CreateNewSeries(nullptr, &owning, SeriesClassOf<DotSeries>());
  TChartSeries* third = CreateNewSeries(&form, &owning, SeriesClassOf<DotSeries>());
  EXPECT_EQ(third->Owner(), &owning);
}

TEST_F(ChartRegistry, ChangingTheTypeCarriesEverythingOver) {
  RegisterVodSeries(SeriesClassOf<BlockSeries>(), "Blocks");
  TComponent form(nullptr);
  PaintedChart chart(400, 300, &form);
  TChartSeries* a = CreateNewSeries(&form, &chart, SeriesClassOf<DotSeries>());
  TChartSeries* b = CreateNewSeries(&form, &chart, SeriesClassOf<DotSeries>());
  a->AddXY(1, 5);
  a->SetTitle("Steps");
  int clicks = 0;
  a->OnClick = [&](TChartSeries*, int, TMouseButton, TShiftState, int, int) { ++clicks; };
  auto* tool = chart.Tools().Add<NoteTool>();
  tool->SetSeries(a);

  TChartSeries* same = a;
  // Changing to the class the series already has leaves the same object in place.
  ChangeSeriesType(same, SeriesClassOf<DotSeries>());
  EXPECT_EQ(same, a);

  TChartSeries* changed = a;
  // A different class builds a new object at the same position in the chart. It carries over the
  // name, title, points, click handler and tool link, and it is found in the form under the old
  // name.
  ChangeSeriesType(changed, SeriesClassOf<BlockSeries>());
  ASSERT_NE(changed, a);
  EXPECT_EQ(changed->ClassName(), "BlockSeries");
  EXPECT_EQ(changed->Name(), "Series1");
  EXPECT_EQ(changed->Title(), "Steps");
  EXPECT_EQ(changed->Count(), 1);
  EXPECT_EQ(chart.GetSeries(0), changed);
  EXPECT_EQ(chart.GetSeries(1), b);
  EXPECT_EQ(chart.SeriesCount(), 2);
  EXPECT_EQ(tool->Series(), changed);
  // Calling the carried-over handler reaches the test's counter.
  changed->OnClick(changed, 0, mbLeft, 0, 0, 0);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(form.FindComponent("Series1"), changed);

  // Retypes every series; the second one keeps its name Series2.
  ChangeAllSeriesType(&chart, SeriesClassOf<BlockSeries>());
  EXPECT_EQ(chart.GetSeries(1)->ClassName(), "BlockSeries");
  EXPECT_EQ(chart.GetSeries(1)->Name(), "Series2");
}

// Feeder -> S -> Dependant, and a second dependant fed by S and by Feeder together.
TEST_F(ChartRegistry, ChangingTheTypeOfAFedSeriesKeepsItsSourceAndMovesItsDependants) {
  RegisterVodSeries(SeriesClassOf<BlockSeries>(), "Blocks");
  TComponent form(nullptr);
  PaintedChart chart(400, 300, &form);
  TChartSeries* feeder = CreateNewSeries(&form, &chart, SeriesClassOf<DotSeries>());
  TChartSeries* series = CreateNewSeries(&form, &chart, SeriesClassOf<DotSeries>());
  TChartSeries* dependant = CreateNewSeries(&form, &chart, SeriesClassOf<DotSeries>());
  TChartSeries* twoSources = CreateNewSeries(&form, &chart, SeriesClassOf<DotSeries>());
  feeder->AddXY(1, 10);
  feeder->AddXY(2, 20);
  series->SetDataSource(feeder);
  dependant->SetDataSource(series);
  twoSources->SetDataSource(series);
  // Adds the feeder as a second source without clearing the first, so twoSources reads series and
  // then feeder.
  twoSources->InternalSetDataSource(feeder, false);
  ASSERT_EQ(dependant->Count(), 2);
  const TChartSeries* old = series;

  // series is passed by reference and comes back pointing at the new object.
  ChangeSeriesType(series, SeriesClassOf<BlockSeries>());
  ASSERT_NE(series, old);
  EXPECT_EQ(series->ClassName(), "BlockSeries");
  // Its own source feeds the new series, and only it.
  EXPECT_EQ(series->DataSource(), feeder);
  // The new series is added after the feeder's other dependant.
  EXPECT_EQ(feeder->LinkedSeries(), (std::vector<TChartSeries*>{twoSources, series}));
  EXPECT_EQ(series->Count(), 2);
  // Its dependants take their points from the new series and keep them.
  EXPECT_EQ(dependant->DataSources().Items(), std::vector<TComponent*>{series});
  // twoSources loses the old series and gets the new one at the end of its sources.
  EXPECT_EQ(twoSources->DataSources().Items(), (std::vector<TComponent*>{feeder, series}));
  EXPECT_EQ(series->LinkedSeries(), (std::vector<TChartSeries*>{dependant, twoSources}));
  ASSERT_EQ(dependant->Count(), 2);
  EXPECT_EQ(dependant->GetyValue(1), 20);

  // Changes run down the chain again: one point at a time, and refills.
  feeder->AddXY(3, 30);
  // A point added at the head runs through series down to dependant.
  EXPECT_EQ(series->Count(), 3);
  ASSERT_EQ(dependant->Count(), 3);
  EXPECT_EQ(dependant->GetyValue(2), 30);
  // A clear and a refill inside one update leave dependant with only the new point.
  feeder->BeginUpdate();
  feeder->Clear();
  feeder->AddXY(5, 50);
  feeder->EndUpdate();
  ASSERT_EQ(dependant->Count(), 1);
  EXPECT_EQ(dependant->GetyValue(0), 50);

  // The dependant of a dependant follows when the middle one changes type too.
  TChartSeries* last = CreateNewSeries(&form, &chart, SeriesClassOf<DotSeries>());
  last->SetDataSource(dependant);
  // Retyping the middle series: last keeps following it, it keeps its own source, and the new
  // object goes to the end of series' dependants.
  ChangeSeriesType(dependant, SeriesClassOf<BlockSeries>());
  EXPECT_EQ(last->DataSource(), dependant);
  EXPECT_EQ(dependant->DataSource(), series);
  EXPECT_EQ(series->LinkedSeries(), (std::vector<TChartSeries*>{twoSources, dependant}));
  // Clearing series empties last, two links down the chain.
  series->Clear();
  EXPECT_EQ(last->Count(), 0);
  // Five series in all: each retype replaced an object without adding one.
  EXPECT_EQ(chart.SeriesCount(), 5);
}

TEST_F(ChartRegistry, ClonesAreCopiesOfTheSameClass) {
  RegisterVodSeries(SeriesClassOf<DotSeries>(), "Dots");
  TComponent form(nullptr);
  PaintedChart chart(400, 300, &form);
  TChartSeries* a = CreateNewSeries(&form, &chart, SeriesClassOf<DotSeries>());
  a->AddXY(2, 3);
  // The clone goes onto the same chart under the next free name, since a is Series1.
  TChartSeries* clone = CloneChartSeries(a);
  EXPECT_EQ(clone->ClassName(), "DotSeries");
  EXPECT_EQ(clone->Name(), "Series2");
  EXPECT_EQ(clone->ParentChart(), &chart);
  EXPECT_EQ(clone->YValues()->Value(0), 3);

  RegisterVodTools({ToolClassOf<NoteTool>()});
  auto* tool = chart.Tools().Add<NoteTool>();
  tool->SetSeries(a);
  // The tool clone takes the first free ChartTool name and keeps its series link.
  TVodCustomTool* toolClone = CloneChartTool(tool, &form);
  EXPECT_EQ(toolClone->Name(), "ChartTool1");
  EXPECT_EQ(dynamic_cast<NoteTool*>(toolClone)->Series(), a);
}

TEST(ChartSeriesLegend, PaintsTheSymbolOnAnyCanvas) {
  TBitmap bitmap;
  bitmap.SetSize(40, 20);
  LogSeries lone(nullptr);
  lone.SetSeriesColor(clRed);
  // The series has no chart, so one is lent for the call and removed afterwards; the symbol still
  // paints in the series colour at (10, 10).
  PaintSeriesLegend(&lone, &bitmap.Canvas(), {5, 5, 25, 15}, nullptr);
  EXPECT_EQ(lone.ParentChart(), nullptr);  // the chart lent for the call is gone again
  EXPECT_EQ(bitmap.Canvas().GetPixel(10, 10), clRed);

  PaintedChart chart;
  LogSeries* placed = chart.AddLogSeries("A");
  placed->SetSeriesColor(clBlue);
  // A series already on a chart paints through that chart, which keeps the series and gets its
  // recording canvas back on its own surface afterwards.
  PaintSeriesLegend(placed, &bitmap.Canvas(), {5, 5, 25, 15}, nullptr);
  EXPECT_EQ(bitmap.Canvas().GetPixel(10, 10), clBlue);
  EXPECT_EQ(placed->ParentChart(), &chart);
  EXPECT_EQ(chart.Recording->TargetCanvas, &chart.Recording->Surface().Canvas());  // pointed back
}

TEST(ChartTheme, TheBaseThemeVisitsEveryAxis) {
  class CountingTheme : public TChartTheme {
  public:
    using TChartTheme::TChartTheme;
    int Axes = 0;
    void ChangeAxis(TChartAxis*) override { ++Axes; }
  };
  TChart chart(nullptr);
  CountingTheme theme(&chart);
  // A default chart passes six axes to ChangeAxis.
  theme.Apply();
  EXPECT_EQ(theme.Axes, 6);
  EXPECT_EQ(theme.Description(), "Default");

  TVodDragObject drag(TChartClickedPart{cpTitle, -1, nullptr, nullptr});
  // An accepted drop and a refused drop report different cursors.
  EXPECT_EQ(drag.GetDragCursor(true, 0, 0), 2020);
  EXPECT_EQ(drag.GetDragCursor(false, 0, 0), crNoDrop);
}

}  // namespace
}  // namespace lt::test
