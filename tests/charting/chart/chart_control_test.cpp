/*
 * Checks the chart control's own behaviour apart from layout. It covers the defaults of the
 * titles, walls and legend, which colours count as free for a new series, and how active series
 * decide axis use. It also covers how the back colour is tied to the back wall, streaming of the
 * back colour and palette index, series reordering, saved axis scales, axis names, legend text,
 * Assign and ClearChart, and which setters repaint. Bare TChart objects serve where no series is
 * needed. PaintedChart is used where a test needs series or a recorded canvas.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <QWidget>

#include "chart_fixture.h"
#include "charting/chart/chart_registry.h"
#include "charting/texts/vod_const.h"
#include "support/streamed.h"

namespace lt::test {
namespace {

// Every value here is read straight after construction, with no owner and no paint, so each
// expectation is what the constructor leaves. The IsXStored checks show that defaults such as the
// title's blue font colour or the foot's italic style report that they need not be stored.
TEST(ChartControl, StartsWithItsPartsAndDefaults) {
  TChart chart(nullptr);
  EXPECT_EQ(chart.ColorPaletteIndex(), 0);
  EXPECT_EQ(chart.ScrollMouseButton, mbRight);

  EXPECT_TRUE(chart.Title().TopSide());
  EXPECT_TRUE(chart.SubTitle().TopSide());
  EXPECT_FALSE(chart.Foot().TopSide());
  EXPECT_FALSE(chart.SubFoot().TopSide());
  EXPECT_EQ(chart.Title().Text().Count(), 0);
  EXPECT_TRUE(chart.Title().Transparent());
  EXPECT_FALSE(chart.Title().IsTransparentStored());
  EXPECT_EQ(chart.Title().Font().Color(), clBlue);
  EXPECT_FALSE(chart.Title().Font().IsColorStored());
  EXPECT_EQ(chart.Foot().Font().Color(), clRed);
  EXPECT_EQ(chart.Foot().Font().Style(), static_cast<TFontStyles>(fsItalic));
  EXPECT_FALSE(chart.Foot().Font().IsStyleStored());
  EXPECT_EQ(chart.Title().Alignment(), taCenter);
  EXPECT_TRUE(chart.Title().AdjustFrame());
  EXPECT_EQ(chart.Title().VertMargin(), 5);
  EXPECT_EQ(chart.Title().Color(), clWhite);

  // The wall is held by reference, so the loop checks the chart's own wall objects.
  struct WallCase {
    const char* name;
    TCustomChartWall& wall;
    TColor color;
    bool visible;
    bool transparent;
  };
  // Only the right wall starts hidden, and only the back wall starts transparent.
  const WallCase walls[] = {{"back", chart.BackWall(), clSilver, true, true},
                            {"left", chart.LeftWall(), 0x80FFFF, true, false},
                            {"bottom", chart.BottomWall(), clWhite, true, false},
                            {"right", chart.RightWall(), clSilver, false, false}};
  for (const WallCase& c : walls) {
    // All four walls share these expectations, so each failure is tagged with the wall's name.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.wall.Color(), c.color);
    EXPECT_FALSE(c.wall.IsColorStored());
    EXPECT_EQ(c.wall.Visible(), c.visible);
    EXPECT_EQ(c.wall.Transparent(), c.transparent);
    EXPECT_EQ(c.wall.Size(), 0);
    EXPECT_EQ(c.wall.StartPosition(), 0);
    EXPECT_EQ(c.wall.EndPosition(), 100);
    EXPECT_TRUE(c.wall.Dark3D());
    EXPECT_FALSE(c.wall.AutoHide());
  }
  EXPECT_FALSE(chart.BackWall().Shadow().Visible());
  EXPECT_EQ(chart.BackWall().Shadow().Color(), clGray);
  // The chart's frame and the back wall's pen are the same object, compared by address, so a
  // change to one shows in the other.
  EXPECT_EQ(chart.GetFrame(), &chart.BackWall().Pen());

  TChartLegend& legend = chart.Legend();
  EXPECT_EQ(legend.Alignment(), laRight);
  EXPECT_TRUE(legend.Visible());
  EXPECT_EQ(legend.Color(), clWhite);
  EXPECT_EQ(legend.LegendStyle(), lsAuto);
  EXPECT_EQ(legend.TextStyle(), ltsLeftValue);
  EXPECT_EQ(legend.MaxNumRows(), 10);
  EXPECT_EQ(legend.TopPos(), 10);
  EXPECT_EQ(legend.ColorWidth(), 20);
  EXPECT_EQ(legend.PositionUnits(), muPixels);
  EXPECT_TRUE(legend.ResizeChart());
  EXPECT_TRUE(legend.CurrentPage());
  EXPECT_FALSE(legend.DividingLines().Visible());
  EXPECT_EQ(legend.Symbol().WidthUnits(), lcsPercent);
  EXPECT_TRUE(legend.Symbol().DefaultPen());
  EXPECT_EQ(legend.Symbol().Shadow().Size(), 3);
  EXPECT_TRUE(legend.Title().Transparent());
  EXPECT_EQ(legend.Title().Font().Style(), static_cast<TFontStyles>(fsBold));
  EXPECT_EQ(legend.Title().Shadow().Size(), 2);
  EXPECT_EQ(legend.Title().Shadow().Color(), clSilver);
  TCustomVodGradient& gradient = legend.Gradient();
  EXPECT_EQ(gradient.Direction(), gdRightLeft);
  EXPECT_EQ(gradient.StartColor(), clSilver);
  EXPECT_EQ(gradient.EndColor(), clWhite);
}

// With no series, red is free and the chart's own colour, yellow, is taken. Silver, the back
// wall's default colour, counts as taken only when the second argument is true.
TEST(ChartControl, WithoutSeriesEveryOtherColourIsFree) {
  TChart chart(nullptr);
  chart.SetColor(clYellow);
  // With no series, axes count as used and there is no active series to return.
  EXPECT_TRUE(chart.ActiveSeriesUseAxis());
  EXPECT_EQ(chart.GetASeries(), nullptr);
  EXPECT_TRUE(chart.IsFreeSeriesColor(clRed, true, nullptr));
  EXPECT_FALSE(chart.IsFreeSeriesColor(clYellow, true, nullptr));
  EXPECT_FALSE(chart.IsFreeSeriesColor(clSilver, true, nullptr));  // the back wall's colour
  EXPECT_TRUE(chart.IsFreeSeriesColor(clSilver, false, nullptr));
}

// A series' colour is taken for any other series. Passing that same series as the third argument
// leaves it out of the check, so red is free for it.
TEST(ChartControl, ASeriesColourIsNotFreeForOthers) {
  PaintedChart chart;
  LogSeries* a = chart.AddLogSeries("A");
  a->SetSeriesColor(clRed);
  EXPECT_FALSE(chart.IsFreeSeriesColor(clRed, false, nullptr));
  EXPECT_TRUE(chart.IsFreeSeriesColor(clRed, false, a));
}

// GetASeries gives the first active series, here the pie. ActiveSeriesUseAxis is true with both
// series active, false when only the pie (no axes) is active, and true again once no series is
// active.
TEST(ChartControl, ActiveSeriesDecideWhetherAxesAreUsed) {
  PaintedChart chart;
  LogSeries* pie = chart.AddLogSeries("Pie");
  pie->UsesAxis = false;
  LogSeries* line = chart.AddLogSeries("Line");
  EXPECT_EQ(chart.GetASeries(), pie);
  EXPECT_TRUE(chart.ActiveSeriesUseAxis());
  line->SetActive(false);
  EXPECT_FALSE(chart.ActiveSeriesUseAxis());
  pie->SetActive(false);
  EXPECT_TRUE(chart.ActiveSeriesUseAxis());
  EXPECT_EQ(chart.GetASeries(), nullptr);
}

// While the back wall is transparent, GetBackColor gives the chart's colour. Once the wall is
// opaque, it gives the wall's colour. For a chart placed on a parent widget, SetBackColor also
// turns a clear wall brush solid. The unplaced chart below keeps its brush clear.
TEST(ChartControl, BackColourFollowsTheBackWall) {
  QWidget form;
  TChart chart(nullptr);
  chart.setParent(&form);
  chart.SetColor(clYellow);
  EXPECT_EQ(chart.GetBackColor(), clYellow);  // the back wall is transparent

  chart.BackWall().Brush().SetStyle(bsClear);
  chart.SetBackColor(clAqua);
  EXPECT_EQ(chart.BackWall().Color(), clAqua);
  EXPECT_EQ(chart.BackWall().Brush().Style(), bsSolid);
  EXPECT_EQ(chart.GetBackColor(), clYellow);
  chart.BackWall().SetTransparent(false);
  EXPECT_EQ(chart.GetBackColor(), clAqua);
  chart.setParent(nullptr);

  TChart unplaced(nullptr);
  unplaced.BackWall().Brush().SetStyle(bsClear);
  unplaced.SetBackColor(clAqua);
  EXPECT_EQ(unplaced.BackWall().Brush().Style(), bsClear);
}

TEST(ChartControl, StreamsBackColourInAndPaletteIndexBothWays) {
  TChart byName(nullptr);
  // BackColor is read either as a colour name or as an integer, and both land in the back wall's
  // colour.
  ReadPropertiesFrom(byName, Cat({Str("BackColor"), {0x07}, Str("clRed")}));
  EXPECT_EQ(byName.BackWall().Color(), clRed);
  TChart byNumber(nullptr);
  // The integer bytes are little-endian: 56 34 12 00 read back as 0x123456.
  ReadPropertiesFrom(byNumber, Cat({Str("BackColor"), {0x04, 0x56, 0x34, 0x12, 0x00}}));  // vaInt32
  EXPECT_EQ(byNumber.BackWall().Color(), 0x123456);

  // BackColor is never written (the back wall writes its colour), palette 0 neither.
  const Bytes written = WrittenProperties(byName);
  // The written stream is searched for property names rather than compared whole. The back wall
  // writes its colour under its own name.
  const Bytes wallColour = Str("BackWall.Color");
  EXPECT_NE(std::search(written.begin(), written.end(), wallColour.begin(), wallColour.end()), written.end());
  for (const char* absent : {"BackColor", "ColorPaletteIndex"}) {
    const Bytes name = Str(absent);
    EXPECT_EQ(std::search(written.begin(), written.end(), name.begin(), name.end()), written.end()) << absent;
  }
  // A non-zero palette index is written as exactly its name followed by two bytes. Reading those
  // bytes back restores both the index and the palette colours for index 3.
  TChart fresh(nullptr);
  fresh.SetColorPaletteIndex(3);
  const Bytes palette = Cat({Str("ColorPaletteIndex"), {0x02, 0x03}});
  EXPECT_EQ(WrittenProperties(fresh), palette);
  TChart back(nullptr);
  ReadPropertiesFrom(back, palette);
  EXPECT_EQ(back.ColorPaletteIndex(), 3);
  EXPECT_EQ(back.ColorPalette, TColorPalettes::Colors(3));

  // Storing is decided against an ancestor. It is stored while the indices differ (3 against 0)
  // and not stored once the ancestor also has 3.
  TChart ancestor(nullptr);
  EXPECT_TRUE(back.IsColorPaletteStored(&ancestor));
  ancestor.SetColorPaletteIndex(3);
  EXPECT_FALSE(back.IsColorPaletteStored(&ancestor));
}

// SeriesUp on the first series and SeriesDown on the last leave the order alone. Moving B up swaps
// it with A, and moving it down swaps it back. RemoveAllSeries empties the list and clears a's
// parent chart.
TEST(ChartControl, SeriesMoveUpAndDownWithinTheList) {
  PaintedChart chart;
  LogSeries* a = chart.AddLogSeries("A");
  LogSeries* b = chart.AddLogSeries("B");
  LogSeries* c = chart.AddLogSeries("C");
  // Concatenates the names in list order, so "ABC" means the list A, B, C.
  auto order = [&] {
    std::string names;
    for (int i = 0; i < chart.SeriesCount(); ++i) names += chart.GetSeries(i)->Name();
    return names;
  };
  chart.SeriesUp(a);
  chart.SeriesDown(c);
  EXPECT_EQ(order(), "ABC");
  chart.SeriesUp(b);
  EXPECT_EQ(order(), "BAC");
  chart.SeriesDown(b);
  EXPECT_EQ(order(), "ABC");
  // A LogSeries never added to this chart.
  LogSeries elsewhere;
  chart.SeriesDown(&elsewhere);  // not on the chart: nothing
  EXPECT_EQ(order(), "ABC");
  chart.RemoveAllSeries();
  EXPECT_EQ(chart.SeriesCount(), 0);
  EXPECT_EQ(a->ParentChart(), nullptr);
}

// SaveScales gives one entry per axis, in the order of the axes list, with the automatic flag and
// min/max. RestoreScales puts them back and consumes the vector.
TEST(ChartControl, SavedScalesComeBackWithoutDepthAxes) {
  TChart chart(nullptr);
  chart.LeftAxis()->SetMinMax(5, 10);
  TAllAxisSavedScales saved = chart.SaveScales();
  ASSERT_EQ(saved.size(), static_cast<std::size_t>(chart.Axes().Count()));
  // Entries follow the axes list, so the left axis' entry is found by its index there.
  const TAxisSavedScales& left = saved[static_cast<std::size_t>(chart.Axes().IndexOf(chart.LeftAxis()))];
  EXPECT_FALSE(left.Auto);
  EXPECT_EQ(left.Min, 5);
  EXPECT_EQ(left.Max, 10);
  const TAxisSavedScales& bottom = saved[static_cast<std::size_t>(chart.Axes().IndexOf(chart.BottomAxis()))];
  EXPECT_TRUE(bottom.Auto);

  // Both axes are changed, so the restore must undo both: left back to a fixed 5..10, bottom back
  // to automatic.
  chart.LeftAxis()->SetMinMax(-1, 1);
  chart.BottomAxis()->SetMinMax(20, 30);
  chart.RestoreScales(saved);
  EXPECT_TRUE(saved.empty());
  EXPECT_EQ(chart.LeftAxis()->Minimum(), 5);
  EXPECT_EQ(chart.LeftAxis()->Maximum(), 10);
  EXPECT_FALSE(chart.LeftAxis()->Automatic());
  EXPECT_TRUE(chart.BottomAxis()->Automatic());
}

TEST(ChartControl, AxesAreNamedByTitleOrPlace) {
  TChart chart(nullptr);
  struct Case {
    TChartAxis* axis;
    std::string name;
  };
  // An axis without a title caption is named by its place. The two depth axes are "Depth Right"
  // and "Depth Top".
  const Case cases[] = {{chart.TopAxis(), "Top Axis"},          {chart.BottomAxis(), "Bottom Axis"},
                        {chart.LeftAxis(), "Left Axis"},        {chart.RightAxis(), "Right Axis"},
                        {chart.DepthAxis(), "Depth Right"},     {chart.DepthTopAxis(), "Depth Top"}};
  for (const Case& c : cases) EXPECT_EQ(chart.AxisTitleOrName(c.axis), c.name);
  chart.LeftAxis()->Title().SetCaption("Counts");
  EXPECT_EQ(chart.AxisTitleOrName(chart.LeftAxis()), "Counts");
}

// FormattedValueLegend gives "" for a null series or a negative index. Otherwise it formats the
// value with the series' value format, so 1.5 with "0.0" gives "1.5".
TEST(ChartControl, LegendTextsGoThroughTheLegendAndTheTextEvent) {
  PaintedChart chart;
  LogSeries* a = chart.AddLogSeries("A", {1.5, 2});
  a->SetValueFormat("0.0");
  EXPECT_EQ(chart.FormattedValueLegend(nullptr, 0), "");
  EXPECT_EQ(chart.FormattedValueLegend(a, -1), "");
  EXPECT_EQ(chart.FormattedValueLegend(a, 0), "1.5");

  // A single series gives the values style, so legend item 1 is the second value, 2, formatted as
  // "2.0". The event receives the style (2 here), the index and the text, and the text it rewrites
  // is what FormattedLegend returns.
  chart.Legend().CalcLegendStyle();
  EXPECT_EQ(chart.Legend().CurrentStyle(), lsValues);
  std::vector<std::string> heard;
  chart.OnGetLegendText = [&](TCustomAxisPanel*, TLegendStyle Style, int Index, std::string& Text) {
    heard.push_back(std::to_string(Style) + ":" + std::to_string(Index) + ":" + Text);
    Text = "<" + Text + ">";
  };
  EXPECT_EQ(chart.FormattedLegend(1), "<2.0>");
  EXPECT_EQ(heard, std::vector<std::string>{"2:1:2.0"});
}

// Assign copies the titles, foot, legend, back wall, scroll button, palette index and palette
// colours. ClearChart removes series and tools and returns every checked part to its default,
// including palette index 0 with an empty palette.
TEST(ChartControl, AssignCopiesPartsAndClearChartRestoresDefaults) {
  PaintedChart source;
  source.Title().SetCaption("Activity");
  source.Foot().SetAlignment(taLeftJustify);
  source.Legend().SetAlignment(laBottom);
  source.BackWall().SetColor(clRed);
  source.ScrollMouseButton = mbMiddle;
  source.SetColorPaletteIndex(4);
  TChart copy(nullptr);
  copy.Assign(&source);
  EXPECT_EQ(copy.Title().Caption(), "Activity");
  EXPECT_EQ(copy.Foot().Alignment(), taLeftJustify);
  EXPECT_EQ(copy.Legend().Alignment(), laBottom);
  EXPECT_EQ(copy.BackWall().Color(), clRed);
  EXPECT_EQ(copy.ScrollMouseButton, mbMiddle);
  EXPECT_EQ(copy.ColorPaletteIndex(), 4);
  EXPECT_EQ(copy.ColorPalette, TColorPalettes::Colors(4));

  source.AddLogSeries("A", {1});
  source.Tools().Add<LogTool>();
  source.ClearChart();
  EXPECT_EQ(source.SeriesCount(), 0);
  EXPECT_EQ(source.Tools().Count(), 0);
  EXPECT_EQ(source.Title().Text().Count(), 0);
  EXPECT_EQ(source.Legend().Alignment(), laRight);
  EXPECT_EQ(source.BackWall().Color(), clSilver);
  EXPECT_EQ(source.ScrollMouseButton, mbRight);
  EXPECT_EQ(source.ColorPaletteIndex(), 0);
  EXPECT_TRUE(source.ColorPalette.empty());
}

// The caption is the first line of Text. An empty caption clears every line, a non-empty one
// replaces all lines with one, and Clear leaves the caption empty.
TEST(ChartControl, TitleCaptionIsTheFirstLine) {
  TChart chart(nullptr);
  TChartTitle& title = chart.Title();
  title.Text().SetLines({"one", "two", "three"});
  EXPECT_EQ(title.Caption(), "one");
  title.SetCaption("");
  EXPECT_EQ(title.Text().Count(), 0);
  title.SetCaption("only");
  EXPECT_EQ(title.Text().Lines(), std::vector<std::string>{"only"});
  title.Clear();
  EXPECT_EQ(title.Caption(), "");
}

TEST(ChartControl, SettersRepaintOnlyOnChange) {
  PaintedChart chart;
  // A first paint is done so that the later changes start from a painted buffer.
  chart.Paint();  // the buffer is fresh
  // The canvas' Dirty flag is reset before each change, so the result shows whether that change
  // alone marked it. Setting the same value a second time leaves it clean.
  auto repainted = [&](auto Change) {
    static_cast<TVodCanvas3D&>(chart.Canvas()).Dirty = false;
    Change();
    return static_cast<TVodCanvas3D&>(chart.Canvas()).Dirty;
  };
  EXPECT_TRUE(repainted([&] { chart.Title().SetVertMargin(8); }));
  EXPECT_FALSE(repainted([&] { chart.Title().SetVertMargin(8); }));
  EXPECT_TRUE(repainted([&] { chart.Title().Text().Add("line"); }));
  EXPECT_TRUE(repainted([&] { chart.Legend().SetTopPos(20); }));
  EXPECT_FALSE(repainted([&] { chart.Legend().SetTopPos(20); }));
  EXPECT_TRUE(repainted([&] { chart.BackWall().SetSize(4); }));
  EXPECT_TRUE(repainted([&] { chart.Legend().Symbol().SetWidth(30); }));
  EXPECT_TRUE(repainted([&] { chart.Title().SetLeft(7); }));
  // Setting Left is enough to give the title a custom position.
  EXPECT_TRUE(chart.Title().CustomPosition());
}

}  // namespace
}  // namespace lt::test
