/*
 * Tests the texts a series produces for point marks and legend lines in each style.
 * ScopedFormatSettings fixes number and date formatting for the fixture's lifetime, so the
 * expected strings use a comma for thousands and a dot for decimals. The Mark helper sets the
 * style and the multi-line flag on the series marks, then reads one point's mark text.
 */
#include <gtest/gtest.h>

#include "charting/engine/series.h"
#include "charting/utils/scoped_format_settings.h"
#include "charting/engine/fake_axis_panel.h"

namespace lt {
namespace {

class SeriesTexts : public ::testing::Test {
protected:
  test::ScopedFormatSettings us;
  TChartSeries series{nullptr};

  // Both settings are written on every call, so a multi-line setting from an earlier call never
  // carries over.
  std::string Mark(TSeriesMarksStyle style, int index, bool multiLine = false) {
    series.Marks().SetStyle(style);
    series.Marks().SetMultiLine(multiLine);
    return series.GetMarkText(index);
  }
};

// The values 1 and 3 give a total of 4, so point 0 shows 25 % and point 1 shows 75 %. Multi-line
// puts \r where the parts were joined by a space. Relative percentages divide by the first value,
// so 3 / 1 gives 300 %.
TEST_F(SeriesTexts, MarkStyles) {
  series.Add(1, "one");
  series.Add(3);
  series.SetTitle("Steps\x06per day");
  const struct {
    TSeriesMarksStyle style;
    int index;
    bool multiLine;
    const char* text;
  } cases[] = {
      {smsValue, 1, false, "3"},
      {smsPercent, 0, false, "25 %"},
      {smsPercent, 1, false, "75 %"},
      {smsLabel, 0, false, "one"},
      {smsLabel, 1, false, "3"},  // no label: the value
      {smsLabelPercent, 0, false, "one 25 %"},
      {smsLabelPercent, 0, true, "one\r25 %"},
      {smsLabelValue, 0, false, "one 1"},
      {smsPercentTotal, 1, false, "75 % of 4"},
      {smsPercentTotal, 1, true, "75 %\rof 4"},
      {smsLabelPercentTotal, 0, false, "one 25 % of 4"},
      {smsXValue, 1, false, "1"},
      {smsXY, 1, false, "1 3"},
      {smsSeriesTitle, 0, false, "Steps per day"},
      {smsPointIndex, 1, false, "1"},
      {smsPercentRelative, 0, false, "100 %"},
      {smsPercentRelative, 1, false, "300 %"},
  };
  for (const auto& c : cases) EXPECT_EQ(Mark(c.style, c.index, c.multiLine), c.text) << c.style;
}

// 1234.5678 is grouped by thousands and rounded to three decimals: 1,234.568.
TEST_F(SeriesTexts, ValueFormatGivesThousandsAndThreeDecimals) {
  series.Add(1234.5678);
  EXPECT_EQ(Mark(smsValue, 0), "1,234.568");
}

// When the total is zero, each point shows 100 % instead of failing on the division.
TEST_F(SeriesTexts, PercentOfAllZeroValuesIsAHundred) {
  series.Add(0);
  series.Add(0);
  EXPECT_EQ(Mark(smsPercent, 1), "100 %");
}

// A first value of zero leaves the relative percentage with nothing to divide by, so the mark text
// is empty.
TEST_F(SeriesTexts, RelativeToAFirstValueOfZeroShowsNoMark) {
  series.Add(0);
  series.Add(5);
  EXPECT_EQ(Mark(smsPercentRelative, 1), "");
}

// The mark uses |-1| / TotalABS 4 = 25 %, while the legend keeps the sign and shows -25 %.
TEST_F(SeriesTexts, MarkPercentIsAbsoluteWhileLegendPercentKeepsTheSign) {
  series.Add(-1);
  series.Add(3);
  EXPECT_EQ(Mark(smsPercent, 0), "25 %");
  EXPECT_EQ(series.LegendString(0, ltsPercent), "-25 %");
}

// A mark item's own text wins over the style. A trailing \r\n is cut and an inner \n becomes \r.
// OnGetMarkText can still rewrite the result.
TEST_F(SeriesTexts, ItemTextAndEventOverrideTheStyle) {
  series.Add(1);
  series.Add(2);
  series.Marks().Items().Item(0).SetText("A\r\n");
  series.Marks().Items().Item(1).SetText("B\nC");
  EXPECT_EQ(Mark(smsValue, 0), "A");
  EXPECT_EQ(Mark(smsValue, 1), "B\rC");
  series.OnGetMarkText = [](TChartSeries*, int index, std::string& text) {
    if (index == 1) text.clear();
  };
  EXPECT_EQ(Mark(smsValue, 1), "");  // an empty text suppresses the mark
}

TEST_F(SeriesTexts, LegendMarksUseTheChartsLegendLine) {
  test::FakeAxisPanel chart;
  series.SetParentChart(&chart);
  series.Add(1);
  EXPECT_EQ(Mark(smsLegend, 0), "L0 V");
  EXPECT_EQ(Mark(smsLegend, 0, true), "L0\x06V");
  series.SetParentChart(nullptr);
}

// A series with no title or name is called Series plus its 1-based position among the chart's
// series. Once a name is set, the name is used.
TEST_F(SeriesTexts, SeriesTitleFallsBackToTheNameOrThePosition) {
  test::FakeAxisPanel chart;
  TChartSeries first(nullptr);
  first.SetParentChart(&chart);
  series.SetParentChart(&chart);
  series.Add(1);
  EXPECT_EQ(Mark(smsSeriesTitle, 0), "Series2");
  series.SetName("Activity");
  EXPECT_EQ(Mark(smsSeriesTitle, 0), "Activity");
  series.SetParentChart(nullptr);
  first.SetParentChart(nullptr);
}

// X texts use the horizontal axis's value format, in both marks and legend lines.
TEST_F(SeriesTexts, XTextComesFromTheHorizontalAxis) {
  test::FakeAxisPanel chart;
  series.SetParentChart(&chart);
  series.AddXY(2.5, 7);
  chart.BottomAxis()->SetAxisValuesFormat("0.00");
  EXPECT_EQ(Mark(smsXValue, 0), "2.50");
  EXPECT_EQ(series.LegendString(0, ltsXAndValue), "2.50\x06" "7");
  series.SetParentChart(nullptr);
}

// Point 0 has the label "one" and X 0; point 1 has no label and X 1. Total 4 gives the
// percentages.
TEST_F(SeriesTexts, LegendStyles) {
  series.Add(1, "one");
  series.Add(3);
  const char c = VodColumnSeparator;
  const struct {
    TLegendTextStyle style;
    int index;
    std::string text;
  } cases[] = {
      {ltsPlain, 0, "one"},
      {ltsPlain, 1, ""},
      {ltsLeftValue, 0, std::string("1") + c + "one"},
      {ltsLeftValue, 1, "3"},  // no label: no separator
      {ltsRightValue, 0, std::string("one") + c + "1"},
      {ltsLeftPercent, 0, std::string("25 %") + c + "one"},
      {ltsRightPercent, 1, "75 %"},
      {ltsXValue, 1, "1"},
      {ltsValue, 0, "1"},
      {ltsPercent, 1, "75 %"},
      {ltsXAndValue, 1, std::string("1") + c + "3"},
      {ltsXAndPercent, 0, std::string("0") + c + "25 %"},
  };
  for (const auto& t : cases) EXPECT_EQ(series.LegendString(t.index, t.style), t.text) << t.style;
}

// A date-time Y list formats the value as a date rather than a number.
TEST_F(SeriesTexts, LegendValueOfDateTimeSeries) {
  series.YValues()->SetDateTime(true);
  series.Add(2);  // more than a day: the short date format
  EXPECT_EQ(series.LegendString(0, ltsValue), "1/1/1900");
}

// SetMarkText writes the point's X label, which the label style then shows.
TEST_F(SeriesTexts, SetMarkTextWritesTheLabel) {
  series.Add(4);
  series.SetMarkText(0, "four");
  EXPECT_EQ(series.GetXLabel(0), "four");
  EXPECT_EQ(Mark(smsLabel, 0), "four");
}

}  // namespace
}  // namespace lt

namespace lt {
namespace {

// MaxMarkWidth is 0 without a chart. With a chart, each line of a mark is measured on its own: "a
// longer" is 8 characters at 6 pixels each, giving 48.
TEST(SeriesMarkWidth, WidestMarkLine) {
  test::FakeAxisPanel chart;
  TChartSeries series(nullptr);
  EXPECT_EQ(series.MaxMarkWidth(), 0);
  series.SetParentChart(&chart);
  series.Add(5, "short");
  series.Add(7, "a longer\rx");
  EXPECT_EQ(series.MaxMarkWidth(), 48);  // "a longer", 6 pixels a character
  series.SetParentChart(nullptr);
}

}  // namespace
}  // namespace lt
