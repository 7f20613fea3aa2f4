/*
 * Tests how chart axes are derived from a channel header. It covers the maximum of a logarithmic
 * axis and which of its labels are kept, the reading of locale-formatted labels as numbers, and
 * the full AxesSetup for page and layout charts. HeaderOf supplies headers with only the type and
 * display range set.
 */
#include <gtest/gtest.h>

#include "app/graphs/chart_axes_setup.h"
#include "graphs_fixture.h"
#include "recordings/channel_header.h"

namespace lt {
namespace {

// Per the cases, maxima under 1000 become 1000, and 1000 becomes 1100. 4096 maps to 5000 and 32768
// to 20000, while 1001, 4000 and 80000 are kept as they are.
TEST(GraphsLogAxis, MaximumForTheDisplayMaximum) {
  struct Case {
    float displayMax;
    float axisMax;
  };
  for (const Case c : {Case{4096, 5000}, Case{32768, 20000}, Case{1000, 1100}, Case{999.5f, 1000}, Case{10, 1000},
                       Case{80000, 80000}, Case{4000, 4000}, Case{1001, 1001}})
    EXPECT_EQ(LogAxisMaxFor(c.displayMax), c.axisMax) << c.displayMax;
}

// Per the cases, an axis of 5000 keeps 5000 and 1000, and 80000 keeps only itself. 1100 keeps
// 1000, 65536 keeps 40000 but not 60000, and 10000 keeps not even 10000.
TEST(GraphsLogAxis, KeepsOnlyTheLabelsOfItsMaximum) {
  struct Case {
    float axisMax;
    double value;
    bool kept;
  };
  for (const Case c : {Case{5000, 5000, true}, Case{5000, 1000, true}, Case{5000, 100, false}, Case{5000, 10, false},
                       Case{80000, 80000, true}, Case{80000, 10000, false}, Case{20000, 20000, true},
                       Case{4000, 4000, true}, Case{1000, 1000, true}, Case{1100, 1000, true}, Case{1100, 100, false},
                       Case{65536, 40000, true}, Case{65536, 60000, false}, Case{10000, 10000, false}})
    EXPECT_EQ(KeptLogLabel(c.axisMax, c.value), c.kept) << c.axisMax << " " << c.value;
}

// Group separators of either style, and spaces, are dropped, and the given character is taken as
// the decimal point. So "80.000" with ',' reads as 80000, and empty or non-numeric text yields
// nullopt.
TEST(GraphsLogAxis, LabelsAreReadAsNumbersWhateverTheLocaleWrote) {
  EXPECT_EQ(AxisLabelNumber("80,000", '.'), 80000.0);
  EXPECT_EQ(AxisLabelNumber("80.000", ','), 80000.0);
  EXPECT_EQ(AxisLabelNumber("80 000", ','), 80000.0);
  EXPECT_EQ(AxisLabelNumber("1.5", '.'), 1.5);
  EXPECT_EQ(AxisLabelNumber("1,5", ','), 1.5);
  EXPECT_EQ(AxisLabelNumber("", '.'), std::nullopt);
  EXPECT_EQ(AxisLabelNumber("abc", '.'), std::nullopt);
}

// The bottom axis spans bins 0..count-1, so 1024 gives 0..1023. The left axis runs from 0 to
// displayMax.
TEST(GraphsChartAxes, PageAxesRunOverTheBinsAndTheDisplayRange) {
  const AxesSetup plain = AxesForPage(test::HeaderOf(8, 600), false, 1024);
  EXPECT_EQ(plain.bottomMin, 0.0);
  EXPECT_EQ(plain.bottomMax, 1023.0);
  EXPECT_EQ(plain.maxPointsPerPage, 1024);
  EXPECT_FALSE(plain.leftLabelsSize);
  EXPECT_EQ(plain.leftMin, 0.0);
  EXPECT_EQ(plain.leftMax, 600.0);
  EXPECT_FALSE(plain.logarithmic);

  // These three types start the left axis at displayMin rather than at zero.
  for (std::uint16_t type : {67, 167, 202}) {
    const AxesSetup ranged = AxesForPage(test::HeaderOf(type, 40, 15), false, 100);
    EXPECT_EQ(ranged.leftMin, 15.0) << type;
    EXPECT_EQ(ranged.leftMax, 40.0) << type;
  }

  // A logarithmic axis starts at 1 and takes LogAxisMaxFor's maximum, which is 5000 for 4096.
  const AxesSetup log = AxesForPage(test::HeaderOf(15, 4096), true, 100);
  EXPECT_TRUE(log.logarithmic);
  EXPECT_EQ(log.leftMin, 1.0);
  EXPECT_EQ(log.leftMax, 5000.0);
}

// Layout axes run to the page length itself rather than length-1, fix the left labels at 30 and
// set no point limit. Type 202 starts at 0 here despite a displayMin of 15, unlike type 67.
TEST(GraphsChartAxes, LayoutAxesRunOverThePageAndLeaveType202FromZero) {
  const AxesSetup layout = AxesForLayout(test::HeaderOf(202, 40, 15), false, 128);
  EXPECT_EQ(layout.bottomMax, 128.0);
  EXPECT_EQ(layout.leftLabelsSize, 30);
  EXPECT_FALSE(layout.maxPointsPerPage);
  EXPECT_EQ(layout.leftMin, 0.0);
  EXPECT_EQ(AxesForLayout(test::HeaderOf(67, 40, 15), false, 128).leftMin, 15.0);
}

}  // namespace
}  // namespace lt
