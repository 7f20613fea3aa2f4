// The printed pages without a printer: which pages each print choice makes, the header
// block's texts and where the header and the charts go.
#include "app/graphs/printing/print_page.h"

#include <gtest/gtest.h>

#include "app/app_fixture.h"
#include "recordings/byte_fields.h"
#include "recordings/data_manager.h"

namespace lt {
namespace {

struct PlanCase {
  int range;
  std::int32_t pageStart, pageLength, epochs;
  std::uint32_t epochLength;
  std::size_t pages;
  PrintPage first, last;
};

TEST(PrintPages, EachChoiceMakesItsPages) {
  const PlanCase cases[] = {
      // The current display: the page on screen, 1 of 1.
      {kPrintCurrentDisplay, 256, 128, 1000, 60, 1, {256, 128, 1, 1}, {256, 128, 1, 1}},
      // The entire file at 128: eight pages, the last ending at the last epoch.
      {kPrintEntireFile, 256, 128, 1000, 60, 8, {0, 128, 1, 8}, {896, 104, 8, 8}},
      {kPrintEntireFile, 0, 100, 300, 60, 3, {0, 100, 1, 3}, {200, 100, 3, 3}},
      // By days: 1440 one-minute epochs a page; 2880 thirty-second ones.
      {kPrintEntireFileByDays, 0, 128, 3 * 1440, 60, 3, {0, 1440, 1, 3}, {2880, 1440, 3, 3}},
      {kPrintEntireFileByDays, 0, 128, 3000, 30, 2, {0, 2880, 1, 2}, {2880, 120, 2, 2}},
      // Shorter than a day: one page of the whole recording.
      {kPrintEntireFileByDays, 0, 128, 1000, 60, 1, {0, 1000, 1, 1}, {0, 1000, 1, 1}},
  };
  for (const PlanCase& c : cases) {
    const std::vector<PrintPage> pages = PlanPrintPages(c.range, c.pageStart, c.pageLength, c.epochs, c.epochLength);
    SCOPED_TRACE(std::to_string(c.range) + " " + std::to_string(c.epochs));
    ASSERT_EQ(pages.size(), c.pages);
    for (const auto& [got, want] : {std::pair{pages.front(), c.first}, std::pair{pages.back(), c.last}}) {
      EXPECT_EQ(got.start, want.start);
      EXPECT_EQ(got.length, want.length);
      EXPECT_EQ(got.number, want.number);
      EXPECT_EQ(got.count, want.count);
    }
  }
}

class PrintHeader : public test::AppTest {
protected:
  PrintHeader() {
    MakeRecording({{"ZCM", 8, std::vector<float>(1440, 1.0f)}}, 30);
    SetFieldText(DataManager.title, "A title longer than twenty characters");
    SetFieldText(DataManager.identification, "A description that runs on past forty characters");
    SetFieldText(DataManager.channels[0].header.device, "Wrist unit 7");
    DataManager.duration = 43200;
  }
};

TEST_F(PrintHeader, RowsCarryTheRecordingsIdentification) {
  const PrintHeaderRows rows = MakePrintHeader(DataManager, "night.kvx", 2, 5, false);
  EXPECT_EQ(rows[0].left, "Filename:  night.kvx");
  EXPECT_EQ(rows[0].right, "Serial #: 0001234");
  EXPECT_EQ(rows[1].left, "Start Time:  03/07/24 09:05:00");
  EXPECT_EQ(rows[1].right, "End Time:  03/07/24 21:05:00");
  EXPECT_EQ(rows[2].left, "Epoch Time: 00:00:30");
  EXPECT_EQ(rows[2].right, "Samples: 1440");
  EXPECT_EQ(rows[3].left, "Title: A title longer than ");  // 20 characters
  EXPECT_EQ(rows[3].right, "Description: A description that runs on past forty ch");  // 40
  EXPECT_EQ(rows[4].left, "Page 2 of 5");
  EXPECT_EQ(rows[4].right, "");
  // Unlocked hidden types show channel 0's device text instead of the page.
  EXPECT_EQ(MakePrintHeader(DataManager, "night.kvx", 2, 5, true)[4].left, "Wrist unit 7");
}

TEST_F(PrintHeader, TheEndOfSampleRateRecordingsCountsSamples) {
  const std::pair<std::uint16_t, std::string> cases[] = {
      {100, "03/07/24 09:50:00"}, {101, "03/07/24 10:17:00"}, {102, "03/07/24 09:29:00"}, {8, "03/07/24 21:05:00"}};
  for (const auto& [type, end] : cases) {
    DataManager.channels[0].header.type = type;
    EXPECT_EQ(MakePrintHeader(DataManager, "", 1, 1, false)[1].right, "End Time:  " + end) << type;
  }
}

TEST(PrintedPage, TheHeaderAndTheChartsShareNinetyPercentOfThePage) {
  // 2000 x 1000 page, lines of 20: top 50, side margin 100; the charts' 500 screen pixels
  // of scroll range stretch over 900 - (120 + 50) = 730.
  const PrintPageLayout layout = LayoutPrintedPage(2000, 1000, 20, 500, {200, 75, 225});
  EXPECT_EQ(layout.top, 50);
  EXPECT_EQ(layout.margin, 100);
  EXPECT_EQ(layout.width, 1800);
  EXPECT_EQ(layout.headerBottom, 190);
  ASSERT_EQ(layout.charts.size(), 3u);
  EXPECT_EQ(layout.charts[0], (TRect{100, 190, 1900, 482}));
  EXPECT_EQ(layout.charts[1], (TRect{100, 482, 1900, 592}));  // 75 x 1.46 = 109.5: to the even 110
  EXPECT_EQ(layout.charts[2], (TRect{100, 592, 1900, 920}));
}

TEST(PrintedPage, TheTallestReadableScrollRangeGivesLabelsOfSixPoints) {
  // 9000 - (600 + 500) = 7900 device pixels of charts; 11-pixel labels are 6 points at
  // 1200 to the inch when a screen pixel is 9.09 device pixels: 869 of them fit.
  const int range = ReadableScrollRange(10000, 100, 11, 1200);
  EXPECT_EQ(range, 869);
  auto labelPoints = [](int scrollRange) { return 11.0 * 7900 / scrollRange * 72.0 / 1200; };
  EXPECT_GE(labelPoints(range), kMinPrintedLabelPoints);
  EXPECT_LT(labelPoints(range + 1), kMinPrintedLabelPoints);
}

TEST(PrintedPage, ChartsShrinkOnlyAsFarAsTheirLabelsNeedToStayReadable) {
  struct Case {
    int label, chart, rect, dpi, percent;
  } cases[] = {
      {11, 268, 2749, 1200, 0},   // 11 x 10.26 x 72 / 1200 = 6.8 points as they stand
      {11, 100, 1000, 600, 0},    // 13.2 points
      {11, 500, 2000, 1200, 56},  // 2.6 points: a chart of 44 % of its size gives 6
      {11, 500, 500, 1200, 89},   // 0.7 points
      {11, 1000, 10, 1200, 99},   // nothing fits: the smallest chart there is
      {0, 500, 2000, 1200, 0},    // no labels
      {11, 0, 2000, 1200, 0},     // no chart
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.chart) + " onto " + std::to_string(c.rect));
    const int percent = PrintResolutionFor(c.label, c.chart, c.rect, c.dpi);
    EXPECT_EQ(percent, c.percent);
    if (c.label == 0 || c.chart == 0 || percent == 99) continue;
    // As the panel prints it: the logical height less the percent.
    const int logical = c.chart - MulDiv(c.chart, percent, 100);
    EXPECT_GE(c.label * double(c.rect) / logical * 72.0 / c.dpi, kMinPrintedLabelPoints);
  }
}

}  // namespace
}  // namespace lt
