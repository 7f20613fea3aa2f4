/*
 * Tests the chart axis engine against a fake panel whose text measures 6 pixels per character and
 * 10 per line. It covers the 1-2-5 step series, bound setters and their checks, and automatic
 * bounds taken from series. It also covers label increments for value, index and date-time axes,
 * pixel-to-value mapping, label texts and widths, custom labels and custom axes. The fixture gives
 * each test a fresh panel under scoped format settings. Tests that attach a local series detach it
 * again before it goes out of scope, since the panel's destructor walks its series list.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "charting/engine/axis.h"
#include "charting/engine/chart_constants.h"
#include "charting/engine/chart_exceptions.h"
#include "charting/utils/date_time.h"
#include "charting/utils/scoped_format_settings.h"
#include "charting/engine/fake_axis_panel.h"

namespace lt {
namespace {

class AxisScaling : public ::testing::Test {
protected:
  test::ScopedFormatSettings us;
  test::FakeAxisPanel chart;
  // These references are taken from the panel's axis list, which is valid here only because chart
  // is declared before left and bottom and so is constructed first.
  TChartAxis& left = *chart.LeftAxis();
  TChartAxis& bottom = *chart.BottomAxis();

  // An axis of Length pixels showing Min..Max.
  void Range(TChartAxis& axis, double min, double max, int length = 400) { test::SetScale(axis, 0, length, min, max); }
};

// Each case expects the next value strictly above x in the 1, 2, 5 series of its decade, so a
// value already on the series, such as 2, moves on to 5, and 16.67 moves to 20.
TEST(NextNiceStep, OneTwoFiveSeries) {
  const struct {
    double x, next;
  } cases[] = {{1, 2},      {2, 5},    {4.99, 5},   {5, 10},   {10, 20},  {0.3, 0.5}, {0.2, 0.5},
               {0.5, 1},    {0.05, 0.1}, {16.67, 20}, {1e-5, 2e-5}, {2e-5, 5e-5}, {7e12, 1e13}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(NextNiceStep(c.x), c.next) << c.x;
  EXPECT_EQ(NextNiceStep(0.01), 0.02);  // the nearest double, no drift
  // Infinity, zero and NaN have no decade to work in, so each is expected to fall back to a step
  // of 1.
  EXPECT_EQ(NextNiceStep(std::numeric_limits<double>::infinity()), 1);
  EXPECT_EQ(NextNiceStep(0), 1);
  EXPECT_EQ(NextNiceStep(std::numeric_limits<double>::quiet_NaN()), 1);
  // The smallest subnormal must still give a larger step rather than zero or itself.
  EXPECT_GT(NextNiceStep(5e-324), 5e-324);
  EXPECT_GT(NextNiceStep(1.9999999999999999e-11), 2.0000000000000001e-11);  // strictly above
}

// Equal bounds are widened by MinAxisRange and reversed bounds are swapped; each SetMinMax call
// also asks the panel to reset scales once, hence the two calls counted at the end.
TEST_F(AxisScaling, SetMinMaxTurnsAutomaticOffAndKeepsARange) {
  left.SetMinMax(5, 5);
  EXPECT_EQ(left.Minimum(), 5);
  EXPECT_EQ(left.Maximum(), 5 + MinAxisRange);
  EXPECT_FALSE(left.Automatic());
  EXPECT_FALSE(left.AutomaticMinimum());
  EXPECT_FALSE(left.AutomaticMaximum());
  left.SetMinMax(10, 2);
  EXPECT_EQ(left.Minimum(), 2);
  EXPECT_EQ(left.Maximum(), 10);
  EXPECT_EQ(chart.ResetScalesCalls, 2);
}

TEST_F(AxisScaling, PropertyChecksRaiseAndLeaveTheValue) {
  left.SetMinMax(0, 10);
  const struct {
    std::function<void()> set;
    const char* message;
  } cases[] = {
      {[&] { left.SetLabelsSeparation(-1); }, "Labels Separation % must be greater than 0"},
      {[&] { left.SetDesiredIncrement(-0.5); }, "Axis increment must be >= 0"},
      {[&] { left.SetMinimum(11); }, "Axis Minimum Value must be <= Maximum"},
      {[&] { left.SetMaximum(-1); }, "Axis Maximum Value must be >= Minimum"},
      {[&] { left.SetLogarithmicBase(1); }, "Axis Logarithmic Base should be <> 1 and > 0"},
      {[&] { left.SetLogarithmicBase(0); }, "Axis Logarithmic Base should be <> 1 and > 0"},
  };
  // Each setter must throw AxisException with its exact message; a setter that returns normally is
  // reported as a failure carrying the message it should have raised.
  for (const auto& c : cases) {
    try {
      c.set();
      ADD_FAILURE() << c.message;
    } catch (const AxisException& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
  // The rejected setters left every value as it was: separation 10, increment 0, bounds 0..10,
  // base 10.
  EXPECT_EQ(left.LabelsSeparation(), 10);
  EXPECT_EQ(left.Increment(), 0);
  EXPECT_EQ(left.Minimum(), 0);
  EXPECT_EQ(left.Maximum(), 10);
  EXPECT_EQ(left.LogarithmicBase(), 10);
  left.SetLabelsSeparation(0);  // accepted: no overlap check
  EXPECT_EQ(left.LabelsSeparation(), 0);
  chart.Loading = true;  // while reading, bounds come in any order
  // The maximum is still 10, so a minimum of 50 would throw outside loading.
  left.SetMinimum(50);
  EXPECT_EQ(left.Minimum(), 50);
}

TEST_F(AxisScaling, LogarithmicNeedsNoNegativeBoundsAndNoDates) {
  TChartSeries series(nullptr);
  series.SetParentChart(&chart);
  series.Add(0);
  series.Add(8);
  left.SetLogarithmic(true);  // a minimum of 0 passes
  EXPECT_TRUE(left.Logarithmic());
  left.SetLogarithmic(false);
  // A value of -1 makes the series minimum negative, so switching to logarithmic fails and the
  // axis stays linear.
  series.Add(-1);
  try {
    left.SetLogarithmic(true);
    FAIL();
  } catch (const AxisException& e) {
    EXPECT_STREQ(e.what(), "Logarithmic Axis Min and Max values should be >= 0");
  }
  EXPECT_FALSE(left.Logarithmic());
  // Date-time values on the vertical list are rejected for logarithmic scaling as well.
  series.YValues()->SetDateTime(true);
  EXPECT_THROW(left.SetLogarithmic(true), AxisException);
  series.SetParentChart(nullptr);
}

TEST_F(AxisScaling, AnglesPositionsAndAutomaticFlags) {
  // An angle of 450 degrees is reduced to 90, while -90 is kept as given.
  left.SetLabelsAngle(450);
  EXPECT_EQ(left.LabelsAngle(), 90);
  left.SetLabelsAngle(-90);
  EXPECT_EQ(left.LabelsAngle(), -90);
  // A Z position of 0 is stored as 0.01.
  left.SetZPosition(0);
  EXPECT_EQ(left.ZPosition(), 0.01);
  // Automatic reads true only while both automatic flags are on, and clearing Automatic clears
  // both.
  left.SetAutomaticMaximum(false);
  EXPECT_FALSE(left.Automatic());
  left.SetAutomaticMaximum(true);
  EXPECT_TRUE(left.Automatic());
  left.SetAutomatic(false);
  EXPECT_FALSE(left.AutomaticMinimum());
  EXPECT_FALSE(left.AutomaticMaximum());
}

TEST_F(AxisScaling, AutomaticBoundsComeFromTheSeries) {
  TChartSeries series(nullptr);
  series.SetParentChart(&chart);
  // Points (2, 30) and (9, -4) give the vertical axis -4..30, a range of 34, and the horizontal
  // axis 2..9.
  series.AddXY(2, 30);
  series.AddXY(9, -4);
  left.StartPixel = 0;
  left.EndPixel = left.AxisLength = 400;
  left.AdjustMaxMin();
  EXPECT_EQ(left.Minimum(), -4);  // written into the published bounds
  EXPECT_EQ(left.Maximum(), 30);
  EXPECT_EQ(left.IRange, 34);
  bottom.AdjustMaxMin();
  EXPECT_EQ(bottom.IMinimum, 2);
  EXPECT_EQ(bottom.IMaximum, 9);
  EXPECT_FALSE(bottom.IsDateTime());
  // An axis's date-time flag follows the value list it shows, so marking the X values affects the
  // bottom axis only.
  series.XValues()->SetDateTime(true);
  EXPECT_TRUE(bottom.IsDateTime());
  EXPECT_FALSE(left.IsDateTime());
  series.SetParentChart(nullptr);
}

TEST_F(AxisScaling, ZeroRangeNeverDivides) {
  // Bounds 7..7 mark the range as zero and its size as 0, and the increment falls back to 1
  // instead of dividing by the empty range.
  Range(left, 7, 7);
  EXPECT_TRUE(left.IRangeZero);
  EXPECT_EQ(left.IAxisSizeRange, 0);
  left.SetLabelsSeparation(0);
  EXPECT_EQ(left.CalcLabelsIncrement(10), 1);
}

TEST_F(AxisScaling, NoRoomForLabelsGivesTheSmallestStep) {
  Range(left, 0, 100);
  // With room for no labels the step is the smallest allowed: MinAxisIncrement on a value axis,
  // and the one-microsecond table entry on a date-time axis.
  EXPECT_EQ(left.CalcLabelsIncrement(0), MinAxisIncrement);
  left.IAxisDateTime = true;
  EXPECT_DOUBLE_EQ(left.CalcLabelsIncrement(0), DateTimeStep[dtOneMicroSecond]);
}

TEST_F(AxisScaling, ValueStepsFollowTheOneTwoFiveRule) {
  const struct {
    double min, max;
    int labels;
    double step;
  } cases[] = {
      {0, 100, 5, 20},     // 100 / 6 = 16.67 grows to 20
      {0, 1, 40, 0.05},    // steps below 1 follow 0.1, 0.2, 0.5 ...
      {0, 1, 4, 0.5},
      {0, 1, 8, 0.2},
      {0, 1e6, 3, 500000},
      {-50, 50, 10, 10},
  };
  // Each start step is the range divided by labels + 1, then moved up the 1-2-5 series: 1/41 ≈
  // 0.024 becomes 0.05, 1/5 = 0.2 becomes 0.5, 1/9 ≈ 0.11 becomes 0.2, 1e6/4 becomes 500000, and
  // 100/11 ≈ 9.1 becomes 10.
  for (const auto& c : cases) {
    Range(left, c.min, c.max);
    EXPECT_DOUBLE_EQ(left.CalcLabelsIncrement(c.labels), c.step) << c.min << ".." << c.max << " " << c.labels;
  }
}

TEST_F(AxisScaling, NoSeparationTakesTheStartStepAsItIs) {
  Range(left, 0, 100);
  left.SetLabelsSeparation(0);
  EXPECT_DOUBLE_EQ(left.CalcLabelsIncrement(5), 100.0 / 6);  // no overlap check, no 1-2-5 growth
  // A desired increment replaces the computed start step.
  left.SetDesiredIncrement(3);
  EXPECT_DOUBLE_EQ(left.CalcLabelsIncrement(5), 3);
  left.SetLabelsSeparation(10);
  EXPECT_DOUBLE_EQ(left.CalcLabelsIncrement(5), 20);  // 3 grows by the 1-2-5 rule: 5, 10, 20
}

TEST_F(AxisScaling, IndexAxisNeverGetsFractionalSteps) {
  TChartSeries series(nullptr);
  series.SetParentChart(&chart);
  for (int i = 0; i < 10; ++i) series.Add(i);
  // Ten points indexed 0..9 give 9/21 ≈ 0.43 as a start step; the index axis must not step by a
  // fraction and takes 1, while the value axis rounds 0.43 up to 0.5.
  Range(bottom, 0, 9);
  EXPECT_EQ(bottom.CalcLabelsIncrement(20), 1);
  Range(left, 0, 9);  // the values axis may step by fractions
  EXPECT_DOUBLE_EQ(left.CalcLabelsIncrement(20), 0.5);
  series.SetParentChart(nullptr);
}

TEST_F(AxisScaling, TinyAndNaNRangesEnd) {
  // These cases pass as long as the calls return: a subnormal span, a NaN bound, a span of 2e308
  // that overflows to infinity, and an infinite date-time span.
  Range(left, 0, 5e-324);
  EXPECT_GE(left.CalcLabelsIncrement(10), MinAxisIncrement);
  Range(left, 0, std::numeric_limits<double>::quiet_NaN());
  left.CalcLabelsIncrement(10);
  Range(left, -1e308, 1e308);
  const double step = left.CalcLabelsIncrement(10);
  EXPECT_TRUE(std::isinf(step) || step > 1e306);
  left.IAxisDateTime = true;
  Range(left, 0, std::numeric_limits<double>::infinity());
  left.CalcLabelsIncrement(10);
}

TEST_F(AxisScaling, DateTimeStepsWalkTheTable) {
  left.IAxisDateTime = true;
  // Three hours (3/24 of a day) with room for 8 labels settles on the thirty-minute table step.
  Range(left, 45000, 45000 + 3.0 / 24);
  EXPECT_DOUBLE_EQ(left.CalcLabelsIncrement(8), DateTimeStep[dtThirtyMinutes]);
  // A span of 3652 days with room for 4 labels must land on a step of 1460.
  Range(left, 40000, 43652);
  EXPECT_DOUBLE_EQ(left.CalcLabelsIncrement(4), 1460);
  Range(left, 0, 1e-9);  // below a second: the 1-2-5 series
  EXPECT_LT(left.CalcLabelsIncrement(5), DateTimeStep[dtOneSecond]);
}

TEST_F(AxisScaling, LabelCountFromTheWidestLabel) {
  Range(bottom, 0, 1200);
  bottom.SetHorizontal(true);
  // 400 pixels, 30-pixel labels, 10 % separation: 33 pixels each, 12 labels.
  EXPECT_DOUBLE_EQ(bottom.CalcXYIncrement(30), bottom.CalcLabelsIncrement(12));
  // A label of no width counts as room for one label.
  EXPECT_DOUBLE_EQ(bottom.CalcXYIncrement(0), bottom.CalcLabelsIncrement(1));
}

TEST_F(AxisScaling, IncrementMeasuresItsLabels) {
  Range(bottom, 0, 100);  // labels of at most 3 characters: 18 pixels, 20 with separation
  // Labels of 0..100 over 400 pixels give a step of 10; with alternating labels the expected step
  // halves to 5, and a desired increment of 25 is used as it is.
  EXPECT_DOUBLE_EQ(bottom.CalcIncrement(), 10);
  bottom.SetLabelsAlternate(true);
  EXPECT_DOUBLE_EQ(bottom.CalcIncrement(), 5);
  bottom.SetLabelsAlternate(false);
  bottom.SetDesiredIncrement(25);
  EXPECT_DOUBLE_EQ(bottom.CalcIncrement(), 25);
}

TEST_F(AxisScaling, RoundedBoundsGoToWholeSteps) {
  left.SetMaximumRound(true);
  left.SetMinimumRound(true);
  TChartSeries series(nullptr);
  series.SetParentChart(&chart);
  series.Add(3);
  series.Add(97);
  left.StartPixel = 0;
  left.EndPixel = left.AxisLength = 100;  // labels 10 pixels high: a step of 20
  // Data 3..97 with a step of 20 has its minimum rounded down and its maximum rounded up to whole
  // steps, 0 and 100.
  left.AdjustMaxMin();
  EXPECT_DOUBLE_EQ(left.IMinimum, 0);
  EXPECT_DOUBLE_EQ(left.IMaximum, 100);
  series.SetParentChart(nullptr);
}

TEST_F(AxisScaling, PixelsToValues) {
  // Bottom axis 10..20 over pixels 0..100: pixel 50 maps to 15; inverted, pixel 25 maps to 20 -
  // 2.5 = 17.5; on the vertical axis pixel 0 is the maximum.
  Range(bottom, 10, 20, 100);
  bottom.SetHorizontal(true);
  EXPECT_DOUBLE_EQ(bottom.CalcPosPoint(50), 15);
  bottom.SetInverted(true);
  EXPECT_DOUBLE_EQ(bottom.CalcPosPoint(25), 17.5);
  Range(left, 10, 20, 100);
  EXPECT_DOUBLE_EQ(left.CalcPosPoint(0), 20);  // vertical axes grow upward
  // A zero-length axis yields 0 instead of dividing by its length.
  left.AxisLength = 0;
  EXPECT_EQ(left.CalcPosPoint(5), 0);
}

TEST_F(AxisScaling, LogarithmicPixelsToValues) {
  TChartSeries series(nullptr);
  series.SetParentChart(&chart);
  series.Add(1);
  series.Add(100);
  // Both series values are positive, so logarithmic scaling is accepted; over 1..100 the middle
  // pixel 50 maps to the geometric mean, sqrt(1 x 100) = 10.
  left.SetLogarithmic(true);
  Range(left, 1, 100, 100);
  EXPECT_DOUBLE_EQ(left.CalcPosPoint(0), 100);
  EXPECT_DOUBLE_EQ(left.CalcPosPoint(100), 1);
  EXPECT_NEAR(left.CalcPosPoint(50), 10, 1e-9);
  series.SetParentChart(nullptr);
}

TEST_F(AxisScaling, MarginsMapTheDataIntoTheInnerAxis) {
  chart.SetRect({0, 0, 100, 100});
  Range(bottom, 0, 80, 100);
  // Margins of 10 pixels on both ends of a 100-pixel axis leave 80 pixels for the data 0..80, one
  // value per pixel, so the whole axis spans -10..90 while its length stays 100.
  bottom.AdjustMaxMinRect(TRect{10, 0, 10, 0});
  EXPECT_DOUBLE_EQ(bottom.IMinimum, -10);
  EXPECT_DOUBLE_EQ(bottom.IMaximum, 90);
  EXPECT_EQ(bottom.AxisLength, 100);
}

TEST_F(AxisScaling, LabelTexts) {
  Range(left, 0, 10000);
  // The scoped format settings give a comma thousands separator and a dot decimal point.
  EXPECT_EQ(left.LabelValue(1234.5), "1,234.5");
  left.SetLabelsMultiLine(true);
  // The handler receives no series and index -1 for a value label, and in multi-line mode the
  // blank it adds becomes the \r line break.
  chart.GetAxisLabel = [](TChartAxis*, TChartSeries* s, int index, std::string& text) {
    EXPECT_EQ(s, nullptr);
    EXPECT_EQ(index, -1);
    text = "n " + text;
  };
  EXPECT_EQ(left.LabelValue(2), "n\r2");
  left.IAxisDateTime = true;
  chart.GetAxisLabel = nullptr;
  left.SetLabelsMultiLine(false);
  // A date-time axis uses the short date form of the settings until a DateTimeFormat is set.
  EXPECT_EQ(left.LabelValue(EncodeDate(2026, 3, 7)), "3/7/2026");
  left.SetDateTimeFormat("yyyy");
  EXPECT_EQ(left.LabelValue(EncodeDate(2026, 3, 7)), "2026");
}

TEST_F(AxisScaling, LabelSizesFollowTheAngle) {
  Range(left, 0, 100);
  // The 3-character label "100" is 18 pixels wide and 10 high; at 90 degrees the two are swapped.
  EXPECT_EQ(left.LabelWidth(100), 18);
  EXPECT_EQ(left.LabelHeight(100), 10);
  left.SetLabelsAngle(90);
  EXPECT_EQ(left.LabelWidth(100), 10);
  EXPECT_EQ(left.LabelHeight(100), 18);
}

TEST_F(AxisScaling, LabelStyleAndWidestLabel) {
  // With no series there is nothing to label, so the style is talNone and the widest label is 0.
  EXPECT_EQ(bottom.CalcLabelStyle(), talNone);
  EXPECT_EQ(bottom.MaxLabelsWidth(), 0);
  TChartSeries series(nullptr);
  series.SetParentChart(&chart);
  series.Add(5);
  EXPECT_EQ(bottom.CalcLabelStyle(), talValue);
  Range(left, 0, 100);
  chart.GetAxisLabel = [](TChartAxis*, TChartSeries*, int, std::string& text) { text += "wider"; };
  EXPECT_EQ(left.MaxLabelsWidth(), 18 + 6);  // "100" and a blank: the handler is left out
  EXPECT_TRUE(static_cast<bool>(chart.GetAxisLabel));  // and put back afterwards
  series.SetXLabel(0, "Monday");
  // An X label text makes the bottom axis a text axis, while the vertical axis keeps showing
  // values.
  EXPECT_EQ(bottom.CalcLabelStyle(), talText);
  EXPECT_EQ(left.CalcLabelStyle(), talValue);
  EXPECT_EQ(bottom.MaxLabelsWidth(), 66);  // through the handler: "Mondaywider"
  chart.GetAxisLabel = nullptr;
  EXPECT_EQ(bottom.MaxLabelsWidth(), 88);  // the chart's widest label
  bottom.SetLabelStyle(talMark);
  // Mark style measures with the panel's MaxMarkWidth of 77.
  EXPECT_EQ(bottom.MaxLabelsWidth(), 77);
  series.SetParentChart(nullptr);
}

TEST_F(AxisScaling, CustomLabels) {
  // Adding custom items turns automatic labelling off, and the widest text, "second", gives 6 x 6
  // = 36 pixels.
  left.Items().Add(1, "one");
  left.Items().Add(2, "second");
  EXPECT_FALSE(left.Items().Automatic());
  EXPECT_EQ(left.MaxLabelsWidth(), 36);
  // Clearing keeps the labels manual, now with nothing to measure.
  left.Items().Clear();
  EXPECT_FALSE(left.Items().Automatic());
  EXPECT_EQ(left.MaxLabelsWidth(), 0);
  TChartAxis& right = *chart.RightAxis();
  right.Items().Add(5);
  // Copying an empty list replaces the right axis's one item, leaving none.
  right.Items().CopyFrom(left.Items());
  EXPECT_EQ(right.Items().Count(), 0);
}

TEST_F(AxisScaling, StepsOfDateAxes) {
  left.IAxisDateTime = true;
  double value = EncodeDate(2026, 3, 31);
  // With exact date-times on, stepping back a month from a month's last day lands on the first of
  // the previous month and a half month lands on the 15th; with exact mode off, the same month
  // step ends on the first of the same month.
  left.IncDecDateTime(false, value, 30, dtOneMonth);
  EXPECT_EQ(value, EncodeDate(2026, 2, 1));
  value = EncodeDate(2026, 3, 31);
  left.IncDecDateTime(false, value, 15, dtHalfMonth);
  EXPECT_EQ(value, EncodeDate(2026, 3, 15));
  left.SetExactDateTime(false);
  value = EncodeDate(2026, 3, 31);
  left.IncDecDateTime(false, value, 30, dtOneMonth);
  EXPECT_EQ(value, EncodeDate(2026, 3, 1));
}

TEST_F(AxisScaling, CustomAxesAndAssign) {
  // The factory lets the collection create axes itself; here one is built by hand, tied to both
  // the panel and the collection, and that tie makes it custom.
  TCollection custom([](TCollection* c) -> TCollectionItem* { return new TChartAxis(nullptr, c); });
  auto* extra = new TChartAxis(&chart, &custom);
  EXPECT_TRUE(extra->IsCustom());
  EXPECT_FALSE(left.IsCustom());
  EXPECT_EQ(extra->Collection(), &custom);
  left.SetMinMax(1, 9);
  left.SetLabelsAngle(90);
  // Assign copies the bounds and the label angle from the left axis.
  extra->Assign(&left);
  EXPECT_EQ(extra->Minimum(), 1);
  EXPECT_EQ(extra->LabelsAngle(), 90);
  TChartSeries series(nullptr);
  series.SetParentChart(&chart);
  series.SetCustomVertAxis(extra);
  EXPECT_EQ(series.GetVertAxis(), extra);
  // Deleting the custom axis clears it from the series, which falls back to the left axis, and the
  // panel is left with its six built-in axes.
  delete extra;
  EXPECT_EQ(series.CustomVertAxis(), nullptr);
  EXPECT_EQ(series.GetVertAxis(), &left);
  EXPECT_EQ(chart.AxisCount(), 6);
  series.SetParentChart(nullptr);
}

}  // namespace
}  // namespace lt
