// A whole chart in the binary property stream: the chart with its axes, titles, legend
// and walls, its series with their points, functions and data-source links, and every
// kind of series, read back into new components equal to what was written.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "charting/chart/custom_chart.h"
#include "charting/engine/vod_function.h"
#include "charting/series/area_series.h"
#include "charting/series/bar_series.h"
#include "charting/series/fast_line_series.h"
#include "charting/series/line_series.h"
#include "charting/series/pie_series.h"
#include "charting/series/shape_series.h"
#include "platform/classes/class_registry.h"
#include "platform/classes/exceptions.h"
#include "support/streamed.h"

namespace lt::test {
namespace {

class ChartStreaming : public ::testing::Test {
protected:
  // Registers every class the streams name, so the reader can build the chart, the series and the
  // functions from the class names it finds. This must run before any read.
  void SetUp() override {
    RegisterClass<TChart>();
    RegisterClass<TLineSeries>();
    RegisterClass<THorizLineSeries>();
    RegisterClass<TPointSeries>();
    RegisterClass<TAreaSeries>();
    RegisterClass<THorizAreaSeries>();
    RegisterClass<TBarSeries>();
    RegisterClass<THorizBarSeries>();
    RegisterClass<TFastLineSeries>();
    RegisterClass<TPieSeries>();
    RegisterClass<TChartShape>();
    RegisterClass<TVodFunction>();
    RegisterClass<TVodMovingFunction>();
  }

