// The pie's data: slice angles, the other slice, the slice lists, legend items, pages,
// sorting, several pies in one chart, copying, publishing and the gallery.

#include <algorithm>
#include <numbers>

#include "charting/texts/vod_const.h"
#include "series_fixture.h"
#include "platform/classes/properties.h"

namespace lt::test {
namespace {

// Converts degrees to radians, so stored angles can be compared in whole degrees.
constexpr double Degree = std::numbers::pi / 180;

using PieSeries = PieChart;

// The angles of every point, in whole degrees: start, middle, end.
std::vector<std::vector<int>> Degrees(const TPieSeries& Pie) {
  // Each angle is rounded to the nearest degree, which absorbs floating-point error such as
  // 35.9999.
  std::vector<std::vector<int>> result;
  for (const TPieAngle& a : Pie.Angles())
    result.push_back({static_cast<int>(std::lround(a.StartAngle / Degree)),
                      static_cast<int>(std::lround(a.MidAngle / Degree)),
                      static_cast<int>(std::lround(a.EndAngle / Degree))});
  return result;
}

TEST_F(PieSeries, SlicesShareTheTotalAngleByAbsoluteValue) {
  struct Case {
    std::vector<double> Values;
    int AngleSize, First, Last;
    std::vector<std::vector<int>> Angles;
  };
  // Angles follow absolute values: {−10, 30} has a total of 40, so −10 gets 90 degrees. Over 180
  // degrees, {1, 1} split at 90. When everything is zero, the first slice takes all and the others
  // sit at 360. Between 1 and 2 only 20 + 30 = 50 counts, so 20 gets 144 degrees and points
  // outside the range stay at zero.
  const Case cases[] = {
      {{10, 20, 30, 40}, 360, 0, 3, {{0, 18, 36}, {36, 72, 108}, {108, 162, 216}, {216, 288, 360}}},
      {{-10, 30}, 360, 0, 1, {{0, 45, 90}, {90, 225, 360}}},
      {{1, 1}, 180, 0, 1, {{0, 45, 90}, {90, 135, 180}}},
      {{5}, 360, 0, 0, {{0, 180, 360}}},
      // All zero: the first slice takes the whole pie.
      {{0, 0, 0}, 360, 0, 2, {{0, 180, 360}, {360, 360, 360}, {360, 360, 360}}},
      // Only the visible points share the pie.
      {{10, 20, 30, 40}, 360, 1, 2, {{0, 0, 0}, {0, 72, 144}, {144, 252, 360}, {0, 0, 0}}},
  };
  for (const Case& c : cases) {
    TPieSeries pie(nullptr);
    for (double v : c.Values) pie.Add(v);
    pie.SetAngleSize(c.AngleSize);
    // The visible range is set by hand, then CalcAngles is called directly without a paint.
    pie.FirstValueIndex = c.First;
    pie.LastValueIndex = c.Last;
    pie.CalcAngles();
    EXPECT_EQ(Degrees(pie), c.Angles) << c.Values.size() << " values, " << c.First << ".." << c.Last;
  }
}

TEST_F(PieSeries, AnglesOfAStaleRangeStopAtTheLastPoint) {
  TPieSeries* pie = AddPie({1, 2, 3, 4});
  chart.Paint();
  EXPECT_EQ(pie->LastValueIndex, 3);
  // After two deletes LastValueIndex still says 3. CalcAngles must stop at the last existing
  // point, giving 1 : 2 as 120 and 240 degrees.
  pie->Delete(3);
  pie->Delete(2);
  pie->CalcAngles();
  EXPECT_EQ(Degrees(*pie), (std::vector<std::vector<int>>{{0, 60, 120}, {120, 240, 360}}));
}

TEST_F(PieSeries, PointsAddedSinceThePaintHaveNoSliceYet) {
  TPieSeries* pie = AddPie({1, 1, 1, 1});
  pie->Marks().SetVisible(true);
  chart.Paint();
  // The new point has no angles until the next paint calculates them.
  pie->Add(4);
  EXPECT_FALSE(pie->HasAngles(4));
  // Clicks still find the slices there were, and none of the new point.
  EXPECT_EQ(pie->Clicked(300, 100), 0);
  int x = 0, y = 0;
  // Without angles, the selection point falls back to the circle's centre.
  pie->CalcSelectionPos(4, x, y);
  EXPECT_EQ((TPoint{x, y}), (TPoint{pie->CircleXCenter(), pie->CircleYCenter()}));
  chart.Recording->Clear();
  TSeriesMarkPosition position;
  // A point without angles draws no mark.
  pie->DrawMark(4, "new", position);
  EXPECT_TRUE(chart.Recording->Log.empty());
  // The next paint gives it one.
  chart.Paint();
  EXPECT_TRUE(pie->HasAngles(4));
}

TEST_F(PieSeries, ClearEmptiesAnglesAndSliceLists) {
  TPieSeries* pie = AddPie({1, 2});
  pie->ExplodedSlice().Put(1, 10);
  pie->SliceDepth().Put(0, 50);
  chart.Paint();
  // Clear also drops the angles, so clicks miss even though the circle rectangle is still set.
  pie->Clear();
  EXPECT_TRUE(pie->Angles().empty());
  EXPECT_EQ(pie->ExplodedSlice().Count(), 0);
  EXPECT_EQ(pie->SliceDepth().Count(), 0);
  EXPECT_EQ(pie->Clicked(300, 100), -1);
}

// ---- the other slice ----

class OtherSlice : public PieChart {
protected:
  // The fixture values total 100, so each value is also its percent.
  OtherSlice() : pie(AddPie({50, 30, 10, 4, 3, 2, 1})) {}
  std::vector<double> XValues() const {
    // Copies the raw X values of all points, including any appended other slice.
    return {pie->XValues()->Values(), pie->XValues()->Values() + pie->Count()};
  }
  TPieSeries* pie;
};

TEST_F(OtherSlice, PointsBelowAPercentGatherInOneSlice) {
  pie->OtherSlice().SetStyle(poBelowPercent);
  pie->OtherSlice().SetValue(5);
  chart.Paint();
  ASSERT_EQ(pie->Count(), 8);
  // Points below 5 percent (4, 3, 2, 1) get X −1. The appended other slice holds their sum, 10,
  // with the largest int as its X flag.
  EXPECT_EQ(XValues(), (std::vector<double>{0, 1, 2, -1, -1, -1, -1, 2147483647.0}));
  EXPECT_EQ(pie->GetyValue(7), 10);
  EXPECT_EQ(pie->GetXLabel(7), "Other");
  // The members count once: in the other slice.
  EXPECT_EQ(pie->PieValues()->TotalABS(), 100);
  EXPECT_EQ(Degrees(*pie)[2], (std::vector<int>{288, 306, 324}));
  for (int i = 3; i <= 6; ++i) {
    EXPECT_TRUE(pie->BelongsToOtherSlice(i));
    // Members span no angle: they sit at 324 degrees, between point 2 (288 to 324) and the other
    // slice (324 to 360).
    EXPECT_EQ(Degrees(*pie)[i], (std::vector<int>{324, 324, 324}));
  }
  EXPECT_EQ(Degrees(*pie)[7], (std::vector<int>{324, 342, 360}));
  // The legend lists the kept points and the other slice.
  EXPECT_EQ(pie->CountLegendItems(), 4);
  EXPECT_EQ(pie->LegendToValueIndex(2), 2);
  EXPECT_EQ(pie->LegendToValueIndex(3), 7);
  EXPECT_EQ(pie->LegendItemColor(3), pie->GetValueColor(7));
  // The slice's X flag is no axis position.
  EXPECT_EQ(pie->CalcXPos(7), 0);

  // Every paint builds it anew.
  chart.Paint();
  // Repainting replaces the other slice instead of adding a second one.
  EXPECT_EQ(pie->Count(), 8);
  pie->OtherSlice().SetStyle(poNone);
  chart.Paint();
  // With the style off, the next paint drops the slice and renumbers the X values.
  EXPECT_EQ(XValues(), (std::vector<double>{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(pie->CountLegendItems(), 7);
}

TEST_F(OtherSlice, PointsBelowAValueGatherWithTheirTextAndColour) {
  pie->OtherSlice().SetStyle(poBelowValue);
  pie->OtherSlice().SetValue(3);
  pie->OtherSlice().SetText("Rest");
  pie->OtherSlice().SetColor(clRed);
  chart.Paint();
  ASSERT_EQ(pie->Count(), 8);
  // Below the value 3, only 2 and 1 gather (3 itself is not below). Their sum is 3.
  EXPECT_EQ(XValues(), (std::vector<double>{0, 1, 2, 3, 4, -1, -1, 2147483647.0}));
  EXPECT_EQ(pie->GetyValue(7), 3);
  EXPECT_EQ(pie->GetXLabel(7), "Rest");
  EXPECT_EQ(pie->GetValueColor(7), clRed);
}

TEST_F(OtherSlice, NothingGathersFromAnEmptyPieOrBelowTheSmallestPoint) {
  pie->OtherSlice().SetStyle(poBelowValue);
  pie->OtherSlice().SetValue(1);
  chart.Paint();
  // No point is below 1, so no other slice is appended.
  EXPECT_EQ(pie->Count(), 7);
  TPieSeries* zeros = AddPie({0, 0});
  zeros->OtherSlice().SetStyle(poBelowPercent);
  zeros->OtherSlice().SetValue(50);
  chart.Paint();
  // A total of zero gives no percents, and nothing gathers.
  EXPECT_EQ(zeros->Count(), 2);
}

TEST_F(OtherSlice, ItsCustomMarkPositionOutlivesTheRebuild) {
  pie->OtherSlice().SetStyle(poBelowPercent);
  pie->OtherSlice().SetValue(5);
  chart.Paint();
  TSeriesMarkPosition position;
  position.LeftTop = {40, 50};
  position.Width = 30;
  // Putting a position marks it as custom. The rebuild at the next paint must keep it for the
  // other slice's index.
  pie->Marks().Positions().Put(7, position);
  chart.Paint();
  const TSeriesMarkPosition* kept = pie->Marks().Positions().Get(7);
  ASSERT_NE(kept, nullptr);
  EXPECT_TRUE(kept->Custom);
  EXPECT_EQ(kept->LeftTop, (TPoint{40, 50}));
}

TEST_F(OtherSlice, ItsOwnLegendListsTheMembers) {
  pie->OtherSlice().SetStyle(poBelowPercent);
  pie->OtherSlice().SetValue(5);
  TChartLegend* legend = pie->OtherSlice().Legend();
  // The other slice's legend starts hidden and belongs to the pie's chart.
  EXPECT_FALSE(legend->Visible());
  EXPECT_EQ(legend->Parent(), &chart);
  legend->SetVisible(true);
  chart.Paint();
  std::vector<std::string> texts;
  // Each recorded text is cut at its first '@'; only the part before it is compared.
  for (const std::string& t : chart.Texts()) texts.push_back(t.substr(0, t.find('@')));
  // The other slice's legend lists its members' values in point order.
  EXPECT_EQ(texts, (std::vector<std::string>{"4", "3", "2", "1"}));
  // Outside that drawing the pie's legend items are the kept points again.
  EXPECT_EQ(pie->CountLegendItems(), 4);
}

TEST_F(OtherSlice, ItsLegendFollowsThePieFromChartToChart) {
  TChartLegend* legend = pie->OtherSlice().Legend();
  legend->SetAlignment(laLeft);
  // Detaching the pie keeps the legend object but clears its parent.
  pie->SetParentChart(nullptr);
  ASSERT_NE(pie->OtherSlice().LegendIfAny(), nullptr);
  EXPECT_EQ(pie->OtherSlice().LegendIfAny()->Parent(), nullptr);
  PaintedChart other;
  pie->SetParentChart(&other);
  legend = pie->OtherSlice().LegendIfAny();
  // Attached to a new chart, the legend follows it and keeps its settings and its series.
  EXPECT_EQ(legend->Parent(), &other);
  EXPECT_EQ(legend->Series(), pie);
  EXPECT_EQ(legend->Alignment(), laLeft);
  EXPECT_FALSE(legend->Visible());
  // Detaches the pie from the stack chart before the test ends.
  pie->SetParentChart(nullptr);
}

// ---- the slice lists ----

TEST_F(PieSeries, SliceListsReadZeroBeyondTheirEnd) {
  TestChart host;
  TPieSeries pie(nullptr);
  host.AddSeries(&pie);
  TSliceValueList& list = pie.ExplodedSlice();
  // Indexes past the end or negative read as zero.
  EXPECT_EQ(list.Get(3), 0);
  EXPECT_EQ(list.Get(-1), 0);
  const int before = host.Invalidations;
  // Writing past the end pads the list with zeros. Each change invalidates the host once.
  list.Put(2, 15);
  EXPECT_EQ(list.Items(), (std::vector<int>{0, 0, 15}));
  EXPECT_EQ(host.Invalidations, before + 1);
  // Writing the same value again does not invalidate.
  list.Put(2, 15);
  EXPECT_EQ(host.Invalidations, before + 1);
  pie.SetParentChart(nullptr);
}

TEST_F(PieSeries, SliceListsFollowDeletedAndSwappedPoints) {
  TPieSeries* pie = AddPie({1, 2, 3});
  pie->ExplodedSlice().Put(2, 30);
  pie->ExplodedSlice().Put(1, 20);
  pie->SliceDepth().Put(0, 50);
  // Deleting point 1 removes its entry: {0, 20, 30} becomes {0, 30}. The depth list {50} is
  // shorter than index 1 and stays unchanged.
  pie->Delete(1);
  EXPECT_EQ(pie->ExplodedSlice().Items(), (std::vector<int>{0, 30}));
  EXPECT_EQ(pie->SliceDepth().Items(), (std::vector<int>{50}));
  // Before the swap, the depth list is padded to {50, 0}; the swap then gives {0, 50}.
  pie->SwapValueIndex(0, 1);
  EXPECT_EQ(pie->ExplodedSlice().Items(), (std::vector<int>{30, 0}));
  EXPECT_EQ(pie->SliceDepth().Items(), (std::vector<int>{0, 50}));  // grown to the points first
  EXPECT_EQ(pie->GetyValue(0), 3);
}

TEST_F(PieSeries, CheckOrderKeepsThePointsInXOrder) {
  TPieSeries* pie = AddPie({3, 1, 2});
  pie->XValues()->SetOrder(loNone);
  // CheckOrder forces ascending X order. The Y values are not moved.
  pie->CheckOrder();
  EXPECT_EQ(pie->XValues()->Order(), loAscending);
  EXPECT_EQ(pie->GetyValue(0), 3);  // the values keep their places
}

TEST_F(PieSeries, OrderedValuesAreSortedAtEachPaint) {
  TPieSeries* pie = AddPie();
  pie->Add(10, "a");
  pie->Add(40, "b");
  pie->Add(20, "c");
  pie->ExplodedSlice().Put(0, 5);
  pie->ExplodedSlice().Put(1, 6);
  pie->ExplodedSlice().Put(2, 7);
  // A descending order on the pie values sorts the points at each paint. Labels and explode
  // entries move with their values: 40/b/6, 20/c/7, 10/a/5.
  pie->PieValues()->SetOrder(loDescending);
  chart.Paint();
  EXPECT_EQ(pie->GetyValue(0), 40);
  EXPECT_EQ(pie->GetyValue(2), 10);
  EXPECT_EQ(pie->GetXLabel(0), "b");
  EXPECT_EQ(pie->GetXLabel(2), "a");
  EXPECT_EQ(pie->ExplodedSlice().Items(), (std::vector<int>{6, 7, 5}));
  // After sorting, X values are renumbered by position.
  EXPECT_EQ(pie->GetxValue(2), 2);
}

TEST_F(PieSeries, ExplodeBiggestExplodesTheFirstLargestPoint) {
  TPieSeries* pie = AddPie({10, 40, 20, 40});
  // Of the two 40s, the first (index 1) is exploded.
  pie->SetExplodeBiggest(30);
  EXPECT_EQ(pie->ExplodedSlice().Items(), (std::vector<int>{0, 30}));
  // With pages, the largest of the page shown.
  chart.SetPointsPerPage(2);
  // Page 2 at two points per page shows points 2 and 3. The largest on that page, 40 at index 3,
  // is exploded.
  chart.SetPage(2);
  chart.Paint();
  EXPECT_EQ(pie->FirstValueIndex, 2);
  EXPECT_EQ(pie->LastValueIndex, 3);
  EXPECT_EQ(pie->ExplodedSlice().Get(3), 30);
}

TEST_F(PieSeries, PagesShowTheirPointsUnlessTheOtherSliceGathersAll) {
  TPieSeries* pie = AddPie({1, 2, 3, 4, 5});
  chart.SetPointsPerPage(2);
  chart.SetPage(3);
  // Page 3 of five points at two per page holds only point 4.
  pie->CalcFirstLastVisibleIndex();
  EXPECT_EQ(pie->FirstValueIndex, 4);
  EXPECT_EQ(pie->LastValueIndex, 4);
  pie->OtherSlice().SetStyle(poBelowValue);
  // With an other slice, the page is ignored and all points are visible.
  pie->CalcFirstLastVisibleIndex();
  EXPECT_EQ(pie->FirstValueIndex, 0);
  EXPECT_EQ(pie->LastValueIndex, 4);
}

// ---- several pies ----

TEST_F(PieSeries, SeveralPiesShareTheChartInAGrid) {
  struct Case {
    int Pies;
    std::vector<TRect> Cells;
  };
  // One pie gets the whole rectangle and two stack vertically. Three or four use a 2 × 2 grid.
  // Five use two columns and three rows of 91: 274 / 3 ≈ 91.3, so rows start at 13, 104 and 195
  // and the last ends at 286.
  const Case cases[] = {
      {1, {{13, 13, 387, 287}}},
      {2, {{13, 13, 387, 150}, {13, 150, 387, 287}}},
      {3, {{13, 13, 200, 150}, {200, 13, 387, 150}, {13, 150, 200, 287}}},
      {4, {{13, 13, 200, 150}, {200, 13, 387, 150}, {13, 150, 200, 287}, {200, 150, 387, 287}}},
      {5,
       {{13, 13, 200, 104}, {200, 13, 387, 104}, {13, 104, 200, 195}, {200, 104, 387, 195}, {13, 195, 200, 286}}},
  };
  for (const Case& c : cases) {
    PaintedChart grid;
    grid.SetView3D(false);
    grid.Legend().SetVisible(false);
    std::vector<TRect> cells;
    for (int k = 0; k < c.Pies; ++k) {
      auto* pie = new TPieSeries(&grid);
      pie->SetParentChart(&grid);
      pie->Add(1);
      // Records the chart rectangle each pie sees as it starts drawing.
      pie->BeforeDrawValues = [&](TObject*) { cells.push_back(grid.ChartRect); };
    }
    grid.Paint();
    EXPECT_EQ(cells, c.Cells) << c.Pies << " pies";
    // After painting, the chart gets its full rectangle back.
    EXPECT_EQ(grid.ChartRect, (TRect{13, 13, 387, 287})) << "given back";
  }
}

TEST_F(PieSeries, OnlyActiveAutomaticPiesShareTheChart) {
  TPieSeries* a = AddPie({1});
  TPieSeries* b = AddPie({1});
  TPieSeries* c = AddPie({1});
  EXPECT_EQ(a->PieCount(), 3);
  c->SetActive(false);
  // An inactive pie is left out of the count.
  EXPECT_EQ(a->PieCount(), 2);
  chart.Paint();
  // With two active pies, the second one takes the lower half, starting at Y 150.
  EXPECT_EQ(b->CircleRect().Top, 150);
  a->SetMultiPie(mpDisabled);
  b->SetMultiPie(mpDisabled);
  chart.Paint();
  // Disabling multi-pie lets each pie take the full rectangle.
  EXPECT_EQ(a->CircleRect(), (TRect{13, 13, 387, 287}));
  EXPECT_EQ(b->CircleRect(), (TRect{13, 13, 387, 287}));
}

TEST_F(PieSeries, PiesTakeNoDepthOfTheirOwn) {
  chart.SetView3D(true);
  TPieSeries* a = AddPie({1});
  TPieSeries* b = AddPie({1});
  chart.Paint();
  EXPECT_FALSE(a->MoreSameZOrder());
  for (TPieSeries* pie : {a, b}) {
    // Every pie spans the whole depth from 0 to the series width.
    EXPECT_EQ(pie->StartZ, 0);
    EXPECT_EQ(pie->EndZ, chart.SeriesWidth3D());
  }
  EXPECT_GT(chart.SeriesWidth3D(), 0);
}

// ---- copying, publishing, gallery ----

TEST_F(PieSeries, AssignCopiesThePieAndColoursEachPoint) {
  TPieSeries source(nullptr);
  source.Add(3);
  source.SetAngleSize(180);
  source.SetDarkPen(40);
  // Beyond the listed settings, Assign is expected to copy the explode and depth lists, pens,
  // marks and circling.
  source.SetExplodeBiggest(0);
  source.ExplodedSlice().Put(0, 12);
  source.SliceDepth().Put(0, 60);
  source.SetMultiPie(mpDisabled);
  source.SetUsePatterns(true);
  source.SetDark3D(false);
  source.SetAutoMarkPosition(false);
  source.OtherSlice().SetStyle(poBelowValue);
  source.OtherSlice().SetText("Rest");
  source.PieMarks().SetLegSize(7);
  source.SetRotationAngle(30);
  source.SetCircled(true);
  source.SetCircleBackColor(clRed);
  TPieSeries copy(nullptr);
  copy.Assign(&source);
  EXPECT_EQ(copy.Count(), 1);
  EXPECT_EQ(copy.AngleSize(), 180);
  EXPECT_EQ(copy.DarkPen(), 40);
  EXPECT_EQ(copy.ExplodedSlice().Items(), (std::vector<int>{12}));
  EXPECT_EQ(copy.SliceDepth().Items(), (std::vector<int>{60}));
  EXPECT_EQ(copy.MultiPie(), mpDisabled);
  EXPECT_TRUE(copy.UsePatterns());
  EXPECT_FALSE(copy.Dark3D());
  EXPECT_FALSE(copy.AutoMarkPosition());
  EXPECT_EQ(copy.OtherSlice().Style(), poBelowValue);
  EXPECT_EQ(copy.OtherSlice().Text(), "Rest");
  EXPECT_EQ(copy.PieMarks().LegSize(), 7);
  EXPECT_EQ(copy.RotationAngle(), 30);
  EXPECT_TRUE(copy.Circled());
  EXPECT_EQ(copy.CircleBackColor(), clRed);

  TChartSeries plain(nullptr);
  plain.Add(1);
  // Assigning from a plain series turns ColorEachPoint on and leaves the pie's own settings
  // unchanged.
  copy.Assign(&plain);
  EXPECT_TRUE(copy.ColorEachPoint());
  EXPECT_EQ(copy.AngleSize(), 180);
}

TEST_F(PieSeries, PublishedPropertiesAreStoredOnlyAwayFromTheirDefaults) {
  TPieSeries pie(nullptr);
  EXPECT_EQ(pie.PieValues()->Name(), "Pie");
  EXPECT_EQ(pie.XValues()->Name(), "Angle");
  EXPECT_TRUE(pie.Marks().Visible());
  EXPECT_EQ(pie.Marks().Callout().Length(), 8);
  EXPECT_EQ(pie.Gradient().Direction(), gdRadial);
  EXPECT_EQ(pie.OtherSlice().Text(), "Other");
  TPropList list = GetPropList(pie);
  for (const char* name : {"AngleSize", "AutoMarkPosition", "Circled", "CircleBackColor", "ColorEachPoint",
                           "CustomXRadius", "Dark3D", "DarkPen", "ExplodeBiggest", "Gradient", "GradientBright",
                           "MultiPie", "OtherSlice", "PieMarks", "PiePen", "PieValues", "RotationAngle", "Shadow",
                           "UsePatterns"}) {
    const TPropInfo* info = list.Find(name);
    ASSERT_NE(info, nullptr) << name;
    // Class-kind properties are skipped. Every other listed property must be unstored at its
    // default.
    if (info->Kind != TTypeKind::tkClass) {
      EXPECT_FALSE(info->IsStored()) << name;
    }
  }
  list.Find("AngleSize")->SetOrd(180);
  EXPECT_EQ(pie.AngleSize(), 180);
  // Once set through its property info, AngleSize becomes stored.
  EXPECT_TRUE(list.Find("AngleSize")->IsStored());
  TPropList other = GetPropList(pie.OtherSlice());
  EXPECT_FALSE(other.Find("Text")->IsStored());
  pie.OtherSlice().SetText("Rest");
  EXPECT_TRUE(other.Find("Text")->IsStored());
  TPropList marks = GetPropList(pie.PieMarks());
  marks.Find("LegSize")->SetOrd(4);
  EXPECT_EQ(pie.PieMarks().LegSize(), 4);
}

TEST_F(PieSeries, SampleValuesAreLabelledInTurn) {
  TPieSeries pie(nullptr);
  pie.AddSampleValues(10);
  ASSERT_EQ(pie.Count(), 10);
  EXPECT_EQ(pie.GetXLabel(0), VodMsg_PieSample1);
  EXPECT_EQ(pie.GetXLabel(7), VodMsg_PieSample8);
  // The sample labels repeat every eight points, so point 9 gets the second label.
  EXPECT_EQ(pie.GetXLabel(9), VodMsg_PieSample2);
  for (int i = 0; i < 10; ++i) {
    EXPECT_GE(pie.GetyValue(i), 1);
    EXPECT_LE(pie.GetyValue(i), 1000);
  }
}

TEST_F(PieSeries, TheGalleryPreviewAndItsSubStyles) {
  TPieSeries* pie = AddPie({1});
  chart.SetView3D(true);
  // Preparing for the gallery adds points up to eight and sets the chart's 3D view, the mark
  // callout and the gradient.
  pie->PrepareForGallery(true);
  EXPECT_EQ(pie->Count(), 8);
  EXPECT_EQ(chart.Chart3DPercent(), 75);
  EXPECT_EQ(chart.View3DOptions().Rotation(), 0);
  EXPECT_EQ(chart.View3DOptions().Elevation(), 305);
  EXPECT_FALSE(chart.View3DOptions().Orthogonal());
  EXPECT_EQ(pie->Marks().Callout().Length(), 0);
  EXPECT_TRUE(pie->Gradient().Visible());
  // Switching the gallery to 2D turns the chart's view off and circles the pie.
  pie->GalleryChanged3D(false);
  EXPECT_FALSE(chart.View3D());
  EXPECT_TRUE(pie->Circled());

  EXPECT_EQ(TPieSeries::SubGalleryCaptions(),
            (std::vector<std::string>{"Patterns", "Exploded", "Shadow", "Marks", "Semi Pie", "No Border",
                                      "Dark Border"}));
  std::vector<std::string> offered;
  pie->CreateSubGallery([&offered](const std::string& Caption) { offered.push_back(Caption); });
  // The offered list starts with Normal ahead of the seven captions, so SetSubGallery(n) matches
  // caption n − 1.
  ASSERT_EQ(offered.size(), 8u);
  EXPECT_EQ(offered[0], "Normal");
  EXPECT_EQ(offered[7], "Dark Border");
  pie->SetSubGallery(1);
  EXPECT_TRUE(pie->UsePatterns());
  EXPECT_FALSE(pie->Gradient().Visible());
  pie->SetSubGallery(2);
  EXPECT_EQ(pie->ExplodeBiggest(), 30);
  pie->SetSubGallery(3);
  EXPECT_EQ(pie->Shadow().HorizSize(), 10);
  EXPECT_EQ(pie->Shadow().VertSize(), 10);
  pie->SetSubGallery(4);
  // Sub style 4 replaces the points with two, the second labelled B with value 70.
  ASSERT_EQ(pie->Count(), 2);
  EXPECT_EQ(pie->GetXLabel(1), "B");
  EXPECT_EQ(pie->GetyValue(1), 70);
  pie->SetSubGallery(5);
  EXPECT_EQ(pie->AngleSize(), 180);
  pie->SetSubGallery(6);
  EXPECT_FALSE(pie->PiePen().Visible());
  pie->SetSubGallery(7);
  EXPECT_EQ(pie->DarkPen(), 32);
}

}  // namespace
}  // namespace lt::test