  // Writes Root and the subcomponents it owns as one binary stream.
  static Bytes Write(TComponent& Root) {
    TWriter writer;
    writer.WriteComponent(Root);
    return writer.Data();
  }
  // Reads Data into a new chart owned by Form.
  static TChart* Read(TComponent& Form, const Bytes& Data) {
    // The new chart is owned by Form, and Form also becomes the owner of the components the reader
    // creates, so a series read back reports Form as its owner.
    auto* chart = new TChart(&Form);
    TReader reader(Data);
    reader.ReadRootComponent(*chart, &Form);
    return chart;
  }
  // The bytes as text, names readable and other bytes in hex, so a mismatch shows where.
  static std::string Printable(const Bytes& Data) {
    std::string text;
    char hex[8];
    for (std::uint8_t c : Data) {
      if (c >= 32 && c < 127) {
        text += static_cast<char>(c);
      } else {
        std::snprintf(hex, sizeof hex, "<%02x>", c);
        text += hex;
      }
    }
    return text;
  }
  // True when the stream holds Name in the encoding Str gives it.
  static bool Contains(const Bytes& Data, const std::string& Name) {
    const Bytes name = Str(Name);
    return std::search(Data.begin(), Data.end(), name.begin(), name.end()) != Data.end();
  }
};

TEST_F(ChartStreaming, AChartOfDefaultsWritesNoProperty) {
  TChart chart(nullptr);
  // A chart left at its defaults has nothing to write.
  EXPECT_EQ(WrittenProperties(chart), Bytes{});
}

TEST_F(ChartStreaming, TheWholeChartReadsBackEqual) {
  TComponent form(nullptr);
  auto* chart = new TChart(&form);
  chart->SetName("Chart1");
  // Each setting below differs from its default, so it must be written, and every part of the
  // chart adds at least one property.
  chart->Title().SetCaption("Activity");
  chart->Foot().Font().SetColor(clGreen);
  chart->Legend().SetAlignment(laBottom);
  chart->Legend().Symbol().SetWidth(30);
  chart->LeftAxis()->SetMinMax(-5, 50);
  chart->LeftAxis()->Title().SetCaption("Counts");
  chart->BottomAxis()->Grid().SetDrawEvery(2);
  chart->BottomAxis()->LabelsFont()->SetStyle(fsBold | fsItalic);
  chart->RightWall().SetVisible(true);
  chart->BackWall().SetColor(clYellow);
  chart->SetView3D(false);
  chart->Set3DPercent(40);
  chart->Pages().SetMaxPointsPerPage(10);
  TChartAxis* custom = chart->CustomAxes()->Add();
  custom->SetHorizontal(false);
  custom->SetPositionPercent(50);

  auto* line = new TLineSeries(&form);
  line->SetName("Line1");
  line->SetParentChart(chart);
  line->SetTitle("Steps");
  line->SetSeriesColor(clRed);
  line->Pointer().SetVisible(true);
  line->SetCursor(crCross);
  line->SetIdentifier("steps");
  line->SetStyle(tssDenyDelete | tssIsPersistent);
  line->SetCustomVertAxis(custom);
  // Five points with x = 2i and y = i², a label on point 3 and a colour on point 1; for example
  // point 4 is (8, 16) and point 3 has y 9.
  for (int i = 0; i < 5; ++i) line->AddXY(i * 2.0, i * i, i == 3 ? "three" : "", i == 1 ? clBlue : clAutoColor);
  // Marks the points as entered by hand, so they go into the stream, unlike the fed bar's.
  line->HasManualData = true;

  auto* bar = new TBarSeries(&form);
  bar->SetName("Bar1");
  bar->SetParentChart(chart);
  // Bar is fed by line, so it has no points of its own in the stream.
  bar->SetDataSource(line);

  auto* mean = new TLineSeries(&form);
  mean->SetName("Mean1");
  mean->SetParentChart(chart);
  auto* function = new TVodMovingFunction(&form);
  function->SetName("Moving1");
  function->SetParentSeries(mean);
  function->SetPeriod(2);
  // mean takes two sources and a moving function with period 2.
  mean->DataSources().Add(line);
  mean->DataSources().Add(bar);

  TSeriesGroup* group = chart->SeriesGroups().Add();
  group->Add(line);
  group->Add(bar);

  const Bytes data = Write(*chart);
  EXPECT_TRUE(Contains(data, "DataSource"));
  EXPECT_TRUE(Contains(data, "DataSources"));
  EXPECT_TRUE(Contains(data, "CustomVertAxis"));
  EXPECT_TRUE(Contains(data, "TVodMovingFunction"));

  TComponent other(nullptr);
  TChart* back = Read(other, data);
  // Writing the chart that was read gives the same bytes again; Printable shows where any
  // difference starts.
  EXPECT_EQ(Printable(Write(*back)), Printable(data));
  EXPECT_EQ(back->Title().Caption(), "Activity");
  EXPECT_EQ(back->Legend().Alignment(), laBottom);
  EXPECT_EQ(back->LeftAxis()->Minimum(), -5);
  EXPECT_EQ(back->LeftAxis()->Maximum(), 50);
  EXPECT_FALSE(back->LeftAxis()->Automatic());
  EXPECT_EQ(back->BottomAxis()->LabelsFont()->Style(), fsBold | fsItalic);
  EXPECT_TRUE(back->RightWall().Visible());
  EXPECT_EQ(back->Pages().MaxPointsPerPage(), 10);
  ASSERT_EQ(back->CustomAxes()->Count(), 1);
  ASSERT_EQ(back->SeriesCount(), 3);

  auto* line2 = dynamic_cast<TLineSeries*>(back->GetSeries(0));
  ASSERT_NE(line2, nullptr);
  EXPECT_EQ(line2->Name(), "Line1");
  // Components read back belong to the form passed to Read, not to the original form.
  EXPECT_EQ(line2->Owner(), &other);
  EXPECT_EQ(line2->Identifier(), "steps");
  EXPECT_EQ(line2->Style(), tssDenyDelete | tssIsPersistent);
  EXPECT_EQ(line2->Cursor(), crCross);
  // The custom axis link points at the axis that was read back, not at the original.
  EXPECT_EQ(line2->CustomVertAxis(), back->CustomAxes()->Get(0));
  ASSERT_EQ(line2->Count(), 5);
  EXPECT_EQ(line2->GetxValue(4), 8);
  EXPECT_EQ(line2->GetyValue(3), 9);
  EXPECT_EQ(line2->GetXLabel(3), "three");
  EXPECT_EQ(line2->GetValueColor(1), clBlue);
  EXPECT_TRUE(line2->HasManualData);

  auto* bar2 = dynamic_cast<TBarSeries*>(back->GetSeries(1));
  ASSERT_NE(bar2, nullptr);
  EXPECT_EQ(bar2->DataSource(), line2);
  EXPECT_EQ(bar2->Count(), 5);  // refilled from its source once loaded

  TChartSeries* mean2 = back->GetSeries(2);
  ASSERT_NE(mean2->Function(), nullptr);
  EXPECT_EQ(mean2->Function()->ClassName(), "TVodMovingFunction");
  EXPECT_EQ(mean2->Function()->Period(), 2);
  ASSERT_EQ(mean2->DataSources().Count(), 2);
  // The sources keep their order, with bar second.
  EXPECT_EQ(mean2->DataSources()[1], bar2);

  ASSERT_EQ(back->SeriesGroups().Count(), 1);
  EXPECT_EQ(back->SeriesGroups().Items(0)->Series().Count(), 2);
}

TEST_F(ChartStreaming, StreamedSourcesThatCannotFeedTheSeriesArePassedOver) {
  TComponent form(nullptr);
  auto* chart = new TChart(&form);
  chart->SetName("Chart1");
  auto* a = new TLineSeries(&form);
  a->SetName("A");
  a->SetParentChart(chart);
  auto* b = new TLineSeries(&form);
  b->SetName("B");
  b->SetParentChart(chart);
  // a follows b.
  a->SetDataSource(b);
  // B is read as fed by A (a circle), by a name of nothing and by the chart itself.
  b->SetLoading(true);
  // Gives b three source names: a, which already follows b and would close a circle, a name no
  // component has, and the chart. They are read while loading and resolved in Loaded, which passes
  // over all three.
  ReadPropertiesFrom(*b, Cat({Str("DataSources"), {0x01}, {0x06}, Str("A"), {0x06}, Str("Nobody"), {0x06},
                             Str("Chart1"), {0x00}}));
  b->Loaded();
  EXPECT_EQ(b->DataSources().Count(), 0);
  b->AddXY(1, 1);  // A follows B, and nothing follows A back
  EXPECT_EQ(a->Count(), 1);
}

TEST_F(ChartStreaming, StreamsThatCannotBeReadLeaveTheChartAsItWas) {
  TComponent form(nullptr);
  auto* chart = new TChart(&form);
  chart->SetName("Chart1");
  chart->Title().SetCaption("Written");
  auto* line = new TLineSeries(&form);
  line->SetName("Line1");
  line->SetParentChart(chart);
  // Hand-entered points on line, a plain function on bar, and bar fed by line give the stream
  // points, a function subcomponent and a link that a damaged read could break.
  for (int i = 0; i < 3; ++i) line->AddXY(i, i * 2);
  line->HasManualData = true;
  auto* bar = new TBarSeries(&form);
  bar->SetName("Bar1");
  bar->SetParentChart(chart);
  auto* function = new TVodFunction(&form);
  function->SetName("Function1");
  function->SetParentSeries(bar);
  bar->SetDataSource(line);
  const Bytes good = Write(*chart);

  struct Case {
    std::string what;
    Bytes data;
  };
  std::vector<Case> cases;
  // Every prefix shorter than the whole stream, starting from empty, is one case.
  for (std::size_t size = 0; size < good.size(); ++size)
    cases.push_back({"cut to " + std::to_string(size) + " bytes", Bytes(good.begin(), good.begin() + size)});
  const auto find = [&good](const std::string& Name) {
    const Bytes name = Str(Name);
    const auto at = std::search(good.begin(), good.end(), name.begin(), name.end());
    EXPECT_NE(at, good.end()) << Name;
    return static_cast<std::size_t>(at - good.begin());
  };
  // Overwrites the four bytes of the point count in line's Data block with a huge value.
  Bytes hugeCount = good;
  // After the name: the binary marker, the block's length, its content flags, the count.
  const std::size_t count = find("Data") + 5 + 1 + 4 + 1;
  hugeCount[count] = hugeCount[count + 1] = hugeCount[count + 2] = 0xFF;
  hugeCount[count + 3] = 0x7F;
  cases.push_back({"huge point count", hugeCount});
  Bytes unknownClass = good;
  // Changes one byte inside the bar's class name, so no registered class matches it.
  unknownClass[find("TBarSeries") + 10] = 'z';
  cases.push_back({"unknown class", unknownClass});
  Bytes badName = good;
  // Puts a '-' into the bar's name, which makes the name fail as an identifier.
  badName[find("Bar1") + 1] = '-';
  cases.push_back({"name that is no identifier", badName});

  // One chart meets every stream: each refusal must leave it as the first found it.
  TComponent other(nullptr);
  // One target chart, with a title and one series of its own, is reused for every case, so damage
  // from any refused read shows up in the checks of the following cases.
  auto* target = new TChart(&other);
  target->Title().SetCaption("Before");
  auto* old = new TLineSeries(&other);
  old->SetName("Old");
  old->SetParentChart(target);
  old->AddXY(1, 1);
  const Bytes before = Write(*target);
  for (const Case& c : cases) {
    TReader reader(c.data);
    // Every case must throw EReadError. The checks after it show that nothing was added to the
    // form, that the series list and title are unchanged, and that the chart is not left loading.
    EXPECT_THROW(reader.ReadRootComponent(*target, &other), EReadError) << c.what;
    EXPECT_EQ(other.ComponentCount(), 2) << c.what;
    EXPECT_EQ(target->SeriesCount(), 1) << c.what;
    // The target was never named, so an empty name shows that the stream's Chart1 was not kept.
    EXPECT_EQ(target->Name(), "") << c.what;
    EXPECT_EQ(target->Title().Caption(), "Before") << c.what;
    EXPECT_FALSE(target->HasState(csLoading)) << c.what;
  }
  // Writing is slow, so the whole chart is compared once, after all of them.
  EXPECT_EQ(Printable(Write(*target)), Printable(before));
}

TEST_F(ChartStreaming, OldPageNamesAreRead) {
  TChart chart(nullptr);
  // Page settings under their old top-level names are read into Pages.
  ReadPropertiesFrom(chart, Cat({Str("MaxPointsPerPage"), {0x02, 0x0A}, Str("ScaleLastPage"), {0x08}}));
  EXPECT_EQ(chart.Pages().MaxPointsPerPage(), 10);
  EXPECT_FALSE(chart.Pages().ScaleLastPage());
  // They are written back only under the current names.
  EXPECT_FALSE(Contains(WrittenProperties(chart), "MaxPointsPerPage"));
}

TEST_F(ChartStreaming, EverySeriesFamilyReadsBackItsPublishedProperties) {
  TComponent form(nullptr);
  auto* chart = new TChart(&form);
  // Names and titles each series after its family and sets one non-default mark style on all of
  // them, which is checked on every series after the read.
  auto add = [&](TChartSeries* Series, const char* Name) {
    Series->SetName(Name);
    Series->SetParentChart(chart);
    Series->SetTitle(Name);
    Series->Marks().SetStyle(smsValue);
    return Series;
  };
  auto* line = static_cast<TLineSeries*>(add(new TLineSeries(&form), "Line"));
  line->SetStairs(true);
  line->SetTreatNulls(tnSkip);
  line->LinePen().SetWidth(3);
  line->OutLine().SetVisible(true);
  auto* point = static_cast<TPointSeries*>(add(new TPointSeries(&form), "Point"));
  point->Pointer().SetStyle(psDiamond);
  point->SetTransparency(30);
  auto* area = static_cast<TAreaSeries*>(add(new TAreaSeries(&form), "Area"));
  area->SetAreaColor(clLime);
  area->SetUseYOrigin(true);
  area->SetYOrigin(2.5);
  auto* bar = static_cast<TBarSeries*>(add(new TBarSeries(&form), "Bar"));
  bar->SetBarStyle(bsPyramid);
  bar->SetBarWidthPercent(55);
  add(new THorizBarSeries(&form), "HBar");
  auto* fast = static_cast<TFastLineSeries*>(add(new TFastLineSeries(&form), "Fast"));
  fast->SetDrawAllPoints(false);
  auto* pie = static_cast<TPieSeries*>(add(new TPieSeries(&form), "Pie"));
  pie->SetExplodeBiggest(15);
  pie->Add(40, "a");
  pie->Add(60, "b");
  pie->HasManualData = true;
  auto* shape = static_cast<TChartShape*>(add(new TChartShape(&form), "Shape"));
  shape->SetStyle(chasTriangle);
  TStringList text;
  text.SetLines({"first", "second"});
  shape->SetText(&text);
  add(new THorizLineSeries(&form), "HLine");
  add(new THorizAreaSeries(&form), "HArea");

  const Bytes data = Write(*chart);
  TComponent other(nullptr);
  TChart* back = Read(other, data);
  EXPECT_EQ(Printable(Write(*back)), Printable(data));
  // Order is kept: 0 Line, 1 Point, 2 Area, 3 Bar, 4 HBar, 5 Fast, 6 Pie, 7 Shape, 8 HLine, 9
  // HArea. The casts below rely on it.
  ASSERT_EQ(back->SeriesCount(), chart->SeriesCount());
  for (int i = 0; i < chart->SeriesCount(); ++i) {
    EXPECT_EQ(back->GetSeries(i)->ClassName(), chart->GetSeries(i)->ClassName());
    EXPECT_EQ(back->GetSeries(i)->Title(), chart->GetSeries(i)->Title());
    EXPECT_EQ(back->GetSeries(i)->Marks().Style(), smsValue);
  }
  auto* line2 = static_cast<TLineSeries*>(back->GetSeries(0));
  EXPECT_TRUE(line2->Stairs());
  EXPECT_EQ(line2->TreatNulls(), tnSkip);
  EXPECT_EQ(line2->LinePen().Width(), 3);
  EXPECT_TRUE(line2->OutLine().Visible());
  EXPECT_EQ(static_cast<TPointSeries*>(back->GetSeries(1))->Pointer().Style(), psDiamond);
  EXPECT_EQ(static_cast<TPointSeries*>(back->GetSeries(1))->GetTransparency(), 30);
  auto* area2 = static_cast<TAreaSeries*>(back->GetSeries(2));
  EXPECT_EQ(area2->AreaColor(), clLime);
  EXPECT_EQ(area2->YOrigin(), 2.5);
  EXPECT_EQ(static_cast<TBarSeries*>(back->GetSeries(3))->BarStyle(), bsPyramid);
  EXPECT_EQ(static_cast<TBarSeries*>(back->GetSeries(3))->BarWidthPercent(), 55);
  EXPECT_FALSE(static_cast<TFastLineSeries*>(back->GetSeries(5))->DrawAllPoints());
  auto* pie2 = static_cast<TPieSeries*>(back->GetSeries(6));
  EXPECT_EQ(pie2->ExplodeBiggest(), 15);
  EXPECT_EQ(pie2->Count(), 2);
  auto* shape2 = static_cast<TChartShape*>(back->GetSeries(7));
  EXPECT_EQ(shape2->Style(), chasTriangle);
  EXPECT_EQ(shape2->Text().Lines(), (std::vector<std::string>{"first", "second"}));
}

TEST_F(ChartStreaming, APieWritesItsPointsWithoutTheOtherSlice) {
  TChart chart(nullptr);
  TPieSeries pie(nullptr);
  pie.SetParentChart(&chart);
  // The total is 93, so 2 and 1 are about 2.2 % and 1.1 %, both below the 5 % set next; they fold
  // into the other slice when the pie prepares to draw.
  for (double v : {50.0, 40.0, 2.0, 1.0}) pie.Add(v);
  pie.OtherSlice().SetStyle(poBelowPercent);
  pie.OtherSlice().SetValue(5);
  pie.DoBeforeDrawChart();
  ASSERT_EQ(pie.Count(), 5);  // the other slice is a point while the pie draws
  std::vector<std::uint8_t> data;
  pie.WriteData(data);
  EXPECT_EQ(data.size(), 5u + 4 * 8);  // four plain points, X 0..3 not stored
  TPieSeries back(nullptr);
  // Read back, the pie has its four points and no other slice, and the last point is still 1.
  back.ReadData(data);
  EXPECT_EQ(back.Count(), 4);
  EXPECT_EQ(back.GetyValue(3), 1);
}

}  // namespace
}  // namespace lt::test
